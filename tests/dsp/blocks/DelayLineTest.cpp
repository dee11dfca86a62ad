#include "dsp/blocks/LegacyRandom.h"
#include "dsp/blocks/ModulatingDelayLine.h"
#include "dsp/blocks/ModulatingReverseDelayLine.h"
#include "dsp/blocks/ModulatingSmearingDelayLine.h"
#include "dsp/blocks/ModulatingTapeDelayLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ze4417
{
namespace
{

//==============================================================================
// A uniform way to drive the four lines: the tape line takes one more
// argument, the tape modulation, which these shared tests leave at 0.

template <typename Line>
struct Drive
{
    static void stereo (Line& line, double& l, double& r, double& sl, double& sr, float lfoL, float lfoR)
    {
        line.processStereo (l, r, sl, sr, lfoL, lfoR);
    }

    static void mono (Line& line, double& x, double& second, float lfo)
    {
        line.processMono (x, second, lfo);
    }
};

template <>
struct Drive<ModulatingTapeDelayLine>
{
    static void stereo (ModulatingTapeDelayLine& line, double& l, double& r, double& sl, double& sr, float lfoL, float lfoR)
    {
        line.processStereo (l, r, sl, sr, lfoL, lfoR, 0.0f);
    }

    static void mono (ModulatingTapeDelayLine& line, double& x, double& second, float lfo)
    {
        line.processMono (x, second, lfo, 0.0f);
    }
};

// What differs between the lines in the shared tests.
template <typename Line>
struct Traits
{
    static constexpr float defaultMaxDelay = 2000.0f;
    static constexpr int defaultBufferLengthAt48k = 101280; // 2110 ms

    static float bufferMs (float maxDelay) { return maxDelay + 110.0f; }

    static int delayGlideSamples (float /*targetMs*/, float sampleRate)
    {
        return sampleRate < 68000.0f ? 32768 : 65536;
    }
};

// The smearing line also holds its jitter, up to 5 % beyond the delay.
template <>
struct Traits<ModulatingSmearingDelayLine> : Traits<ModulatingDelayLine>
{
    static constexpr int defaultBufferLengthAt48k = 106080; // 2210 ms

    static float bufferMs (float maxDelay) { return maxDelay * 1.05f + 110.0f; }
};

template <>
struct Traits<ModulatingReverseDelayLine>
{
    static constexpr float defaultMaxDelay = 500.0f;
    static constexpr int defaultBufferLengthAt48k = 29280; // 610 ms

    static float bufferMs (float maxDelay) { return maxDelay + 110.0f; }

    static int delayGlideSamples (float /*targetMs*/, float sampleRate)
    {
        return sampleRate < 68000.0f ? 32768 : 65536;
    }
};

template <>
struct Traits<ModulatingTapeDelayLine>
{
    static constexpr float defaultMaxDelay = 2000.0f;
    static constexpr int defaultBufferLengthAt48k = 101280;

    static float bufferMs (float maxDelay) { return maxDelay + 110.0f; }

    // Three times the new delay.
    static int delayGlideSamples (float targetMs, float sampleRate)
    {
        return static_cast<int> (std::floor (targetMs * 0.001f * sampleRate * 3.0f));
    }
};

/** Result of one stereo step: main outputs and second outputs. */
struct StereoOut
{
    double left, right, secondLeft, secondRight;
};

template <typename Line>
StereoOut stepStereo (Line& line, double inL, double inR, float lfoL = 0.0f, float lfoR = 0.0f)
{
    StereoOut o { inL, inR, 0.0, 0.0 };
    Drive<Line>::stereo (line, o.left, o.right, o.secondLeft, o.secondRight, lfoL, lfoR);
    return o;
}

/** Second (forward-delayed) left output for each input sample. */
template <typename Line>
std::vector<double> forwardOutput (Line& line, const std::vector<double>& input, float lfo = 0.0f)
{
    std::vector<double> out;
    out.reserve (input.size());

    for (const double x : input)
        out.push_back (stepStereo (line, x, x, lfo, lfo).secondLeft);

    return out;
}

std::vector<double> impulse (size_t length, size_t at)
{
    std::vector<double> x (length, 0.0);
    x[at] = 1.0;
    return x;
}

template <typename Line>
void prepare (Line& line, float sampleRate, float maxDelay = 4000.0f)
{
    line.setSampleRate (sampleRate);
    line.setMaxDelay (maxDelay);
}

//==============================================================================
template <typename Line>
class AllDelayLines : public ::testing::Test
{
};

using LineTypes = ::testing::Types<ModulatingDelayLine, ModulatingTapeDelayLine, ModulatingSmearingDelayLine,
    ModulatingReverseDelayLine>;

// No name generator: from gtest's numbered typed cases CTest makes names
// that show the type (AllDelayLines.X<ze4417::ModulatingTapeDelayLine>),
// from generated names a garbled one.
TYPED_TEST_SUITE (AllDelayLines, LineTypes);

TYPED_TEST (AllDelayLines, ConstructionDefaultsAndNoBuffers)
{
    TypeParam line;
    const float maxDelay = Traits<TypeParam>::defaultMaxDelay;

    EXPECT_STREQ (line.getName(), "DspBase");
    EXPECT_FLOAT_EQ (line.getMaxDelay(), maxDelay);
    EXPECT_FLOAT_EQ (line.getBufferMs(), Traits<TypeParam>::bufferMs (maxDelay));
    EXPECT_EQ (line.getBufferLength(), 0);
    EXPECT_EQ (line.getCurrentDelay(), 0.0f);
    EXPECT_EQ (line.getCurrentDepth(), 0.0f);

    // The lifecycle calls are safe before any buffer exists.
    line.restart();
    line.update();
    line.jumpToTargets();
    EXPECT_EQ (line.getBufferLength(), 0);
}

TYPED_TEST (AllDelayLines, BufferLengthFollowsRateAndMaxDelay)
{
    struct Case
    {
        float sampleRate, maxDelay;
        int length;
    };

    // int (bufferMs * 0.001 * fs) with bufferMs = maxDelay + 100 + 10.
    const Case cases[] = { { 44100.0f, 4000.0f, 181251 },
        { 48000.0f, 4000.0f, 197280 },
        { 96000.0f, 4000.0f, 394560 },
        { 44100.0f, 1000.0f, 48951 } };

    for (const auto& c : cases)
    {
        TypeParam line;
        prepare (line, c.sampleRate, c.maxDelay);
        const float bufferMs = Traits<TypeParam>::bufferMs (c.maxDelay);
        const int length = bufferMs == c.maxDelay + 110.0f
            ? c.length
            : static_cast<int> (static_cast<double> (bufferMs) * 0.001 * c.sampleRate);
        EXPECT_EQ (line.getBufferLength(), length) << c.sampleRate << " Hz, " << c.maxDelay << " ms";
        EXPECT_FLOAT_EQ (line.getBufferMs(), bufferMs);
    }

    // setSampleRate alone sizes the buffer for the current maximum.
    TypeParam line;
    line.setSampleRate (48000.0f);
    EXPECT_EQ (line.getBufferLength(), Traits<TypeParam>::defaultBufferLengthAt48k);
}

TYPED_TEST (AllDelayLines, SettersClampToTheirMaxima)
{
    TypeParam line;
    prepare (line, 44100.0f);

    line.setDelay (5000.0f);
    EXPECT_EQ (line.getTargetDelay(), 4000.0f);
    line.setDelay (250.0f);
    EXPECT_EQ (line.getTargetDelay(), 250.0f);

    line.setDepth (150.0f);
    EXPECT_EQ (line.getTargetDepth(), 100.0f);
    line.setDepth (12.5f);
    EXPECT_EQ (line.getTargetDepth(), 12.5f);

    // Setting a target alone moves nothing.
    EXPECT_EQ (line.getCurrentDelay(), 0.0f);
    EXPECT_EQ (line.getCurrentDepth(), 0.0f);
}

TYPED_TEST (AllDelayLines, ImpulseComesOutAfterTheDelay)
{
    TypeParam line;
    prepare (line, 44100.0f);
    line.setDelay (10.0f);
    line.jumpToTargets();

    const auto out = forwardOutput (line, impulse (1000, 0));

    // Single-precision read positions may leak a trace into the neighbours.
    EXPECT_NEAR (out[441], 1.0, 1e-4);
    EXPECT_LT (std::abs (out[440]), 1e-4);
    EXPECT_LT (std::abs (out[442]), 1e-4);

    for (size_t n = 0; n < out.size(); ++n)
        if (n < 440 || n > 442)
        {
            ASSERT_EQ (out[n], 0.0) << "at " << n;
        }
}

TYPED_TEST (AllDelayLines, MonoMatchesEachStereoChannel)
{
    TypeParam mono, stereo;

    for (auto* line : { &mono, &stereo })
    {
        prepare (*line, 48000.0f);
        line->setDelay (3.0f);
        line->setDepth (2.0f);
        line->jumpToTargets();
        line->setDelay (7.0f);
        line->startDelayRamp();
    }

    LegacyRandom noise;

    for (int n = 0; n < 4000; ++n)
    {
        const double x = noise.next() / 16383.5 - 1.0;
        const auto lfo = static_cast<float> (std::sin (n * 0.01));

        double m = x, mSecond = 0.0;
        Drive<TypeParam>::mono (mono, m, mSecond, lfo);
        const auto s = stepStereo (stereo, x, x, lfo, lfo);

        ASSERT_EQ (m, s.left) << "at " << n;
        ASSERT_EQ (mSecond, s.secondLeft) << "at " << n;
        ASSERT_EQ (s.left, s.right) << "at " << n;
        ASSERT_EQ (s.secondLeft, s.secondRight) << "at " << n;
    }
}

TYPED_TEST (AllDelayLines, DelayGlideIsLinearAndEndsExactly)
{
    TypeParam line;
    prepare (line, 48000.0f);
    line.setDelay (100.0f);
    line.jumpToTargets();

    line.setDelay (200.0f);
    line.startDelayRamp();

    const int length = Traits<TypeParam>::delayGlideSamples (200.0f, 48000.0f);
    ASSERT_EQ (line.getDelayRampLength(), length);

    // The steps add up in single precision: over the tape line's 28800 steps
    // the sum drifts by up to about 0.15 ms before the final snap.
    const float step = 100.0f / static_cast<float> (length);

    for (int n = 1; n < length; ++n)
    {
        stepStereo (line, 0.0, 0.0);

        if (n == length / 2)
        {
            EXPECT_NEAR (line.getCurrentDelay(), 150.0f, 0.1f);
        }
    }

    EXPECT_NE (line.getCurrentDelay(), 200.0f);
    EXPECT_NEAR (line.getCurrentDelay(), 200.0f - step, 0.2f);
    stepStereo (line, 0.0, 0.0);
    EXPECT_EQ (line.getCurrentDelay(), 200.0f);
    stepStereo (line, 0.0, 0.0);
    EXPECT_EQ (line.getCurrentDelay(), 200.0f);
}

TYPED_TEST (AllDelayLines, DepthGlideEndsExactlyAtEveryRate)
{
    struct Case
    {
        float sampleRate;
        int length;
    };

    const Case cases[] = { { 22050.0f, 1024 }, { 44100.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 } };

    for (const auto& c : cases)
    {
        TypeParam line;
        prepare (line, c.sampleRate, 500.0f);
        line.setDepth (3.0f);
        line.jumpToTargets();

        // A span whose steps do not add up exactly in single precision.
        line.setDepth (7.3f);
        line.startDepthRamp();
        ASSERT_EQ (line.getDepthRampLength(), c.length);

        for (int n = 1; n < c.length; ++n)
            stepStereo (line, 0.0, 0.0);

        // The summed steps miss the target by rounding, to either side.
        EXPECT_NE (line.getCurrentDepth(), 7.3f) << c.sampleRate;
        EXPECT_NEAR (line.getCurrentDepth(), 7.3f - 4.3f / static_cast<float> (c.length), 1e-3f) << c.sampleRate;
        stepStereo (line, 0.0, 0.0);
        EXPECT_EQ (line.getCurrentDepth(), 7.3f) << c.sampleRate;
    }
}

TYPED_TEST (AllDelayLines, UpdateRestartsWritingButKeepsTheAudio)
{
    // An impulse written 100 samples before the end of the buffer: after the
    // write head restarts at 0, a 441-sample delay reaches it 341 samples later
    // unless the buffer was cleared.
    struct Case
    {
        const char* call;
        double expectedEnergy;
    };

    const Case cases[] = { { "update", 1.0 }, { "jumpToTargets", 0.0 }, { "reset", 0.0 } };

    for (const auto& c : cases)
    {
        TypeParam line;
        prepare (line, 44100.0f, 1000.0f);
        line.setDelay (10.0f);
        line.jumpToTargets();

        const int length = line.getBufferLength();

        for (int n = 0; n < length - 100; ++n)
            stepStereo (line, 0.0, 0.0);

        stepStereo (line, 1.0, 1.0);

        for (int n = 0; n < 10; ++n)
            stepStereo (line, 0.0, 0.0);

        const std::string call = c.call;

        if (call == "update")
            line.update();
        else if (call == "jumpToTargets")
            line.jumpToTargets();
        else
            line.reset();

        EXPECT_EQ (line.getWriteIndex(), 0) << call;

        // Summed around the expected spot, as the smearing jitter (running
        // after update) may move the impulse by a fraction of a sample.
        const auto out = forwardOutput (line, std::vector<double> (400, 0.0));
        double energy = 0.0;

        for (size_t n = 336; n < 347; ++n)
            energy += out[n];

        EXPECT_NEAR (energy, c.expectedEnergy, 1e-2) << call;
    }
}

// A cleared line forgets what it heard: after reset or jumpToTargets it sounds
// exactly as a line that only ever heard silence, bit for bit, whatever
// follows (one channel or two, restarts of the write head, a read reaching
// back across the whole buffer). The two lines live through the same calls,
// so their glides, chunks and jitter agree; only the audio differs.
TYPED_TEST (AllDelayLines, AClearedLineSoundsAsIfItHadHeardOnlySilence)
{
    for (const std::string clearing : { "reset", "jumpToTargets" })
    {
        TypeParam heard, silent;
        for (auto* line : { &heard, &silent })
        {
            prepare (*line, 48000.0f, 40.0f); // 150 ms of buffer
            line->setDelay (30.0f);
            line->setDepth (4.0f);
            line->jumpToTargets();
        }

        LegacyRandom noise;
        const auto next = [&noise] { return noise.next() / 16383.5 - 1.0; };
        const int length = heard.getBufferLength();

        for (int n = 0; n < 3 * length; ++n)
        {
            const auto lfo = static_cast<float> (std::sin (n * 0.003));
            stepStereo (heard, next(), next(), lfo, -lfo);
            stepStereo (silent, 0.0, 0.0, lfo, -lfo);
        }

        for (auto* line : { &heard, &silent })
        {
            if (clearing == "reset")
                line->reset();
            else
                line->jumpToTargets();
            line->setDelay (12.0f);
            line->startDelayRamp();
        }

        // One channel for a while (the right buffer is not written), a restart
        // of the write head, then both channels again, long past the buffer.
        for (int n = 0; n < 4 * length; ++n)
        {
            const double x = next(), y = next();
            const auto lfo = static_cast<float> (std::sin (n * 0.002));

            if (n == length / 3)
                for (auto* line : { &heard, &silent })
                    line->update();

            if (n < length / 2)
            {
                double a = x, aSecond = 0.0, b = x, bSecond = 0.0;
                Drive<TypeParam>::mono (heard, a, aSecond, lfo);
                Drive<TypeParam>::mono (silent, b, bSecond, lfo);
                ASSERT_EQ (a, b) << clearing << " at " << n;
                ASSERT_EQ (aSecond, bSecond) << clearing << " at " << n;
            }
            else
            {
                const auto a = stepStereo (heard, x, y, lfo, 0.5f * lfo);
                const auto b = stepStereo (silent, x, y, lfo, 0.5f * lfo);
                ASSERT_EQ (a.left, b.left) << clearing << " at " << n;
                ASSERT_EQ (a.right, b.right) << clearing << " at " << n;
                ASSERT_EQ (a.secondLeft, b.secondLeft) << clearing << " at " << n;
                ASSERT_EQ (a.secondRight, b.secondRight) << clearing << " at " << n;
            }
        }
    }
}

//==============================================================================
// The lines whose main output is a forward read moved by lfo * depth.

template <typename Line>
class ForwardDelayLines : public ::testing::Test
{
};

using ForwardLineTypes = ::testing::Types<ModulatingDelayLine, ModulatingTapeDelayLine, ModulatingSmearingDelayLine>;
TYPED_TEST_SUITE (ForwardDelayLines, ForwardLineTypes);

TYPED_TEST (ForwardDelayLines, ModulationMovesEachChannelByLfoTimesDepth)
{
    TypeParam line;
    prepare (line, 44100.0f);
    line.setDelay (10.0f);
    line.setDepth (10.0f);
    line.jumpToTargets();

    // Left reads at 10 + 0.5 * 10 ms = 661.5 samples, right at 10 - 0.5 * 10 ms
    // = 220.5 samples: each impulse splits evenly over two outputs.
    std::vector<double> left, right;

    for (int n = 0; n < 800; ++n)
    {
        const double x = n == 0 ? 1.0 : 0.0;
        const auto o = stepStereo (line, x, x, 0.5f, -0.5f);
        left.push_back (o.left);
        right.push_back (o.right);
        ASSERT_EQ (o.left, o.secondLeft);
        ASSERT_EQ (o.right, o.secondRight);
    }

    EXPECT_NEAR (left[661], 0.5, 1e-3);
    EXPECT_NEAR (left[662], 0.5, 1e-3);
    EXPECT_NEAR (right[220], 0.5, 1e-3);
    EXPECT_NEAR (right[221], 0.5, 1e-3);
}

//==============================================================================
TEST (ModulatingDelayLine, ZeroDelayReturnsTheSampleJustWritten)
{
    ModulatingDelayLine line;
    prepare (line, 44100.0f);
    line.jumpToTargets();

    for (const double x : { 0.25, -0.5, 0.75 })
        EXPECT_EQ (stepStereo (line, x, -x).left, x);
}

TEST (ModulatingDelayLine, ReadWrapsAcrossTheBufferEnd)
{
    ModulatingDelayLine line;
    prepare (line, 1000.0f, 100.0f); // 210 samples
    line.setDelay (5.5f);
    line.jumpToTargets();

    ASSERT_EQ (line.getBufferLength(), 210);

    // A ramp through several wraps comes back 5.5 samples late throughout,
    // including the reads that interpolate between the last and first element.
    for (int n = 0; n < 1000; ++n)
    {
        const double y = stepStereo (line, n, n).left;

        if (n >= 6)
        {
            ASSERT_NEAR (y, n - 5.5, 1e-4) << "at " << n; // 5.5 ms is not exact in float
        }
    }
}

//==============================================================================
TEST (ModulatingTapeDelayLine, DelayHasATinyFloor)
{
    ModulatingTapeDelayLine line;
    prepare (line, 48000.0f);

    for (const float ms : { 0.0f, -3.0f, 1e-7f })
    {
        line.setDelay (ms);
        EXPECT_EQ (line.getTargetDelay(), 1.0f / 48000.0f) << ms;
    }
}

TEST (ModulatingTapeDelayLine, ZeroLengthGlideJumpsToTheTarget)
{
    ModulatingTapeDelayLine line;
    prepare (line, 44100.0f);
    line.setDelay (100.0f);
    line.jumpToTargets();

    // Below a third of a sample period the glide length is 0.
    line.setDelay (0.0f);
    line.startDelayRamp();
    EXPECT_EQ (line.getDelayRampLength(), 0);
    EXPECT_EQ (line.getCurrentDelay(), 1.0f / 44100.0f);
    EXPECT_FLOAT_EQ (line.getModScale(), 0.02f / 44100.0f);

    stepStereo (line, 0.0, 0.0);
    EXPECT_EQ (line.getCurrentDelay(), 1.0f / 44100.0f);

    // The same through update().
    line.setDelay (100.0f);
    line.jumpToTargets();
    line.setDelay (0.0f);
    line.update();
    EXPECT_EQ (line.getCurrentDelay(), 1.0f / 44100.0f);
}

TEST (ModulatingTapeDelayLine, ModScaleFollowsTheGlide)
{
    ModulatingTapeDelayLine line;
    prepare (line, 48000.0f);
    line.setDelay (100.0f);
    line.jumpToTargets();
    EXPECT_FLOAT_EQ (line.getModScale(), 2.0f);

    line.setDelay (200.0f);
    line.startDelayRamp();

    for (int n = 0; n < 1000; ++n)
        stepStereo (line, 0.0, 0.0);

    EXPECT_GT (line.getCurrentDelay(), 100.0f);
    EXPECT_FLOAT_EQ (line.getModScale(), 0.02f * line.getCurrentDelay());
}

TEST (ModulatingTapeDelayLine, TapeModulationAddsTwoPercentSmoothedAtOneHertz)
{
    constexpr float fs = 44100.0f;
    ModulatingTapeDelayLine line;
    prepare (line, fs);
    line.setDelay (100.0f);
    line.update();
    line.jumpToTargets();

    // A unit step of tape modulation: the effective delay approaches 102 ms
    // along the 1 Hz one-pole's step response.
    const double p = std::exp (-6.283185307179586 / fs);
    double l = 0.0, r = 0.0, sl = 0.0, sr = 0.0;

    for (int n = 1; n <= 5 * 44100; ++n)
    {
        line.processStereo (l, r, sl, sr, 0.0f, 0.0f, 1.0f);

        if (n == 1 || n == 7019 || n == 5 * 44100)
        {
            EXPECT_NEAR (line.getEffectiveDelay(), 100.0 + 2.0 * (1.0 - std::pow (p, n)), 1e-4) << "at " << n;
        }
    }

    // Read where the effective delay says: a ramp comes back 102 ms late.
    double y = 0.0, second = 0.0;

    for (int n = 0; n < 10000; ++n)
    {
        y = n;
        line.processMono (y, second, 0.0f, 1.0f);
    }

    EXPECT_NEAR (9999.0 - y, 102.0 * 44.1, 0.05);
}

//==============================================================================
TEST (ModulatingSmearingDelayLine, ConstantPassesUnchangedWhateverTheJitter)
{
    ModulatingSmearingDelayLine line;
    prepare (line, 44100.0f);
    line.setDelay (50.0f);
    line.setDepth (5.0f);
    line.jumpToTargets();
    line.update();

    // 50 ms + 5 % + 5 ms depth stay below 2600 samples.
    for (int n = 0; n < 3 * 44100; ++n)
    {
        const auto o = stepStereo (line, 0.7, -0.3, static_cast<float> (std::sin (n * 1e-3)), 0.5f);

        if (n >= 2600)
        {
            ASSERT_NEAR (o.left, 0.7, 1e-12) << "at " << n;
            ASSERT_NEAR (o.right, -0.3, 1e-12) << "at " << n;
        }
    }
}

TEST (ModulatingSmearingDelayLine, ReadHeadWandersAboutTwoAndAHalfPercentBeyondTheDelay)
{
    constexpr float fs = 44100.0f;
    ModulatingSmearingDelayLine line;
    prepare (line, fs);
    line.setDelay (100.0f);
    line.jumpToTargets();
    line.update();

    // With a ramp as input the output tells the delay actually read.
    const double setDelay = 4410.0;
    double lowest = 1e9, highest = -1e9;

    for (int n = 0; n < 3 * 44100; ++n)
    {
        double y = n, second = 0.0;
        line.processMono (y, second, 0.0f);

        if (n < 5000)
            continue;

        const double delay = n - y;
        ASSERT_GE (delay, setDelay - 0.01) << "at " << n;
        ASSERT_LE (delay, setDelay * 1.05) << "at " << n;

        if (n >= 2 * 44100) // the smoothing has settled
        {
            lowest = std::min (lowest, delay);
            highest = std::max (highest, delay);
        }
    }

    EXPECT_GT (lowest, setDelay * 1.015);
    EXPECT_LT (highest, setDelay * 1.035);
    EXPECT_GT (highest - lowest, 0.05); // it does wander
}

//==============================================================================
class ReverseLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepare (line, 44100.0f);
        line.setDelay (100.0f);
    }

    /** Main and second left outputs for an impulse written at sample `at`. */
    void run (int at, int length, float lfo = 0.0f)
    {
        main.clear();
        second.clear();

        for (int n = 0; n < length; ++n)
        {
            const double x = n == at ? 1.0 : 0.0;
            const auto o = stepStereo (line, x, x, lfo, lfo);
            main.push_back (o.left);
            second.push_back (o.secondLeft);
            ASSERT_EQ (o.left, o.right);
        }
    }

    ModulatingReverseDelayLine line;
    std::vector<double> main, second;
};

