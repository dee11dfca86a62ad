#include "ProcessorHarness.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace ze4417
{
namespace
{

using namespace parameters;

/** What a listener hears as a click: a sample-to-sample step far larger than
    the signal's own. The signal is a steady 220 Hz sine with its echoes
    sounding, so its own largest step is its amplitude times 2 pi f / fs; an
    event must stay within a small factor of the larger of the steady steps
    before it and after it has settled, whatever it switches. Echoes cut
    dead measure 4 to 10 times the signal's step; the first echo of a line
    started afresh begins where the input stood when it started, up to about
    twice the signal's step. */
constexpr double stepBound = 2.5;

constexpr double toneHz = 220.0;
constexpr float toneLevel = 0.25f;
constexpr int block = 64;

struct Event
{
    std::string name;
    /** Before the signal starts: what the pedal is set to. */
    std::function<void (VantrelZE4417AudioProcessor&)> setUp;
    /** At the event, between two blocks. */
    std::function<void (VantrelZE4417AudioProcessor&)> act;
    /** The host bypasses the plug-in from the event on. */
    bool hostBypassAfter = false;
    /** The host bypasses the plug-in until the event. */
    bool hostBypassBefore = false;
};

struct Measured
{
    double steady = 0.0; // the larger steady step, before and after
    double atEvent = 0.0;
};

size_t largestAt = 0;
double largestStep (const std::vector<float>& x, size_t from, size_t to)
{
    double largest = 0.0;
    for (size_t i = std::max<size_t> (from, 1); i < to && i < x.size(); ++i)
        if ((double) std::abs (x[i] - x[i - 1]) > largest)
        {
            largest = (double) std::abs (x[i] - x[i - 1]);
            largestAt = i - from;
        }
    return largest;
}

/** Plays the sine for two seconds (the echoes build up), applies the event,
    and plays two seconds more; measures the left and the right output. */
Measured measure (const Event& event, double rate)
{
    test::Harness h (2, 2, rate, block);
    h.processor.setNonRealtime (true); // type switches counted in audio
    if (event.setUp)
        event.setUp (h.processor);
    h.prepare();

    const auto total = (size_t) (4.0 * rate);
    const auto eventAt = (size_t) (2.0 * rate) / block * block;
    std::vector<float> left (total), right (total);
    for (size_t i = 0; i < total; ++i)
        left[i] = right[i] = toneLevel * (float) std::sin (2.0 * juce::MathConstants<double>::pi * toneHz * (double) i / rate);

    juce::MidiBuffer midi;
    for (size_t start = 0; start < total; start += block)
    {
        if (start == eventAt)
            event.act (h.processor);

        float* channels[] { left.data() + start, right.data() + start };
        juce::AudioBuffer<float> buffer (channels, 2, (int) std::min<size_t> (block, total - start));
        const bool bypassed = start < eventAt ? event.hostBypassBefore : event.hostBypassAfter;
        if (bypassed)
            h.processor.processBlockBypassed (buffer, midi);
        else
            h.processor.processBlock (buffer, midi);
    }

    const auto half = (size_t) (0.5 * rate);
    Measured m;
    for (const auto* x : { &left, &right })
    {
        m.steady = std::max ({ m.steady, largestStep (*x, eventAt - half, eventAt), largestStep (*x, total - half, total) });
        m.atEvent = std::max (m.atEvent, largestStep (*x, eventAt, eventAt + (size_t) (1.4 * rate)));
        if (std::getenv ("ZE4417_PRINT_CLICKS") != nullptr)
            std::printf ("  (largest step %.4f s after the event)\n", (double) largestAt / rate);
    }
    return m;
}

/** The other settings an A/B switch, a program, a state or a preset brings:
    another type, time, feedback and levels. */
void otherSettings (VantrelZE4417AudioProcessor& p)
{
    p.setParameter (delayType, stepValue (delayType, 2));
    p.setParameter (delay, 0.35f);
    p.setParameter (feedback, 0.7f);
    p.setParameter (wetLevel, 0.6f);
    p.setParameter (dryLevel, 0.4f);
}

juce::MemoryBlock stateWithOtherSettings()
{
    VantrelZE4417AudioProcessor other;
    otherSettings (other);
    juce::MemoryBlock blob;
    other.getStateInformation (blob);
    return blob;
}

/** Modulation at 2 Hz, free or synced (a quarter note at 120 bpm): the
    steady windows hold whole cycles, so they see its largest steps. */
void modulated (VantrelZE4417AudioProcessor& p)
{
    p.setParameter (depth, 0.5f);
    p.setParameter (rate, 0.5f);
    p.setParameter (rateSync, stepValue (rateSync, 8));
}

std::vector<Event> everyEvent()
{
    std::vector<Event> events {
        { "footswitch off", nullptr, [] (auto& p) { p.setParameter (onBypass, 0.0f); } },
        { "footswitch on", [] (auto& p) { p.setParameter (onBypass, 0.0f); }, [] (auto& p) { p.setParameter (onBypass, 1.0f); } },
        { "host bypass on", nullptr, [] (auto&) {}, true, false },
        { "host bypass off", nullptr, [] (auto&) {}, false, true },
        { "ping-pong on", nullptr, [] (auto& p) { p.setParameter (pingpongOn, 1.0f); } },
        { "delay sync on", nullptr, [] (auto& p) { p.setParameter (delaySyncOn, 1.0f); } },
        { "rate sync on", modulated, [] (auto& p) { p.setParameter (rateSyncOn, 1.0f); } },
        { "stereo modulation on", modulated, [] (auto& p) { p.setParameter (stereoModOn, 1.0f); } },
        { "A to B", [] (auto& p) {
             p.setActiveChannel (1);
             otherSettings (p);
             p.setActiveChannel (0); },
            [] (auto& p) { p.setActiveChannel (1); } },
        { "program change", [] (auto& p) {
             p.setCurrentProgram (3);
             otherSettings (p);
             p.setCurrentProgram (0); },
            [] (auto& p) { p.setCurrentProgram (3); } },
        { "state restore", nullptr, [] (auto& p) {
             const auto blob = stateWithOtherSettings();
             p.setStateInformation (blob.getData(), (int) blob.getSize()); } },
        { "preset load", nullptr, [] (auto& p) {
             VantrelZE4417AudioProcessor other;
             otherSettings (other);
             p.loadPatchXml (other.createPatchXml (true), true); } },
    };

    for (int from = 0; from < numDelayTypes; ++from)
        for (int to = 0; to < numDelayTypes; ++to)
            if (from != to)
            {
                events.push_back ({ std::string ("type ") + delayTypeName (from) + " to " + delayTypeName (to),
                    [from] (auto& p) { p.setParameter (delayType, stepValue (delayType, from)); },
                    [to] (auto& p) { p.setParameter (delayType, stepValue (delayType, to)); } });
            }
    return events;
}

class Clicks : public ::testing::TestWithParam<double>
{
};

// Every event a musician or a host causes while the pedal plays, at every
// ramp-length class of sample rate and an odd one: the largest step at the
// event stays within the signal's own. Where an event starts the echoes
// afresh, they ramp away; they never stop dead.
TEST_P (Clicks, NoEventStepsBeyondTheSignalsOwnSteps)
{
    const double rate = GetParam();
    for (const auto& event : everyEvent())
    {
        const auto m = measure (event, rate);
        const double ratio = m.atEvent / m.steady;
        EXPECT_LE (ratio, stepBound) << event.name << " at " << rate << " Hz: step " << m.atEvent
                                     << " against the steady " << m.steady;
        if (std::getenv ("ZE4417_PRINT_CLICKS") != nullptr)
            std::printf ("%-28s %8.0f Hz  step %.5f  steady %.5f  ratio %.3f\n", event.name.c_str(), rate, m.atEvent, m.steady, ratio);
    }
}

INSTANTIATE_TEST_SUITE_P (Processor, Clicks, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0, 37800.0),
    [] (const auto& info) { return std::to_string ((int) info.param) + "Hz"; });

} // namespace
} // namespace ze4417
