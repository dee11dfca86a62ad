#include "processor/TapTempo.h"
#include "ProcessorHarness.h"
#include "processor/ParameterTable.h"
#include "processor/ParameterUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace ze4417
{
namespace
{

using namespace parameters;

struct TapCase
{
    const char* name;
    std::vector<double> tapsMs;
    double intervalMs; // 0: no interval
};

// Two taps set the interval, later ones refine it with the average of the
// last four intervals; a bounce is ignored, a pause starts a new count.
TEST (TapTempo, TimesTapsIntoAnInterval)
{
    const TapCase cases[] {
        { "one tap", { 1000.0 }, 0.0 },
        { "two taps", { 1000.0, 1375.0 }, 375.0 },
        { "three taps average", { 1000.0, 1500.0, 2100.0 }, 550.0 },
        { "the last four intervals", { 0.0, 100.0, 600.0, 1100.0, 1600.0, 2100.0 }, 500.0 },
        { "a bounce 10 ms after a tap", { 1000.0, 1010.0 }, 0.0 },
        { "a bounce inside a count", { 1000.0, 1400.0, 1405.0, 1800.0 }, 400.0 },
        { "taps 10 s apart", { 1000.0, 11000.0 }, 0.0 },
        { "a pause starts a new count", { 0.0, 500.0, 3000.0, 3300.0 }, 300.0 },
    };

    for (const auto& c : cases)
    {
        TapTempo tap;
        tap.setSampleRate (48000.0);
        for (const double ms : c.tapsMs)
            tap.tap (static_cast<std::int64_t> (std::llround (ms * 48.0)));
        EXPECT_NEAR (tap.getIntervalMs(), c.intervalMs, 1.0e-9) << c.name;
    }
}

/** Counts what a host hears of one parameter: its values and its gestures. */
struct HostEar final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float value) override { values.push_back (value); }
    void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }
    std::vector<float> values;
    int begun = 0, ended = 0;
};

/** A pedal played in blocks, with presses of the tap parameter landing
    before the block that starts at each given sample, as a host delivers
    them. */
struct TapRig
{
    explicit TapRig (int block = 240)
        : h (2, 2, 48000.0, block)
    {
        h.prepare();
    }

    void play (const std::vector<int>& tapsAt, int length)
    {
        std::vector<std::vector<float>> x (2, std::vector<float> ((size_t) length, 0.0f));
        juce::MidiBuffer midi;
        for (int start = 0; start < length; start += h.blockSize)
        {
            for (int at : tapsAt)
                if (at == played + start)
                {
                    h.processor.setParameter (tap, 1.0f);
                    h.processor.setParameter (tap, 0.0f);
                }
            float* channels[] { x[0].data() + start, x[1].data() + start };
            juce::AudioBuffer<float> buffer (channels, 2, std::min (h.blockSize, length - start));
            h.processor.processBlock (buffer, midi);
        }
        played += length;
    }

    /** The tap's values at samples inside the blocks, handed over as a host
        that times its changes does: every point at its offset before the
        block, then the last as the parameter's value. */
    void playTimed (const std::vector<std::pair<int, float>>& points, int length)
    {
        std::vector<std::vector<float>> x (2, std::vector<float> ((size_t) length, 0.0f));
        juce::MidiBuffer midi;
        for (int start = 0; start < length; start += h.blockSize)
        {
            const int n = std::min (h.blockSize, length - start);
            const float* last = nullptr;
            for (const auto& [at, value] : points)
                if (at >= played + start && at < played + start + n)
                {
                    h.processor.parameterChangeAt (tap, value, at - played - start);
                    last = &value;
                }
            if (last != nullptr)
                h.processor.setParameter (tap, *last);
            float* channels[] { x[0].data() + start, x[1].data() + start };
            juce::AudioBuffer<float> buffer (channels, 2, n);
            h.processor.processBlock (buffer, midi);
        }
        played += length;
    }

    float delayMs() { return plainValue (delay, h.processor.getParameter (delay)); }

    test::Harness h;
    int played = 0;
};

// Taps through the host parameter, at the samples their blocks start: the
// delay time is the tapped interval to the sample, the model plays it, and
// the host hears the new time as one gesture, as if the knob had turned.
TEST (TapTempo, TapsThroughTheHostParameterSetTheDelayTime)
{
    TapRig rig;
    HostEar ear;
    rig.h.processor.getParameters()[delay]->addListener (&ear);

    rig.play ({ 48000, 66000 }, 72000); // 375 ms apart
    EXPECT_NEAR (rig.delayMs(), 375.0f, 1.0e-3f);
    EXPECT_NEAR (rig.h.processor.getModel (0).getTargetDelayMs(), 375.0f, 1.0e-3f);
    EXPECT_EQ (rig.h.processor.getTapsTaken(), 1);
    EXPECT_FLOAT_EQ (rig.h.processor.getLastTapMs(), 375.0f);
    EXPECT_FALSE (rig.h.processor.wasLastTapSynced());

    rig.h.processor.timerCallback();
    rig.h.processor.getParameters()[delay]->removeListener (&ear);
    ASSERT_EQ (ear.values.size(), 1u);
    EXPECT_EQ (ear.values[0], rig.h.processor.getParameter (delay));
    EXPECT_EQ (ear.begun, 1);
    EXPECT_EQ (ear.ended, 1);

    // A third tap refines the time to the average of the two intervals.
    rig.play ({ 87120 }, 24000); // 440 ms after the second
    EXPECT_NEAR (rig.delayMs(), 407.5f, 1.0e-3f);
}