TEST_F (ReverseLineTest, ChunkLengthIsTheDelayInSamples)
{
    line.jumpToTargets();
    EXPECT_EQ (line.getChunkLength(), 4410);

    // A chunk lasts chunkLength + 1 samples, then restarts at the newest sample.
    run (-1, 4411);
    EXPECT_EQ (line.getChunkPosition(), 0);
    EXPECT_EQ (line.getReverseIndex(), 4410);
}

TEST_F (ReverseLineTest, ImpulsesComeOutReversedUnderTheWindow)
{
    struct Output
    {
        int at;
        double level;
    };

    struct Case
    {
        const char* what;
        int writtenAt;
        float lfo;
        std::vector<Output> expected; // every other main output is exactly 0
    };

    // Chunk 1 covers samples 0 ... 4410, chunk 2 4411 ... 8821, chunk 3 from
    // 8822 on. Chunk 3 plays 8821, 8820, ... under the window 1 - 4 (p / 4410 - 0.5)^2.
    const auto window = [] (int p) {
        const double x = p / 4410.0 - 0.5;
        return 1.0 - 4.0 * x * x;
    };

    const Case cases[] = {
        { "mid-chunk, window 1", 6616, 0.0f, { { 11027, 1.0 } } },
        { "next to a chunk start, window nearly 0", 1, 0.0f, { { 8820, window (4409) } } },
        { "at a chunk start, read where the window is 0", 0, 0.0f, {} },
        { "moved 0.5 * 10 ms = 220.5 samples by the lfo", 6616, 0.5f, { { 10806, 0.5 * window (1984) }, { 10807, 0.5 * window (1985) } } },
    };

    for (const auto& c : cases)
    {
        line.setDepth (c.lfo != 0.0f ? 10.0f : 0.0f);
        line.jumpToTargets();
        run (c.writtenAt, 3 * 4411 + 10, c.lfo);

        auto rest = main;

        for (const auto& e : c.expected)
        {
            EXPECT_NEAR (main[static_cast<size_t> (e.at)], e.level, 1e-4) << c.what;
            rest[static_cast<size_t> (e.at)] = 0.0;
        }

        for (size_t n = 0; n < rest.size(); ++n)
            ASSERT_EQ (rest[n], 0.0) << c.what << ", at " << n;

        // The second output is the plain 100 ms forward delay.
        EXPECT_NEAR (second[static_cast<size_t> (c.writtenAt + 4410)], 1.0, 1e-4) << c.what;
    }
}

