#include "AudioThreadProbe.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <random>

namespace ze4417
{
namespace
{

using namespace parameters;

/** Seconds of audio per storm; ZE4417_STRESS_SECONDS asks for a longer run. */
double stormSeconds()
{
    if (const char* text = std::getenv ("ZE4417_STRESS_SECONDS"))
        return std::max (0.1, std::atof (text));
    return 3.0;
}

struct StormCase
{
    double rate;
    int inputs, outputs;
    int finalType; // the type that sounds when the storm ends
};

std::string caseName (const ::testing::TestParamInfo<StormCase>& info)
{
    const auto& c = info.param;
    return std::to_string ((int) c.rate) + "Hz_" + std::to_string (c.inputs) + "in" + std::to_string (c.outputs) + "out_endsOn"
        + std::to_string (c.finalType);
}

std::vector<StormCase> stormCases()
{
    std::vector<StormCase> cases;
    const double rates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    const int layouts[][2] = { { 1, 1 }, { 1, 2 }, { 2, 2 } };
    int type = 0;
    for (double rate : rates)
        for (const auto& layout : layouts)
            cases.push_back ({ rate, layout[0], layout[1], type++ % numDelayTypes });
    return cases;
}

/** A sloppy and hostile host in one: every block a new length, parameters
    thrown about (out of range and not a number among them), type switches,
    the footswitch, programs, state saved and restored, and input with
    bursts far beyond full scale, infinities and NaN. */
class Storm
{
public:
    Storm (const StormCase& c, unsigned seed)
        : harness (c.inputs, c.outputs, c.rate, maximumBlock)
        , random (seed)
    {
        harness.prepare();
    }

    /** Runs the storm for the given seconds of audio. */
    void rage (double seconds)
    {
        const auto total = (long) (seconds * harness.sampleRate);
        for (long done = 0; done < total;)
        {
            mess();
            done += processBlock (block (random), true);
        }
    }

    /** Settles on one type with feedback 0 and the effect on, still with
        overloads in the input, then runs nine seconds of silence; returns
        the last half second's peak. */
    float settleAndListen (int type)
    {
        auto& p = harness.processor;
        p.setParameter (onBypass, 1.0f);
        p.setParameter (feedback, 0.0f);
        p.setParameter (delayType, 0.25f * (float) type);
        p.typeTimerFired();
        for (int i = 0; i < 200 && (p.isTypeSwitching() || p.getSoundingType() != type); ++i)
            processBlock (maximumBlock, false);

        for (int i = 0; i < 40; ++i)
            processBlock (block (random), true);

        // The longest delay (4 s, tempo-synced) brings the last overload back
        // once more before the chain's own tail dies away.
        const auto silentBlocks = (int) (9.0 * harness.sampleRate) / maximumBlock;
        float peak = 0.0f;
        for (int i = 0; i < silentBlocks; ++i)
        {
            processBlock (maximumBlock, false);
            if (i >= silentBlocks * 17 / 18)
                peak = std::max (peak, lastPeak);
        }
        return peak;
    }

    bool everythingFinite = true;
    bool everythingBounded = true;

private:
    static constexpr int maximumBlock = 1024;

    int processBlock (int n, bool hostileInput)
    {
        const int channels = std::max (harness.processor.getTotalNumInputChannels(), harness.processor.getTotalNumOutputChannels());
        buffer.setSize (channels, n, false, false, true);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, hostileInput ? inputSample() : 0.0f);

        input.makeCopyOf (buffer, true);
        {
            test::probe::AudioCallbackScope audioThread;
            harness.processor.processBlock (buffer, midi);
        }

        const bool monoIn = harness.processor.getTotalNumInputChannels() == 1;
        lastPeak = 0.0f;
        for (int c = 0; c < harness.processor.getTotalNumOutputChannels(); ++c)
            for (int i = 0; i < n; ++i)
            {
                const float y = buffer.getSample (c, i);
                // Switched fully off, the input passes untouched, whatever it is.
                const float x = input.getSample (monoIn ? 0 : c, i);
                const bool untouched = y == x || (std::isnan (x) && std::isnan (y));
                everythingFinite = everythingFinite && (std::isfinite (y) || untouched);
                // Far beyond anything the models' gains make of the loudest input so far.
                everythingBounded = everythingBounded && (std::abs (y) <= 64.0f * std::max (1.0f, loudestInput) || untouched);
                lastPeak = std::max (lastPeak, std::abs (y));
            }
        return n;
    }