// A host that times its changes inside the block (the VST3's queues): each
// press counts at its own sample, whether it is released in the same block or
// held into a later one, and the value it leaves counts no second press.
// Timed at the blocks' starts these taps would give 375 ms.
TEST (TapTempo, TimedPressesCountAtTheirSample)
{
    const std::vector<std::pair<const char*, std::vector<std::pair<int, float>>>> cases {
        { "pressed and released in one block", { { 48100, 1.0f }, { 48101, 0.0f }, { 66200, 1.0f }, { 66210, 0.0f } } },
        { "held into the next blocks", { { 48100, 1.0f }, { 49000, 0.0f }, { 66200, 1.0f } } },
        { "a host's on below one", { { 48100, 0.7f }, { 48101, 0.0f }, { 66200, 0.3f }, { 66201, 0.0f } } },
        { "a repeated on is no new press", { { 48100, 1.0f }, { 52000, 1.0f }, { 53000, 0.0f }, { 66200, 1.0f } } },
    };
    for (const auto& [name, points] : cases)
    {
        TapRig rig;
        rig.playTimed (points, 72000);
        EXPECT_NEAR (rig.delayMs(), 18100.0f / 48.0f, 1.0e-3f) << name;
        EXPECT_EQ (rig.h.processor.getTapsTaken(), 1) << name;
    }
}

// One tap, taps 10 ms apart or 10 s apart: nothing changes.
TEST (TapTempo, StrayTapsChangeNothing)
{
    const std::vector<std::vector<int>> sequences { { 48000 }, { 48000, 48480 }, { 48000, 528000 } };
    for (const auto& taps : sequences)
    {
        TapRig rig;
        const float before = rig.h.processor.getParameter (delay);
        rig.play (taps, 576000);
        EXPECT_EQ (rig.h.processor.getParameter (delay), before) << taps.size() << " taps, the last at " << taps.back();
        EXPECT_EQ (rig.h.processor.getTapsTaken(), 0);
    }
}

// With the delay synced, the interval is a quarter note: its tempo drives the
// synced delay until the host's transport tempo changes. The state keeps it.
TEST (TapTempo, SyncedTapsSetTheTempoUntilTheHostChangesIts)
{
    TapRig rig;
    rig.h.processor.setParameter (delaySyncOn, 1.0f); // a quarter note by default
    rig.play ({ 48000, 67200 }, 96000);               // 400 ms: 150 bpm

    EXPECT_FLOAT_EQ (rig.h.processor.getTappedTempo(), 150.0f);
    EXPECT_FLOAT_EQ (rig.h.processor.getHostTempo(), 150.0f);
    EXPECT_NEAR (rig.h.processor.getModel (0).getTargetDelayMs(), 400.0f, 1.0e-3f);
    EXPECT_NEAR (rig.delayMs(), 500.0f, 1.0e-3f) << "the free time is left alone";
    EXPECT_TRUE (rig.h.processor.wasLastTapSynced());

    juce::MemoryBlock state;
    rig.h.processor.getStateInformation (state);

    rig.h.playHead.bpm = 100.0;
    rig.play ({}, 4800);
    EXPECT_EQ (rig.h.processor.getTappedTempo(), 0.0f);
    EXPECT_FLOAT_EQ (rig.h.processor.getHostTempo(), 100.0f);
    EXPECT_NEAR (rig.h.processor.getModel (0).getTargetDelayMs(), 600.0f, 1.0e-3f);

    // A session reopened with the host at its old tempo plays the tapped one.
    TapRig reopened;
    reopened.h.processor.setStateInformation (state.getData(), (int) state.getSize());
    reopened.play ({}, 4800);
    EXPECT_FLOAT_EQ (reopened.h.processor.getHostTempo(), 150.0f);

    juce::MemoryBlock fresh;
    TapRig().h.processor.getStateInformation (fresh);
    reopened.h.processor.setStateInformation (fresh.getData(), (int) fresh.getSize());
    EXPECT_EQ (reopened.h.processor.getTappedTempo(), 0.0f) << "a state without a tapped tempo has none";
}

} // namespace
} // namespace ze4417
