#include "processor/VantrelZE4417AudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <limits>

// The audio callback: the input made safe, the sounding model run, the
// parameters handed to the models, the delay LED and the footswitch's ramp.

namespace ze4417
{

//==============================================================================
void VantrelZE4417AudioProcessor::restartLedPeriod() noexcept
{
    delayLedPhase = 0.0f;
    delayLedOn = true;
}

void VantrelZE4417AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, false);
}

void VantrelZE4417AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The host's own bypass (the VST3 bypass parameter, the LV2 enabled
    // port) acts as the footswitch does: a ramp to the untouched input, and
    // fresh echoes when it comes back, never a cut or stale echoes.
    process (buffer, true);
}

void VantrelZE4417AudioProcessor::process (juce::AudioBuffer<float>& buffer, bool bypassedByHost)
{
    juce::ScopedNoDenormals noDenormals;

    const int numIn = getTotalNumInputChannels();
    const int numOut = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();
    const bool stereoIn = numIn > 1;
    const bool stereoOut = numOut > 1;

    if (buffer.getNumChannels() < 1 || numSamples <= 0)
        return;

    if (numIn == 1 && stereoOut && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    // Unprepared: pass the input through untouched.
    if (bufferLength == 0)
        return;

    takeTaps();
    samplesPlayed += numSamples;

    // The footswitch is read once per block, so the pieces of a long block
    // all follow the same position.
    switchedOn = getCurrentValue (parameters::onBypass) > 0.0f && ! bypassedByHost;

    // A restored state starts as a freshly prepared processor would: at its
    // own settings, with no glide from what played before; echoes that were
    // sounding ramp away first rather than stopping dead.
    if (restartRequested.exchange (false, std::memory_order_acquire))
        restartEchoes (true);

    float* left = buffer.getWritePointer (0);
    float* right = (stereoIn || stereoOut) && buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;

    const bool offline = isNonRealtime();
    if (offline)
        noteOfflineTypeChange();
    else
        leaveOfflineCounting();

    // Blocks longer than the scratch buffers are run in pieces; offline, a
    // block is also split where a delayed type switch falls due, so it starts
    // at the same sample whatever the block size.
    for (int start = 0; start < numSamples;)
    {
        int n = juce::jmin (bufferLength, numSamples - start);
        if (offline && offlineSwitchCountdown > 0)
            n = juce::jmin (n, offlineSwitchCountdown);

        processChunk (left + start, right != nullptr ? right + start : nullptr, n, stereoIn, stereoOut && right != nullptr);
        start += n;

        if (offline && offlineSwitchCountdown > 0 && (offlineSwitchCountdown -= n) == 0)
        {
            offlineSwitchCountdown = -1;
            requestTypeSwitch();
        }
    }
}

void VantrelZE4417AudioProcessor::processChunk (float* left, float* right, int n, bool stereoIn, bool stereoOut)
{
    // process() never passes an empty chunk; saying so spares the compiler
    // from imagining a negative length for the copies below.
    if (n <= 0)
        return;

    // While the echoes wait to start afresh, the pedal ramps as if off.
    const bool engaged = switchedOn && ! echoRestartPending;

    // Switched off with trails on, the echoes ring out rather than ramp away.
    if (trailing || (isOn && ! switchedOn && ! echoRestartPending && trailsWanted()))
    {
        ringTrails (left, right, n, stereoIn, stereoOut);
        return;
    }

    if (engaged != isOn)
    {
        isOn = engaged;
        if (isOn)
        {
            for (auto* model : models)
                model->reset();
            echoesSounded = false;
            restartLedPeriod();
        }
    }

    if (! engaged)
    {
        delayLedPhase = 0.0f;
        delayLedOn = false;
        if (onRampValue < silentRamp)
        {
            // At the bottom of a restart's ramp the pedal stays on: this
            // chunk is its dry input, and the fresh echoes ramp in next.
            const bool restarting = echoRestartPending && switchedOn;
            if (echoRestartPending)
                finishEchoRestart();
            if (! restarting)
                return; // fully off: the input passes untouched, no model runs
        }
    }

    takeInput (left, right, n, stereoIn, stereoOut);
    advanceDelayLed (n);
    runSoundingModels (left, right, n, stereoOut);
    applyOnRamp (left, right, n, stereoOut);
    echoesSounded = echoesSounded || onRampValue >= silentRamp;
    if (isOn && onRampCounter >= rampLength && ! echoRestartPending)
        restartDryGain = 1.0f; // back up: the restart is over
}

void VantrelZE4417AudioProcessor::takeInput (float* left, float* right, int n, bool stereoIn, bool stereoOut)
{
    // Never given an empty chunk; saying so spares the compiler from
    // imagining a negative length for the copies below.
    if (n <= 0)
        return;

    // A sample that is not a number, or infinite, would stay in the delay
    // lines and filters for good: it enters as silence instead. Finite
    // samples are held within +60 dBFS: a burst of 1e30 from a broken
    // upstream plug-in otherwise leaves residues in the filters with poles
    // below 1 Hz that the compander lifts back above the clipper for many
    // seconds after the input has stopped.
    sanitiseInput (left, n);
    if (right != nullptr)
        sanitiseInput (right, n);

    std::copy (left, left + n, dryLeft.get());
    if (right != nullptr && (stereoIn || stereoOut))
        std::copy (right, right + n, dryRight.get());
    levelDryForRestart (n, right != nullptr && (stereoIn || stereoOut));

    readHostTempo();
    startPendingTypeSwitch();
    pushParameters();
}

void VantrelZE4417AudioProcessor::runSoundingModels (float* left, float* right, int n, bool stereoOut)
{
    if (n <= 0)
        return;

    if (typeSwitching)
    {
        std::copy (left, left + n, fadeLeft.get());
        if (stereoOut)
            std::copy (right, right + n, fadeRight.get());
    }

    if (stereoOut)
        models[(size_t) soundingType]->processStereo (left, right, n);
    else
        models[(size_t) soundingType]->processMono (left, n);

    if (typeSwitching)
        crossFadeTypes (left, right, n, stereoOut);

    recoverFromNonFiniteOutput (left, right, n, stereoOut);
}

void VantrelZE4417AudioProcessor::levelDryForRestart (int n, bool stereo) noexcept
{
    // Switched off, the ramp heads for the untouched input.
    if (! switchedOn)
        restartDryGain = 1.0f;
    if (restartDryGain == 1.0f)
        return;
    for (int i = 0; i < n; ++i)
        dryLeft[(size_t) i] *= restartDryGain;
    if (stereo)
        for (int i = 0; i < n; ++i)
            dryRight[(size_t) i] *= restartDryGain;
}

void VantrelZE4417AudioProcessor::restartEchoes (bool prepare)
{
    if (! echoesSounded || onRampValue < silentRamp)
    {
        // Nothing sounds that could stop dead: start afresh at once.
        if (prepare)
            prepareModels();
        else
            for (auto* model : models)
                model->reset();
        echoesSounded = false;
        restartLedPeriod();
        return;
    }

    // The ramp runs between the pedal's output and its dry signal as it
    // plays it, at the dry level: a pedal used wet only (on a send) goes
    // quiet for a moment rather than letting its input through.
    if (! echoRestartPending)
        restartDryGain = models[(size_t) soundingType]->getDryLevel();
    echoRestartPending = true;
    prepareAtRestart = prepareAtRestart || prepare;
}

void VantrelZE4417AudioProcessor::finishEchoRestart()
{
    echoRestartPending = false;
    if (prepareAtRestart)
    {
        prepareAtRestart = false;
        const float dryGain = restartDryGain;
        prepareModels();
        restartDryGain = dryGain;
        // Prepared at the dry input: ramp up from there, as when switched on.
        isOn = false;
        onRampTarget = onRampValue = 0.0f;
    }
}

namespace
{
    /** How many samples are not finite or lie beyond the ceiling. The loop
        has no branch, so the compiler runs it four samples at a time: a
        block needs the per-sample repair only when this is not 0. */
    int countOutside (const float* samples, int n, float ceiling) noexcept
    {
        int outside = 0;
        for (int i = 0; i < n; ++i)
            outside += ! (std::abs (samples[i]) <= ceiling); // NaN compares false
        return outside;
    }
} // namespace

void VantrelZE4417AudioProcessor::sanitiseInput (float* samples, int n) noexcept
{
    if (countOutside (samples, n, inputCeiling) == 0)
        return;

    for (int i = 0; i < n; ++i)
    {
        const float x = samples[i];
        if (! std::isfinite (x))
            samples[i] = 0.0f;
        else if (std::abs (x) > inputCeiling)
            samples[i] = x > 0.0f ? inputCeiling : -inputCeiling;
    }
}

bool VantrelZE4417AudioProcessor::replaceNonFinite (float* samples, int n) noexcept
{
    if (countOutside (samples, n, std::numeric_limits<float>::max()) == 0)
        return false;

    bool replaced = false;
    for (int i = 0; i < n; ++i)
        if (! std::isfinite (samples[i]))
        {
            samples[i] = 0.0f;
            replaced = true;
        }
    return replaced;
}

void VantrelZE4417AudioProcessor::recoverFromNonFiniteOutput (float* left, float* right, int n, bool stereoOut)
{
    // Finite input can still overflow inside a model (a burst far beyond
    // full scale through its gains): such a model restarts its echoes
    // rather than ringing with garbage, so the fault costs only this block.
    bool faulty = replaceNonFinite (left, n);
    if (stereoOut)
        faulty = replaceNonFinite (right, n) || faulty;

    if (faulty)
        for (auto* model : models)
            model->reset();
}

void VantrelZE4417AudioProcessor::readHostTempo()
{
    const float tempo = tempoToPlay();
    if (tempo != hostTempo)
    {
        hostTempo = tempo;
        for (auto* model : models)
            model->setTempo (hostTempo);
        restartLedPeriod();
    }
}

void VantrelZE4417AudioProcessor::pushParameters()
{
    auto& target = *models[(size_t) targetType.load (std::memory_order_relaxed)];

    for (int index : parameters::pushOrder)
    {
        const int modelIndex = parameters::table()[(size_t) index].modelIndex;
        const float sent = parameters::valueSentToModels (index, getCurrentValue (index));

        for (auto* model : models)
            model->setParameter (modelIndex, sent);

        if (sent != lastSent[(size_t) index])
        {
            target.applyParameter (modelIndex);
            lastSent[(size_t) index] = sent;

            // Rerouting the loop or changing the time base starts the echoes afresh.
            if (index == parameters::pingpongOn || index == parameters::delaySyncOn)
                restartEchoes (false);
        }
    }
}

void VantrelZE4417AudioProcessor::advanceDelayLed (int numSamples)
{
    const auto rate = static_cast<float> (getSampleRate());
    const float period = models[(size_t) targetType.load (std::memory_order_relaxed)]->getTargetDelayMs() * 0.001f * rate;
    const bool blinking = period > 0.05f * rate;

    if (advanceDelayLedAtOnce (period, blinking, numSamples))
        return;

    bool lit = delayLedOn.load (std::memory_order_relaxed);

    for (int i = 0; i < numSamples; ++i)
    {
        lit = ! blinking || 0.5f * period > delayLedPhase;
        delayLedPhase += 1.0f;
        if (delayLedPhase > period)
            delayLedPhase = 0.0f;
    }

    delayLedOn = lit;
}

bool VantrelZE4417AudioProcessor::advanceDelayLedAtOnce (float period, bool blinking, int numSamples) noexcept
{
    // The phase only ever restarts at 0 and counts up by 1, so it holds a
    // whole number of samples, exact in a float below 2^23, and runs through
    // 0, 1, ..., M (the largest whole number not above the period; 0 for a
    // period below 1) and back to 0: where the per-sample count would end is
    // a remainder. Anything unusual (no rate, a huge phase) takes the loop.
    constexpr float exactLimit = 8388608.0f;
    const float phase = delayLedPhase;

    if (numSamples <= 0 || ! (period < exactLimit) || ! (phase >= 0.0f && phase < exactLimit))
        return false;

    const auto start = static_cast<std::int64_t> (phase);
    if (static_cast<float> (start) != phase)
        return false;

    const std::int64_t top = period >= 1.0f ? static_cast<std::int64_t> (period) : 0;
    const std::int64_t cycle = top + 1;

    // The phase before the step of sample j, for j = 0 ... numSamples: past
    // the top (the period shrank) the first step restarts the count.
    const auto phaseBefore = [&] (std::int64_t j) {
        if (start <= top)
            return (start + j) % cycle;
        return j == 0 ? start : (j - 1) % cycle;
    };

    const auto lastPhase = static_cast<float> (phaseBefore (numSamples - 1));
    delayLedOn = ! blinking || 0.5f * period > lastPhase;
    delayLedPhase = static_cast<float> (phaseBefore (numSamples));
    return true;
}

void VantrelZE4417AudioProcessor::applyOnRamp (float* left, float* right, int n, bool stereoOut)
{
    const float target = isOn ? 1.0f : 0.0f;
    if (target != onRampTarget)
    {
        onRampTarget = target;
        onRampCounter = 0;
        onRampStep = (target - onRampValue) / static_cast<float> (rampLength);
    }

    if (onRampCounter >= rampLength)
    {
        // No ramp running: the same mix with a constant weight, in loops
        // without branches that the compiler runs several samples at a time.
        mixConstant (left, dryLeft.get(), n, onRampValue);
        if (stereoOut)
            mixConstant (right, dryRight.get(), n, onRampValue);
        return;
    }

    for (int i = 0; i < n; ++i)
    {
        if (onRampCounter < rampLength)
        {
            ++onRampCounter;
            onRampValue = juce::jlimit (0.0f, 1.0f, onRampValue + onRampStep);
            if (onRampValue < silentRamp)
                onRampValue = 0.0f;
        }

        const float r = onRampValue;
        left[i] = (1.0f - r) * dryLeft[(size_t) i] + r * left[i];
        if (stereoOut)
            right[i] = (1.0f - r) * dryRight[(size_t) i] + r * right[i];
    }
}

void VantrelZE4417AudioProcessor::mixConstant (float* out, const float* dry, int n, float r) noexcept
{
    const float d = 1.0f - r;
    for (int i = 0; i < n; ++i)
        out[i] = d * dry[i] + r * out[i];
}

} // namespace ze4417
