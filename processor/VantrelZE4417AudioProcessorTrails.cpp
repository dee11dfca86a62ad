#include "processor/VantrelZE4417AudioProcessor.h"

#include <cmath>

// Trails: switched off with trails on, the pedal stops feeding its echoes
// and lets them ring out as the feedback makes them, over the untouched
// input. Switched back on while they ring, new input joins them.

namespace ze4417
{

namespace
{
    /** Moves `value` towards `target` by `step` a sample, writing each sample's value. */
    void fillRamp (float* out, int n, float& value, float target, float step) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            if (value < target)
                value = std::min (value + step, target);
            else if (value > target)
                value = std::max (value - step, target);
            out[i] = value;
        }
    }

    float peakOf (const float* samples, int n) noexcept
    {
        float peak = 0.0f;
        for (int i = 0; i < n; ++i)
            peak = std::max (peak, std::abs (samples[i]));
        return peak;
    }
} // namespace

bool VantrelZE4417AudioProcessor::trailsWanted() const noexcept
{
    return getCurrentValue (parameters::trails) > 0.0f;
}

void VantrelZE4417AudioProcessor::ringTrails (float* left, float* right, int n, bool stereoIn, bool stereoOut)
{
    if (! trailing)
        startTrails();

    // Trails end early when the setting is turned off, or when the echoes
    // must start afresh (ping-pong, sync, a restored state): they fade out
    // over the ramp, as switching off without trails does.
    if (! trailsFadingOut && (echoRestartPending || ! trailsWanted()))
        fadeOutTrails (rampLength);

    // Back on while they ring: the input ramps back into the echoes. Once a
    // fade-out has begun it runs to its end, and the pedal then comes on as
    // from off.
    const bool backOn = switchedOn && ! trailsFadingOut;
    const bool inputClosed = trailInputGain == 0.0f && ! backOn;

    fillRamp (inputGains.get(), n, trailInputGain, backOn ? 1.0f : 0.0f, 1.0f / static_cast<float> (rampLength));
    fillRamp (trailGains.get(), n, trailGain, trailsFadingOut ? 0.0f : 1.0f, trailFadeStep);

    restartDryGain = 1.0f; // the echoes ring over the untouched input
    takeInput (left, right, n, stereoIn, stereoOut);
    feedInput (left, n);
    if (right != nullptr)
        feedInput (right, n);

    runSoundingModels (left, right, n, stereoOut);

    // Once no input reaches the echoes, the output of the models is the
    // echoes alone: they are measured before the input is mixed back in.
    if (inputClosed)
        noteTrailLevel (left, right, n, stereoOut);

    mixTrails (left, dryLeft.get(), n);
    if (stereoOut)
        mixTrails (right, dryRight.get(), n);

    applyOnRamp (left, right, n, stereoOut);
    echoesSounded = true;
    delayLedPhase = 0.0f;
    delayLedOn = false;

    finishTrailChunk (backOn);
}

void VantrelZE4417AudioProcessor::startTrails() noexcept
{
    trailing = true;
    trailsFadingOut = false;
    trailInputGain = 1.0f;
    trailGain = 1.0f;
    trailFadeStep = 0.0f;
    trailQuietSamples = 0;
    trailRingSamples = 0;
}

void VantrelZE4417AudioProcessor::fadeOutTrails (int samples) noexcept
{
    trailsFadingOut = true;
    trailFadeStep = 1.0f / static_cast<float> (std::max (1, samples));
}

void VantrelZE4417AudioProcessor::feedInput (float* samples, int n) const noexcept
{
    const float* gains = inputGains.get();
    for (int i = 0; i < n; ++i)
        samples[i] *= gains[i];
}

void VantrelZE4417AudioProcessor::mixTrails (float* out, const float* dry, int n) const noexcept
{
    // The dry signal at unity less what of it still goes through the models
    // (which play it at their dry level), the echoes at their trail level.
    const float* inputs = inputGains.get();
    const float* trails = trailGains.get();
    for (int i = 0; i < n; ++i)
        out[i] = trails[i] * out[i] + (1.0f - inputs[i]) * dry[i];
}

void VantrelZE4417AudioProcessor::noteTrailLevel (const float* left, const float* right, int n, bool stereoOut) noexcept
{
    float peak = peakOf (left, n);
    if (stereoOut)
        peak = std::max (peak, peakOf (right, n));

    trailQuietSamples = peak < quietLevel ? trailQuietSamples + n : 0;
    trailRingSamples += n;
}

void VantrelZE4417AudioProcessor::finishTrailChunk (bool backOn) noexcept
{
    if (backOn)
    {
        // The input is fully back: the pedal plays on as usual, echoes and all.
        if (trailInputGain >= 1.0f)
            trailing = false;
        return;
    }

    const auto rate = getSampleRate();
    const bool diedAway = trailQuietSamples >= static_cast<std::int64_t> (quietSeconds * rate);
    const bool fadedOut = trailsFadingOut && trailGain <= 0.0f;

    if (diedAway || fadedOut)
        stopTrails();
    else if (! trailsFadingOut && trailRingSamples >= static_cast<std::int64_t> (longestTrailSeconds * rate))
        fadeOutTrails (static_cast<int> (trailFadeOutSeconds * rate));
}

void VantrelZE4417AudioProcessor::stopTrails()
{
    // Off as usual: the input passes untouched and no model runs; the
    // models start afresh when the pedal comes back on.
    trailing = false;
    trailsFadingOut = false;
    isOn = false;
    onRampTarget = onRampValue = 0.0f;
    onRampCounter = rampLength;
    restartDryGain = 1.0f;
    if (echoRestartPending)
        finishEchoRestart();
}

} // namespace ze4417
