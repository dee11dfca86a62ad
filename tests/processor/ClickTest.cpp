#include "ProcessorHarness.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    /** The event starts the echoes afresh: those of the input before it
        are not heard. */
    bool restartsEchoes = false;
    /** Halfway to the event: what leads up to it (the pedal switched off
        with trails on, to act on the trails as they ring). */
    std::function<void (VantrelZE4417AudioProcessor&)> earlier = nullptr;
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

/** Plays the signal through in blocks, in place, with the event between
    the blocks at `eventAt` and the host's bypass as the event says. */
void playThrough (test::Harness& h, const Event& event, size_t eventAt, std::vector<float>& left, std::vector<float>& right)
{
    juce::MidiBuffer midi;
    for (size_t start = 0; start < left.size(); start += block)
    {
        if (start == eventAt / 2 / block * block && event.earlier)
            event.earlier (h.processor);
        if (start == eventAt)
            event.act (h.processor);

        float* channels[] { left.data() + start, right.data() + start };
        juce::AudioBuffer<float> buffer (channels, 2, (int) std::min<size_t> (block, left.size() - start));
        const bool bypassed = start < eventAt ? event.hostBypassBefore : event.hostBypassAfter;
        if (bypassed)
            h.processor.processBlockBypassed (buffer, midi);
        else
            h.processor.processBlock (buffer, midi);
    }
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

    playThrough (h, event, eventAt, left, right);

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

    // Trails: switched off they ring on over the untouched input; acted on
    // while they ring, they go on, fade out or are joined by new input.
    const auto withTrails = [] (auto& p) { p.setParameter (trails, 1.0f); };
    const auto switchOff = [] (auto& p) { p.setParameter (onBypass, 0.0f); };
    events.push_back ({ "trails: footswitch off", withTrails, switchOff });
    events.push_back ({ "trails: host bypass on", withTrails, [] (auto&) {}, true, false });
    events.push_back ({ "trails: back on ringing", withTrails, [] (auto& p) { p.setParameter (onBypass, 1.0f); }, false, false, false, switchOff });
    events.push_back ({ "trails: turned off ringing", withTrails, [] (auto& p) { p.setParameter (trails, 0.0f); }, false, false, false, switchOff });
    events.push_back ({ "trails: ping-pong ringing", withTrails, [] (auto& p) { p.setParameter (pingpongOn, 1.0f); }, false, false, false, switchOff });
    events.push_back ({ "trails: state restore ringing", withTrails, [] (auto& p) {
                           const auto blob = stateWithOtherSettings();
                           p.setStateInformation (blob.getData(), (int) blob.getSize()); },
        false, false, false, switchOff });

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

/** Where the echoes of an impulse train sound: the peaks of |left| + |right|
    above a third of the largest before `eventAt`, each the largest within
    a millisecond around it. */
std::vector<size_t> pulsesOf (const std::vector<float>& left, const std::vector<float>& right, size_t eventAt, double rate)
{
    std::vector<float> sum (left.size());
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] = std::abs (left[i]) + std::abs (right[i]);
    const float threshold = *std::max_element (sum.begin(), sum.begin() + (long) eventAt) / 3.0f;
    const auto reach = (size_t) (0.001 * rate);

    std::vector<size_t> pulses;
    for (size_t i = reach; i + reach < sum.size(); ++i)
        if (sum[i] > threshold && sum[i] == *std::max_element (sum.begin() + (long) (i - reach), sum.begin() + (long) (i + reach + 1)))
            pulses.push_back (i);
    return pulses;
}

/** An impulse every quarter second with no dry signal and no feedback: each
    impulse is heard once, one delay time later. Across an event the echoes
    keep that spacing: none lands where no impulse put it (the dry input
    among them: the pedal plays wet only), and none is missing, except the
    echoes of what went in before an event that starts them afresh. */
void expectPulsesKeepTheirSpacing (const Event& event, double rate)
{
    test::Harness h (2, 2, rate, block);
    h.processor.setNonRealtime (true);
    h.processor.setParameter (dryLevel, 0.0f);
    h.processor.setParameter (feedback, 0.0f);
    h.processor.setParameter (depth, 0.0f);
    if (event.setUp)
        event.setUp (h.processor);
    h.prepare();

    const auto total = (size_t) (3.0 * rate);
    const auto spacing = (size_t) (0.25 * rate);
    const auto eventAt = (size_t) (1.6 * rate) / block * block;
    std::vector<float> left (total), right (total);
    std::vector<size_t> impulses;
    for (size_t i = spacing / 2; i < total; i += spacing)
    {
        left[i] = right[i] = 0.5f;
        impulses.push_back (i);
    }

    playThrough (h, event, eventAt, left, right);

    const auto pulses = pulsesOf (left, right, eventAt, rate);
    ASSERT_FALSE (pulses.empty()) << event.name;
    const auto latency = (long) pulses.front() - (long) impulses.front(); // the delay time, as played
    auto heardAt = [&] (long at) {
        return std::any_of (pulses.begin(), pulses.end(), [at] (size_t p) { return std::abs ((long) p - at) <= 2; });
    };

    const auto settled = event.restartsEchoes ? eventAt + (size_t) latency + (size_t) (0.1 * rate) : eventAt;
    for (const auto p : pulses)
    {
        EXPECT_TRUE (std::any_of (impulses.begin(), impulses.end(), [&] (size_t i) { return std::abs ((long) p - (long) i - latency) <= 2; }))
            << event.name << " at " << rate << " Hz: an echo " << (double) p / rate << " s in, where no impulse put one";
    }
    for (const auto i : impulses)
    {
        const auto at = (long) i + latency;
        if (at < (long) total && (at < (long) eventAt || at >= (long) settled))
        {
            EXPECT_TRUE (heardAt (at)) << event.name << " at " << rate << " Hz: no echo " << (double) at / rate << " s in";
        }
    }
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

/** Events that bring no new delay time or type: the ones that start the
    echoes afresh (rerouting them, or restoring a state) and the ones that
    leave them running. */
std::vector<Event> eventsKeepingTheTime()
{
    return {
        { "ping-pong on", nullptr, [] (auto& p) { p.setParameter (pingpongOn, 1.0f); }, false, false, true },
        { "stereo modulation on", nullptr, [] (auto& p) { p.setParameter (stereoModOn, 1.0f); } },
        { "wet level", nullptr, [] (auto& p) { p.setParameter (wetLevel, 0.8f); } },
        { "state restore", nullptr, [] (auto& p) {
             juce::MemoryBlock blob;
             p.getStateInformation (blob);
             p.setStateInformation (blob.getData(), (int) blob.getSize()); },
            false, false, true },
        { "preset load", nullptr, [] (auto& p) { p.loadPatchXml (p.createPatchXml (true), true); } },
        { "A to B", nullptr, [] (auto& p) {
             p.copyChannel (0, 1);
             p.setActiveChannel (1); } },
    };
}

// An impulse train instead of the sine: the echoes come exactly one delay
// time after their impulses, before the event and after it, whether it
// leaves the echoes running or starts them afresh.
TEST_P (Clicks, EchoesKeepTheirSpacingAcrossEvents)
{
    for (const auto& event : eventsKeepingTheTime())
        expectPulsesKeepTheirSpacing (event, GetParam());
}

INSTANTIATE_TEST_SUITE_P (Processor, Clicks, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0, 37800.0),
    [] (const auto& info) { return std::to_string ((int) info.param) + "Hz"; });

} // namespace
} // namespace ze4417