TEST_F (ReverseLineTest, WindowIsZeroAtBothEndsOfAChunk)
{
    line.jumpToTargets();
    double l = 0.0, r = 0.0, sl = 0.0, sr = 0.0;

    for (int n = 0; n < 2 * 4411; ++n)
    {
        line.processStereo (l, r, sl, sr, 0.0f, 0.0f);
        const int p = n % 4411;

        if (p == 0 || p == 4410)
        {
            ASSERT_EQ (line.getWindow(), 0.0f) << "at " << n;
        }
        else
            ASSERT_GT (line.getWindow(), 0.0f) << "at " << n;
    }
}

TEST_F (ReverseLineTest, ChunkLengthFollowsTheDelayGlide)
{
    line.jumpToTargets();
    line.setDelay (200.0f);
    line.startDelayRamp();

    for (int n = 1; n <= 32768; ++n)
    {
        stepStereo (line, 0.0, 0.0);

        if (n % 4096 == 0)
        {
            ASSERT_EQ (line.getChunkLength(), static_cast<int> (line.getCurrentDelay() * 0.001f * 44100.0f)) << "at " << n;
        }
    }

    EXPECT_EQ (line.getChunkLength(), 8820);
}

//==============================================================================
TEST (LegacyRandom, ClassicSequenceFromSeedOne)
{
    LegacyRandom random;

    for (const int expected : { 41, 18467, 6334, 26500, 19169 })
        EXPECT_EQ (random.next(), expected);

    random.setSeed (1);
    EXPECT_EQ (random.next(), 41);
}

TEST (LegacyRandom, StaysWithinFifteenBitsAndCoversThem)
{
    LegacyRandom random;
    int lowest = LegacyRandom::maxValue, highest = 0;
    double sum = 0.0;
    constexpr int draws = 200000;

    for (int n = 0; n < draws; ++n)
    {
        const int r = random.next();
        ASSERT_GE (r, 0);
        ASSERT_LE (r, LegacyRandom::maxValue);
        lowest = std::min (lowest, r);
        highest = std::max (highest, r);
        sum += r;
    }

    EXPECT_LT (lowest, 10);
    EXPECT_GT (highest, LegacyRandom::maxValue - 10);
    EXPECT_NEAR (sum / draws, LegacyRandom::maxValue / 2.0, 100.0);
}

TEST (LegacyRandom, InstancesAreIndependent)
{
    LegacyRandom a, b;
    a.next();
    a.next();
    EXPECT_EQ (b.next(), 41);
}

} // namespace
} // namespace ze4417
