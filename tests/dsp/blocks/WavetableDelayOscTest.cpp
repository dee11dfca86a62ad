#include "dsp/blocks/WavetableDelayOsc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ze4417
{
namespace
{

void prepare (WavetableDelayOsc& osc, float sampleRate, float hz)
{
    osc.setSampleRate (sampleRate);
    osc.setFrequency (hz);
    osc.update();
    osc.snapFrequency();
}

TEST (WavetableDelayOsc, TableIsAWarpedTriangleFromZeroToOne)
{
    const WavetableDelayOsc osc;
    const auto& table = osc.getTable();

    EXPECT_EQ (table[0], 0.0f);
    EXPECT_EQ (table[512], 1.0f);
    EXPECT_NEAR (table[128], 0.185f, 1e-3f);
    EXPECT_NEAR (table[256], 0.402f, 1e-3f);
    EXPECT_NEAR (table[384], 0.666f, 1e-3f);

    for (size_t i = 1; i < 512; ++i)
    {
        ASSERT_GT (table[i], table[i - 1]) << i;                    // rises over the first half
        ASSERT_EQ (table[1024 - i], table[i]) << i;                 // and falls back symmetrically
        ASSERT_LT (table[i], static_cast<float> (i) / 512.0f) << i; // below the plain triangle
    }
}

TEST (WavetableDelayOsc, AntiPhaseTableIsHalfACycleLater)
{
    const WavetableDelayOsc osc;
    const auto& table = osc.getTable();
    const auto& anti = osc.getAntiPhaseTable();

    EXPECT_EQ (anti[0], 1.0f);
    EXPECT_EQ (anti[512], 0.0f);

    for (size_t i = 0; i < 1024; ++i)
        ASSERT_EQ (anti[i], table[(i + 512) % 1024]) << i;
}

TEST (WavetableDelayOsc, OneHertzRepeatsEverySecondWithinTheFloatDrift)
{
    constexpr int fs = 44100;
    WavetableDelayOsc osc;
    prepare (osc, static_cast<float> (fs), 1.0f);

    EXPECT_FLOAT_EQ (osc.getCurrentIncrement(), 1024.0f / 44100.0f);

    float left = -1.0f, right = -1.0f;
    osc.tickStereo (left, right);
    EXPECT_EQ (left, 0.0f);
    EXPECT_EQ (right, 1.0f);

    std::vector<float> out { left };

    for (int n = 1; n < 2 * fs; ++n)
        out.push_back (osc.tick());

    // The phase accumulates the single-precision increment in single
    // precision; its rounding makes each cycle about half a table entry
    // (some 23 samples) long, so the cycle is close to, not exactly, 44100.
    const float phase = osc.getPhase(); // after exactly two cycles' worth of ticks
    const float offset = std::min (phase, 1024.0f - phase);
    EXPECT_LT (offset, 2 * 0.6f);

    float worst = 0.0f;

    for (int n = 0; n < fs; ++n)
        worst = std::max (worst, std::abs (out[static_cast<size_t> (n)] - out[static_cast<size_t> (n + fs)]));

    EXPECT_LT (worst, 2e-3f);
}

TEST (WavetableDelayOsc, UpdateGlidesTheIncrementWhileSnapSwitchesIt)
{
    struct Case
    {
        float sampleRate;
        int glideLength;
    };

    const Case cases[] = { { 22050.0f, 1024 }, { 44100.0f, 2048 }, { 48000.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 } };

    for (const auto& c : cases)
    {
        WavetableDelayOsc osc;
        prepare (osc, c.sampleRate, 1.0f);
        const float from = osc.getCurrentIncrement();
        const float to = 2.0f * 1024.0f / c.sampleRate;

        osc.setFrequency (2.0f);
        osc.update();
        EXPECT_EQ (osc.getTargetIncrement(), to);
        EXPECT_EQ (osc.getCurrentIncrement(), from) << "update alone starts nothing";

        osc.tick();
        EXPECT_FLOAT_EQ (osc.getCurrentIncrement(), from + (to - from) / static_cast<float> (c.glideLength));

        for (int n = 1; n < c.glideLength / 2; ++n)
            osc.tick();

        // Single-precision sums: within 1e-4 of the target, relative.
        EXPECT_NEAR (osc.getCurrentIncrement(), 0.5f * (from + to), 1e-4f * to) << c.sampleRate;

        for (int n = c.glideLength / 2; n < c.glideLength; ++n)
            osc.tick();

        // No final snap: the summed steps land within rounding of the target.
        const float end = osc.getCurrentIncrement();
        EXPECT_NE (end, to) << c.sampleRate;
        EXPECT_NEAR (end, to, 1e-4f * to) << c.sampleRate;
        osc.tick();
        EXPECT_EQ (osc.getCurrentIncrement(), end) << "the glide is over";

        // snapFrequency switches at once, and the next tick starts no glide.
        osc.setFrequency (0.5f);
        osc.update();
        osc.snapFrequency();
        const float snapped = 0.5f * 1024.0f / c.sampleRate;
        EXPECT_EQ (osc.getCurrentIncrement(), snapped);
        osc.tick();
        EXPECT_EQ (osc.getCurrentIncrement(), snapped);
    }
}

TEST (WavetableDelayOsc, InterpolationWrapsFromTheLastEntryToTheFirst)
{
    // At a rate of 1024 Hz the increment equals the frequency: 1023.5 entries
    // per tick puts the second tick at phase 1023.5.
    WavetableDelayOsc osc;
    prepare (osc, 1024.0f, 1023.5f);

    float left = 0.0f, right = 0.0f;
    osc.tickStereo (left, right);
    ASSERT_EQ (osc.getPhase(), 1023.5f);

    osc.tickStereo (left, right);
    EXPECT_FLOAT_EQ (left, 0.5f * (osc.getTable()[1023] + osc.getTable()[0]));
    EXPECT_FLOAT_EQ (right, 0.5f * (osc.getAntiPhaseTable()[1023] + osc.getAntiPhaseTable()[0]));
    EXPECT_EQ (osc.getPhase(), 1023.0f); // 2047 wrapped once
}

TEST (WavetableDelayOsc, TickTickMonoAndTickStereoAgree)
{
    WavetableDelayOsc a, b, c;

    for (auto* osc : { &a, &b, &c })
    {
        prepare (*osc, 48000.0f, 3.0f);
        osc->setFrequency (7.0f);
        osc->update(); // a glide is running
    }

    for (int n = 0; n < 10000; ++n)
    {
        float mono = 0.0f, left = 0.0f, right = 0.0f;
        const float ticked = a.tick();
        b.tickMono (mono);
        c.tickStereo (left, right);

        ASSERT_EQ (ticked, mono) << n;
        ASSERT_EQ (ticked, left) << n;
        ASSERT_GE (right, 0.0f);
        ASSERT_LE (right, 1.0f);
    }
}

TEST (WavetableDelayOsc, RestartReturnsToSilenceAtPhaseZero)
{
    WavetableDelayOsc osc;
    prepare (osc, 44100.0f, 5.0f);

    for (int n = 0; n < 1000; ++n)
        osc.tick();

    osc.restart();
    EXPECT_EQ (osc.getFrequency(), 0.0f);
    EXPECT_EQ (osc.getPhase(), 0.0f);
    EXPECT_EQ (osc.getCurrentIncrement(), 0.0f);
    EXPECT_EQ (osc.getTargetIncrement(), 0.0f);
    EXPECT_STREQ (osc.getName(), "DspBase");

    for (int n = 0; n < 100; ++n)
        ASSERT_EQ (osc.tick(), 0.0f);
}

// The base class measures its increment in cycles per sample.
class CycleCounter final : public OscBaseClass
{
public:
    float tick() override
    {
        advanceIncrement();
        return currentIncrement;
    }
};

TEST (OscBaseClass, IncrementIsCyclesPerSampleAndGlides)
{
    CycleCounter osc;
    osc.setSampleRate (48000.0f);
    EXPECT_EQ (osc.getGlideLength(), 2048);

    osc.setFrequency (480.0f);
    osc.update();
    EXPECT_FLOAT_EQ (osc.getTargetIncrement(), 0.01f);

    float increment = 0.0f;

    for (int n = 0; n < 2048; ++n)
        increment = osc.tick();

    EXPECT_NEAR (increment, 0.01f, 1e-6f);
}

} // namespace
} // namespace ze4417
