#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ze4417
{
namespace
{

using namespace parameters;

const char* const typeNames[] = { "Digital", "Analog", "Tape", "Lo-Fi", "Reverse" };

float typeValue (int type)
{
    return 0.25f * static_cast<float> (type);
}

/** A prepared processor of one type and layout with its settings applied
    (the type switch fired at once, as the timer would 50 ms later). */
struct Rig
{
    Rig (int type, int inputs, int outputs, double rate, float feedbackValue)
        : harness (inputs, outputs, rate, 512)
    {
        auto& p = harness.processor;
        p.setParameter (delayType, typeValue (type));
        p.setParameter (feedback, feedbackValue);
        harness.prepare();
    }

    int channels() const
    {
        return std::max (harness.processor.getTotalNumInputChannels(), harness.processor.getTotalNumOutputChannels());
    }

    /** Runs a mono signal into every channel; returns the output of channel 0. */
    std::vector<float> run (const std::vector<float>& x)
    {
        std::vector<std::vector<float>> signal ((size_t) channels(), x);
        harness.run (signal);
        for (auto& c : signal)
            for (float v : c)
                allFinite = allFinite && std::isfinite (v);
        return signal[0];
    }

    std::vector<float> silence (double seconds)
    {
        return run (std::vector<float> ((size_t) (seconds * harness.sampleRate), 0.0f));
    }

    test::Harness harness;
    bool allFinite = true;
};

float peakOf (const std::vector<float>& x, size_t from = 0)
{
    float peak = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        peak = std::max (peak, std::abs (x[i]));
    return peak;
}

struct Layout
{
    int inputs, outputs;
};
const Layout layouts[] = { { 1, 1 }, { 1, 2 }, { 2, 2 } };

// One block of broken input from an upstream plug-in used to leave every
// model outputting NaN until something reset it.
TEST (Robustness, NonFiniteInputCostsAtMostItsOwnBlock)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity() };

    for (int type = 0; type < numDelayTypes; ++type)
        for (const auto& layout : layouts)
            for (double rate : { 44100.0, 96000.0 })
                for (float value : bad)
                {
                    Rig rig (type, layout.inputs, layout.outputs, rate, 0.6f);
                    rig.run (test::noise ((size_t) (0.3 * rate), 1));
                    rig.run (std::vector<float> (512, value));
                    const auto after = rig.run (test::noise ((size_t) (0.3 * rate), 2));

                    const auto where = ::testing::Message() << typeNames[type] << ' ' << layout.inputs << "->"
                                                            << layout.outputs << " at " << rate << " Hz, input " << value;
                    EXPECT_TRUE (rig.allFinite) << where;
                    EXPECT_GT (peakOf (after), 0.01f) << where; // still sounding

                    rig.harness.processor.setParameter (feedback, 0.0f);
                    const auto tail = rig.silence (3.0);
                    EXPECT_LT (peakOf (tail, tail.size() - (size_t) (0.5 * rate)), 1.0e-5f) << where;
                }
}

// After a burst far beyond full scale, the Analog model held a constant
// 0.3655 for many seconds: its pre-emphasis stage (a pole at 0.8 Hz) kept a
// residue of the burst that the compressor lifted above the soft clipper.
// Every model must come back to silence once the input stops with feedback
// at zero, as soon as it does after ordinary input.
TEST (Robustness, EveryModelReturnsToSilenceAfterAnOverload)
{
    struct Burst
    {
        const char* name;
        float value;
        int length;
    };
    const Burst bursts[] = { { "three samples of 1e30", 1.0e30f, 3 },
        { "a block of 1e30", 1.0e30f, 512 },
        { "a block of -3e38", -3.0e38f, 512 },
        { "a second at full scale", 1.0f, 48000 } };

    for (int type = 0; type < numDelayTypes; ++type)
        for (const auto& layout : { layouts[0], layouts[2] })
            for (double rate : { 44100.0, 96000.0 })
                for (const auto& burst : bursts)
                {
                    Rig rig (type, layout.inputs, layout.outputs, rate, 0.0f);
                    auto x = test::noise ((size_t) rate, 7, 0.5f);
                    const auto at = (size_t) (0.25 * rate);
                    for (size_t i = at; i < std::min (x.size(), at + (size_t) burst.length); ++i)
                        x[i] = burst.value;
                    rig.run (x);
                    const auto tail = rig.silence (4.0);

                    const auto where = ::testing::Message() << typeNames[type] << ' ' << layout.inputs << "->"
                                                            << layout.outputs << " at " << rate << " Hz after " << burst.name;
                    EXPECT_TRUE (rig.allFinite) << where;
                    EXPECT_LT (peakOf (tail, tail.size() - (size_t) (0.5 * rate)), 1.0e-5f) << where;
                }
}

// Hosts have been seen preparing with a rate of zero; a rate no interface
// runs at must leave the processor passing audio through, not crash it.
TEST (Robustness, PreparingWithAnImpossibleRateLeavesTheAudioUntouched)
{
    const double rates[] = { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), 1.0e12, 100.0 };

    for (double rate : rates)
    {
        test::Harness harness (2, 2, 48000.0, 512);
        harness.processor.prepareToPlay (rate, 512);

        const auto x = test::noise (4096, 3);
        std::vector<std::vector<float>> signal { x, x };
        harness.run (signal);
        EXPECT_EQ (signal[0], x) << rate;
        EXPECT_EQ (signal[1], x) << rate;

        // A sensible preparation afterwards works as ever.
        harness.prepare();
        EXPECT_GT (harness.processor.getBufferLength(), 0) << rate;
    }
}

TEST (Robustness, AnyMaximumBlockSizeGivesBoundedBuffersThatStillRunEveryBlock)
{
    for (int maximum : { -5, 0, 1, 1 << 20, std::numeric_limits<int>::max() })
    {
        test::Harness harness (2, 2, 48000.0, 512);
        harness.processor.prepareToPlay (48000.0, maximum);
        const int length = harness.processor.getBufferLength();
        EXPECT_GE (length, VantrelZE4417AudioProcessor::minimumBufferLength) << maximum;
        EXPECT_LE (length, VantrelZE4417AudioProcessor::maximumBufferLength) << maximum;

        // A block longer than the buffers still runs, in pieces.
        std::vector<std::vector<float>> signal (2, test::noise ((size_t) length * 2 + 77, 4));
        harness.run (signal, (int) signal[0].size());
        EXPECT_TRUE (std::isfinite (signal[0].back())) << maximum;
    }
}

} // namespace
} // namespace ze4417
