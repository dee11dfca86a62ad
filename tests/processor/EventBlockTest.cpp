#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

// The events that start the echoes afresh (switching on, the ping-pong and
// delay-sync switches, a program change, a restored state, the start of a
// type switch) must sound exactly as they always have, and must not cost the
// block they fall in more than a small part of its time.

namespace ze4417
{
namespace
{

using namespace parameters;
using test::Harness;

/** FNV-1a over the bits of every output sample: one changed bit changes it. */
std::uint64_t digestOf (const std::vector<std::vector<float>>& channels)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& channel : channels)
        for (float x : channel)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &x, sizeof bits);
            for (int k = 0; k < 4; ++k)
            {
                h ^= (bits >> (8 * k)) & 0xffu;
                h *= 1099511628211ull;
            }
        }
    return h;
}

struct Event
{
    const char* name;
    /** Brings the processor to just before the event (runs audio if it must)
        and makes it, as the host or the user would; `round` counts repeats,
        so that each repeat changes something again. */
    std::function<void (Harness&, int round)> make;
};

void setFromState (Harness& h, const std::function<void (VantrelZE4417AudioProcessor&)>& change)
{
    VantrelZE4417AudioProcessor other;
    juce::MemoryBlock blob;
    h.processor.getStateInformation (blob);
    other.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    change (other);
    other.getStateInformation (blob);
    h.processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

float flipped (int round)
{
    return round % 2 == 0 ? 1.0f : 0.0f;
}

const std::vector<Event>& events()
{
    static const std::vector<Event> list {
        { "pingpong", [] (Harness& h, int round) { h.processor.setParameter (pingpongOn, flipped (round)); } },
        { "delaySyncOn", [] (Harness& h, int round) { h.processor.setParameter (delaySyncOn, flipped (round)); } },
        { "switchOn",
            [] (Harness& h, int) {
                h.processor.setParameter (onBypass, 0.0f);
                h.runSilence (h.processor.getRampLength() + h.blockSize);
                h.processor.setParameter (onBypass, 1.0f);
            } },
        { "program",
            [] (Harness& h, int round) {
                // A program whose switches both differ from the sounding ones.
                const int program = 3 + round % 8;
                auto& slot = h.processor.getPresetSlot (program);
                for (int i = 0; i < count; ++i)
                    slot.setActiveValue (i, h.processor.getCurrentValue (i));
                slot.setActiveValue (pingpongOn, 1.0f - h.processor.getCurrentValue (pingpongOn));
                slot.setActiveValue (delaySyncOn, 1.0f - h.processor.getCurrentValue (delaySyncOn));
                slot.setActiveValue (delay, 0.3f);
                h.processor.setCurrentProgram (program);
            } },
        { "stateRestore",
            [] (Harness& h, int round) {
                setFromState (h, [round] (VantrelZE4417AudioProcessor& p) {
                    p.setParameter (feedback, round % 2 == 0 ? 0.7f : 0.6f);
                });
            } },
        { "typeSwitch",
            [] (Harness& h, int) {
                // The incoming model has sounded before: its line holds old echoes.
                const float type = h.processor.getCurrentValue (delayType);
                h.processor.setParameter (delayType, type > 0.5f ? 0.0f : 1.0f);
                h.processor.typeTimerFired();
                h.runSilence (h.processor.getRampLength() + 2 * h.blockSize);
                h.processor.setParameter (delayType, type);
                h.processor.typeTimerFired();
            } },
    };
    return list;
}

struct Scenario
{
    int type;
    const Event* event;
    int outputs;
    double rate;
    int block;
};

/** Fills every delay line past its whole length with music-like noise and
    feedback, makes the event, then plays on for longer than the delay so
    that anything left of the old echoes would be heard. */
std::uint64_t renderAroundEvent (const Scenario& s)
{
    Harness h (s.outputs, s.outputs, s.rate, s.block);
    h.processor.setParameter (delayType, static_cast<float> (s.type) / 4.0f);
    h.processor.setParameter (delay, 0.6f); // 720 ms
    h.processor.setParameter (feedback, 0.6f);
    h.processor.setParameter (depth, 0.4f);
    h.processor.setParameter (stereoModOn, 1.0f);
    h.prepare();

    const auto length = static_cast<size_t> (4.3 * s.rate);
    std::vector<std::vector<float>> before;
    for (int c = 0; c < s.outputs; ++c)
        before.push_back (test::noise (length, 100u + (unsigned) c));
    h.run (before);

    s.event->make (h, 0);

    const auto after = static_cast<size_t> (1.5 * s.rate);
    std::vector<std::vector<float>> signal;
    for (int c = 0; c < s.outputs; ++c)
        signal.push_back (test::noise (after, 200u + (unsigned) c, 0.1f));
    h.run (signal);
    return digestOf (signal);
}

std::string keyOf (const Scenario& s)
{
    return std::string (s.event->name) + "_type" + std::to_string (s.type) + "_" + std::to_string (s.outputs) + "ch_"
        + std::to_string (static_cast<int> (s.rate)) + "_" + std::to_string (s.block);
}

// The outputs these events gave when every reset cleared the whole of each
// delay line at once, before the lines learnt to tell their stale part.
// Regenerate only after an intended change of the sound, by pasting into
// EventDigests.inc the lines this prints:
//   ZE4417_PRINT_EVENT_DIGESTS=1 ./build/tests/processor/ze4417_processor_tests --gtest_filter='EventBlocks.*Sound*'
struct StoredDigest
{
    const char* key;
    std::uint64_t digest;
};

const std::vector<StoredDigest> storedDigests {
#include "EventDigests.inc"
};

std::vector<Scenario> allScenarios()
{
    std::vector<Scenario> list;
    for (const auto& e : events())
        for (int type = 0; type < numDelayTypes; ++type)
            list.push_back ({ type, &e, 2, 48000.0, 512 });

    // One channel, and the highest rate with small blocks.
    for (const auto& e : events())
    {
        list.push_back ({ 1, &e, 1, 48000.0, 512 });
        list.push_back ({ 3, &e, 2, 192000.0, 64 });
    }
    return list;
}

TEST (EventBlocks, EveryEventSoundsAsItAlwaysHas)
{
    const bool print = std::getenv ("ZE4417_PRINT_EVENT_DIGESTS") != nullptr;

    for (const auto& s : allScenarios())
    {
        const auto key = keyOf (s);
        const auto digest = renderAroundEvent (s);

        if (print)
        {
            std::printf ("    { \"%s\", 0x%016llxull },\n", key.c_str(), static_cast<unsigned long long> (digest));
            continue;
        }

        const auto stored = std::find_if (storedDigests.begin(), storedDigests.end(),
            [&] (const StoredDigest& d) { return key == d.key; });
        ASSERT_NE (stored, storedDigests.end()) << key;
        EXPECT_EQ (digest, stored->digest) << key;
    }
}

/** The time one block of silence takes, in microseconds. */
double timeOneBlock (Harness& h)
{
    std::vector<std::vector<float>> block (2, std::vector<float> ((size_t) h.blockSize, 0.0f));
    const auto start = std::chrono::steady_clock::now();
    h.run (block);
    return std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count();
}

// The block that acts on an event costs about what a steady block costs. At
// 192 kHz with 64-sample blocks (333 us each) clearing whole lines there took
// 1 to 7 ms. The bound is loose, and each event's best of several repeats is
// taken, so that a loaded machine or a sanitizer build cannot fail it while a
// stall of that kind still would; the benchmark (BM_EventBlock) gives the figures.
TEST (EventBlocks, NoEventStallsTheBlockItFallsIn)
{
    for (const auto& setting : { std::pair { 192000.0, 64 }, std::pair { 48000.0, 512 } })
    {
        Harness h (2, 2, setting.first, setting.second);
        h.processor.setParameter (feedback, 0.6f);
        h.prepare();
        h.runSilence (static_cast<int> (0.2 * setting.first));

        std::vector<double> steady;
        for (int i = 0; i < 41; ++i)
            steady.push_back (timeOneBlock (h));
        std::nth_element (steady.begin(), steady.begin() + 20, steady.end());
        const double steadyMedian = steady[20];

        for (const auto& e : events())
        {
            double best = 1.0e9;
            for (int round = 0; round < 5; ++round)
            {
                e.make (h, round);
                best = std::min (best, timeOneBlock (h));
                h.runSilence (3 * h.processor.getRampLength()); // let a type fade end
            }

            EXPECT_LT (best, 4.0 * steadyMedian + 200.0)
                << e.name << " at " << setting.first << " Hz, blocks of " << setting.second
                << ": steady block " << steadyMedian << " us";
        }
    }
}

} // namespace
} // namespace ze4417
