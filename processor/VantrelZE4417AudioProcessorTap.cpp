#include "processor/VantrelZE4417AudioProcessor.h"

#include "processor/ParameterUnits.h"

#include <cmath>

// Tap tempo: presses of the tap parameter (the TAP button, the key, a
// host's MIDI mapping) timed in samples. With the delay free the tapped
// interval becomes the delay time; synced, it is a quarter note, and the
// tempo it implies plays until the host's own tempo changes.

namespace ze4417
{

void VantrelZE4417AudioProcessor::notePress (int index, float value) noexcept
{
    // Each change to on is one press, counted here so that a press and its
    // release between two blocks still reach the audio thread.
    if (index == parameters::tap && value > 0.0f && ! (getCurrentValue (index) > 0.0f))
        tapPresses.fetch_add (1, std::memory_order_release);
}

void VantrelZE4417AudioProcessor::parameterChangeAt (int parameterIndex, float value, int sampleOffset) noexcept
{
    if (parameterIndex != parameters::tap)
        return;

    // The host's values for this block in order, starting from the value the
    // tap holds now: each change to on is a press at its own sample.
    value = parameters::heldValue (parameters::tap, value);
    const float before = timedTapValueKnown ? timedTapValue : getCurrentValue (parameters::tap);
    timedTapValueKnown = true;
    timedTapValue = value;

    if (value > 0.0f && ! (before > 0.0f) && numTimedTaps < mostTimedTaps)
        timedTapOffsets[(size_t) numTimedTaps++] = juce::jmax (0, sampleOffset);
}

void VantrelZE4417AudioProcessor::takeTaps() noexcept
{
    const int presses = tapPresses.load (std::memory_order_acquire);
    const bool pressed = presses != tapPressesSeen;
    tapPressesSeen = presses;

    if (numTimedTaps > 0)
    {
        // The count above holds these same presses, untimed.
        for (int i = 0; i < numTimedTaps; ++i)
            takeTap (samplesPlayed + timedTapOffsets[(size_t) i]);
        numTimedTaps = 0;
    }
    else if (pressed)
    {
        // Presses within one block fall on one sample: all but the first
        // would be bounces of it.
        takeTap (samplesPlayed);
    }
    timedTapValueKnown = false;
}

void VantrelZE4417AudioProcessor::takeTap (std::int64_t sample) noexcept
{
    if (! tapTempo.tap (sample))
        return;

    const double ms = tapTempo.getIntervalMs();
    const bool synced = getCurrentValue (parameters::delaySyncOn) > 0.0f;

    if (synced)
    {
        const double bpm = 60000.0 / ms;
        if (! isTappableTempo (bpm))
            return;
        tappedTempo.store (static_cast<float> (bpm), std::memory_order_relaxed);
    }
    else
    {
        setParameter (parameters::delay, parameters::normalisedValue (parameters::delay, static_cast<float> (ms)));
        delayTapped.store (true, std::memory_order_release);
    }

    lastTapMs.store (static_cast<float> (ms), std::memory_order_relaxed);
    lastTapSynced.store (synced, std::memory_order_relaxed);
    tapsTaken.fetch_add (1, std::memory_order_release);
}

bool VantrelZE4417AudioProcessor::isTappableTempo (double bpm) noexcept
{
    return bpm >= slowestTappedBpm && bpm <= fastestTappedBpm;
}

float VantrelZE4417AudioProcessor::tempoToPlay() noexcept
{
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            if (const auto bpm = position->getBpm())
            {
                // The host's transport keeps the final word: a change of
                // its tempo releases a tapped one.
                const auto tempo = static_cast<float> (*bpm);
                if (! hostBpmSeen || tempo != lastHostBpm)
                {
                    if (hostBpmSeen)
                        tappedTempo.store (0.0f, std::memory_order_relaxed);
                    hostBpmSeen = true;
                    lastHostBpm = tempo;
                }
            }

    const float tapped = tappedTempo.load (std::memory_order_relaxed);
    if (tapped > 0.0f)
        return tapped;
    return hostBpmSeen ? lastHostBpm : defaultTempo;
}

void VantrelZE4417AudioProcessor::notifyHostOfTappedDelay()
{
    // The audio thread has set the delay already; the host learns of it here,
    // as one gesture, as if the knob had been turned.
    if (! delayTapped.exchange (false, std::memory_order_acquire))
        return;

    auto* parameter = getParameters()[parameters::delay];
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (getParameter (parameters::delay));
    parameter->endChangeGesture();
}

float VantrelZE4417AudioProcessor::getTappedTempo() const noexcept
{
    return tappedTempo.load (std::memory_order_relaxed);
}

void VantrelZE4417AudioProcessor::setTappedTempo (float bpm) noexcept
{
    tappedTempo.store (isTappableTempo (bpm) ? bpm : 0.0f, std::memory_order_relaxed);
}

} // namespace ze4417