    float inputSample()
    {
        const auto roll = random() % 100000;
        float x = 0.5f * (std::uniform_real_distribution<float> (-1.0f, 1.0f) (random));
        if (roll < 3)
            x = std::numeric_limits<float>::quiet_NaN();
        else if (roll < 5)
            x = (roll & 1) ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        else if (roll < 10)
            x = (roll & 1) ? 1.0e30f : -1.0e30f;
        else if (roll < 200)
            x = (roll & 1) ? 1.0f : -1.0f;
        if (std::isfinite (x))
            loudestInput = std::max (loudestInput, std::min (std::abs (x), VantrelZE4417AudioProcessor::inputCeiling));
        return x;
    }

    static int block (std::mt19937& random)
    {
        return 1 + (int) (random() % maximumBlock);
    }

    float anyValue()
    {
        switch (random() % 8)
        {
            case 0: return std::numeric_limits<float>::quiet_NaN();
            case 1: return -1.0f;
            case 2: return 2.5f;
            case 3: return (float) (random() % 2);
            default: return std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
        }
    }

    /** Between two blocks: what hosts and users do. */
    void mess()
    {
        auto& p = harness.processor;
        const auto roll = random() % 1000;

        if (roll < 300)
            p.setParameter ((int) (random() % count), anyValue());
        else if (roll < 340)
        {
            p.setParameter (delayType, anyValue());
            p.typeTimerFired(); // as the timer would, 50 ms on
        }
        else if (roll < 360)
            p.setParameter (onBypass, p.getCurrentValue (onBypass) > 0.0f ? 0.0f : 1.0f);
        else if (roll < 370)
            p.setCurrentProgram ((int) (random() % 14) - 1);
        else if (roll < 380)
        {
            juce::MemoryBlock state;
            p.getStateInformation (state);
            p.setStateInformation (state.getData(), (int) state.getSize());
        }
        else if (roll < 383)
        {
            harness.playHead.bpm = std::uniform_real_distribution<double> (20.0, 300.0) (random);
        }
    }

    test::Harness harness;
    std::mt19937 random;
    juce::AudioBuffer<float> buffer { 2, maximumBlock };
    juce::AudioBuffer<float> input { 2, maximumBlock };
    juce::MidiBuffer midi;
    float loudestInput = 1.0f;
    float lastPeak = 0.0f;
};

class StormTest : public ::testing::TestWithParam<StormCase>
{
};

TEST_P (StormTest, OutputStaysFiniteAndBoundedAndReturnsToSilence)
{
    const auto& c = GetParam();
    test::probe::resetCounts();

    Storm storm (c, 20261213u + (unsigned) c.rate + (unsigned) (c.inputs * 10 + c.outputs));
    storm.rage (stormSeconds());
    const float tail = storm.settleAndListen (c.finalType);

    EXPECT_TRUE (storm.everythingFinite);
    EXPECT_TRUE (storm.everythingBounded);
    EXPECT_LT (tail, 1.0e-5f) << "type " << c.finalType << " did not return to silence";

    if (test::probe::isActive())
    {
        const auto counts = test::probe::counts();
        EXPECT_EQ (counts.allocations, 0) << "allocations on the audio thread";
        EXPECT_EQ (counts.releases, 0) << "frees on the audio thread";
        EXPECT_EQ (counts.locks, 0) << "mutex locks on the audio thread";
    }
}

INSTANTIATE_TEST_SUITE_P (EveryRateAndLayout, StormTest, ::testing::ValuesIn (stormCases()), caseName);

// The probe must see what it is there to see, or its zeros prove nothing.
TEST (AudioThreadProbe, CountsAllocationsAndLocksOnlyInsideTheCallback)
{
    if (! test::probe::isActive())
        GTEST_SKIP() << "sanitizer build: the allocator is the sanitizer's, nothing is interposed";

    test::probe::resetCounts();
    std::unique_ptr<int> outside (new int (1));
    {
        test::probe::AudioCallbackScope audioThread;
        std::vector<float> grows (100);
        std::mutex m;
        const std::lock_guard<std::mutex> lock (m);
    }
    const auto counts = test::probe::counts();
    EXPECT_EQ (counts.allocations, 1);
    EXPECT_EQ (counts.releases, 1);
    EXPECT_EQ (counts.locks, 1);
}

} // namespace
} // namespace ze4417
