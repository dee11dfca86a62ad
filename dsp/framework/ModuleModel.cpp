/*
 * Runs a delay model's parameters, bypass fade and block processing around a chain and delay line
 * that are reached through hooks. setParameter() stores and converts a value, and applyParameter()
 * then starts the ramp or glide it needs; update() does this for the settings together.
 * processBlock() picks the mono or stereo path, which first follows the tempo and then acts on
 * fadeState: run the chain, mix it with a dry copy, or leave the block alone. prepare() belongs
 * after the sample rate and settings, because it derives the fade step and ends the glides.
 */
#include "dsp/framework/ModuleModel.h"

#include "dsp/framework/ModelConversions.h"
#include "dsp/framework/RampLengths.h"

#include <algorithm>
#include <cmath>

namespace ze4417
{

namespace
{
    // Read by parameter index, so the order must match the index constants.
    constexpr std::array<const char*, ModuleModel::numModelParameters> parameterNames {
        "Bypass", "PingpongOn", "DelaySyncOn", "Delay", "DelaySync", "Feedback", "StereoModOn",
        "RateSyncOn", "Rate", "RateSync", "Depth", "DryLevel", "WetLevel"
    };

    bool isModelParameter (int index)
    {
        return index >= 0 && index < ModuleModel::numModelParameters;
    }
} // namespace

ModuleModel::ModuleModel()
{
    name = "ModuleModel";
    // The base class reads parameters through this pointer, so it must refer to the same store
    // that setParameter() writes.
    values = valueStore.data();
    numParameters = numModelParameters;
}

//==============================================================================
void ModuleModel::setDefaultsAndRestart()
{
    // Goes through setParameter() so that the converted settings and volume targets follow the
    // stored values. No ramp starts here; that is left to update() or applyParameter().
    for (int i = 0; i < numModelParameters; ++i)
        setParameter (i, getDefaultParameterValue (i));

    reset();
    initialise();
}

void ModuleModel::setParameter (int index, float v)
{
    // An unknown index is ignored before it can reach the array.
    if (! isModelParameter (index))
        return;

    values[index] = v;

    // The short cases read as a table.
    // clang-format off
    switch (index)
    {
        // A value above 0 switches the effect on, whatever the parameter's name suggests; 0 leads
        // to the dry signal. The fade itself waits for applyParameter().
        case bypassParam:      engaged = v > 0.0f; break;
        case pingpongOnParam:  pingpongOn = v > 0.0f; break;
        case delaySyncOnParam: delaySyncOn = v > 0.0f; break;
        // In seconds: 0.5 gives 2.0 * 0.25 = 0.5 s.
        case delayParam:       delaySeconds = maxFreeDelayMs / 1000.0f * delayCurve (v); break;
        case delaySyncParam:   delaySync = v; break;
        case feedbackParam:    feedback = v; break;
        case stereoModOnParam: setStereoMod (v > 0.0f); break;
        case rateSyncOnParam:  rateSyncOn = v > 0.0f; break;
        case rateParam:        rateHz = maxRateHz * modCurve (v); break;
        case rateSyncParam:    rateSync = v; break;
        // clang-format on
        case depthParam:
            depthMs = maxDepthMs * modCurve (v);
            setLineDepth (depthMs);
            break;
        case dryLevelParam:
            // Unity gain lies at 0.5, since 2.0 * 0.5 = 1.0.
            dryLevel = maxLevelGain * v;
            dryVolume.setTarget (dryLevel);
            break;
        case wetLevelParam:
            wetLevel = maxLevelGain * v;
            wetVolume.setTarget (wetLevel);
            break;
        default: break;
    }
}

void ModuleModel::applyParameter (int index)
{
    switch (index)
    {
        case bypassParam: updateBypass(); break;
        case delaySyncOnParam:
        case delayParam:
        // Each of the three can change the resulting time, so they share one recomputation.
        case delaySyncParam: updateDelayTime(); break;
        case rateSyncOnParam:
        case rateParam:
        case rateSyncParam: updateRate(); break;
        case depthParam: startLineDepthRamp(); break;
        case dryLevelParam: dryVolume.startRamp(); break;
        case wetLevelParam: wetVolume.startRamp(); break;
        default: break; // pingpong, feedback and stereo modulation act at once
    }
}

const char* ModuleModel::getParameterName (int index) const
{
    return isModelParameter (index) ? parameterNames[(size_t) index] : "";
}

float ModuleModel::getParameter (int index) const
{
    // Unlike the base version, this one checks the index.
    return isModelParameter (index) ? values[index] : 0.0f;
}

//==============================================================================
float ModuleModel::computeDelayTimeMs() const
{
    if (delaySyncOn)
        return noteDelaySeconds (delaySync, tempo) * 1000.0f;

    // The free time is cut to whole milliseconds, 123.4 becoming 123. The synced time above keeps
    // its fraction: 1/8T at 120 bpm is 166.5 ms.
    return std::floor (delaySeconds * 1000.0f);
}

void ModuleModel::updateDelayTime()
{
    setLineDelay (computeDelayTimeMs());
    startLineDelayRamp();
}

void ModuleModel::updateRate()
{
    float rate = rateSyncOn ? noteRateHz (rateSync, tempo) : rateHz;

    // Below 0.01 Hz a cycle would outlast any performance; hold it there.
    if (rate < 0.01f)
        rate = 0.01f;

    modOscillator.setFrequency (rate);
    // Without this call the oscillator would keep its old target increment; the glide to the new
    // one begins at its next step.
    modOscillator.update();
}

void ModuleModel::updateBypass()
{
    // update() comes through here as well, so an unchanged switch must not start a new fade.
    if (engaged == engagedApplied)
        return;

    // A change in mid-fade carries on from the current wet and dry factors.
    fadeState = engaged ? FadingIn : FadingOut;
    engagedApplied = engaged;
}

void ModuleModel::setStereoMod (bool on)
{
    stereoModOn = on;

    if (getNumChannels() == 1)
    {
        monoNeedsStereo = on;

        // Counts changes only: switching on twice in a row on one channel raises the count once.
        if (monoNeedsStereo != stereoReported)
        {
            ++stereoNoticeCount;
            stereoReported = monoNeedsStereo;
        }
    }
    else
    {
        // So that the next call on one channel reports again.
        stereoReported = ! monoNeedsStereo;
    }
}

//==============================================================================
void ModuleModel::setSampleRate (float rate)
{
    // The bypass fade length is not derived here but in prepare(), which therefore has to follow a
    // rate change.
    FxBase::setSampleRate (rate);
    modOscillator.setSampleRate (rate);
    modSmoother.setSampleRate (rate);
    wetVolume.setSampleRate (rate);
    dryVolume.setSampleRate (rate);
}

void ModuleModel::prepare()
{
    // Matching the two flags first makes updateBypass(), called from update() below, do nothing,
    // so the model starts fully on or fully off without a fade.
    engagedApplied = engaged;
    fadeState = engaged ? Running : Bypassed;
    wetFade = engaged ? 1.0f : 0.0f;
    dryFade = engaged ? 0.0f : 1.0f;

    fadeLength = rampLengthForRate (sampleRate);
    // A length of 2048 gives 1/2048. Being a power of two, it adds up without rounding, so 2048
    // steps from 0 reach exactly 1.
    fadeStep = 1.0f / static_cast<float> (fadeLength);

    modSmoother.setCutoff (1.0f);
    configureBlocks();
    setStereoMod (stereoModOn);

    setLineDepth (depthMs);
    // These jump to their targets in update() only if they have been reset since their last ramp;
    // otherwise they glide.
    wetVolume.setTarget (wetLevel);
    dryVolume.setTarget (dryLevel);

    update();

    // Has to follow update(), which sets the target increment that the snap ends at.
    modOscillator.snapFrequency();
    jumpLineToTargets();
}

void ModuleModel::reset()
{
    modOscillator.reset();
    modSmoother.reset();
    feedbackLeft = 0.0;
    feedbackRight = 0.0;
}

void ModuleModel::initialise()
{
    modOscillator.initialise();
    modSmoother.initialise();
    // The volumes are reset here and not in reset(), so clearing the signal memory alone leaves
    // their gains as they are.
    wetVolume.reset();
    dryVolume.reset();
}

void ModuleModel::update()
{
    updateBypass();
    updateRate();
    modSmoother.update();
    updateDelayTime();
    updateLine();
    dryVolume.startRamp();
    wetVolume.startRamp();
}

void ModuleModel::setMaxBlockSize (int size)
{
    maxBlockSize = size;
    // Allocates, so it does not belong on the audio thread. A negative size gives empty buffers,
    // and hasDryCopy() treats any size of 0 or less as having none.
    dryBufferLeft.reset (new float[(size_t) std::max (size, 0)]());
    dryBufferRight.reset (new float[(size_t) std::max (size, 0)]());
}

//==============================================================================
void ModuleModel::refreshTempoSync()
{
    // lastTempo is not touched while nothing is synced, so a tempo change made meanwhile is picked
    // up by the first block after a sync is switched on.
    if (! (delaySyncOn || rateSyncOn))
        return;

    // NaN never equals itself, so an unknown tempo recomputes every block.
    if (tempo != lastTempo || std::isnan (tempo) || std::isnan (lastTempo))
    {
        lastTempo = tempo;
        // Both are recomputed even if only one is synced; the free one arrives at the same value
        // again.
        updateRate();
        updateDelayTime();
    }
}

// Moves the fade on by one sample. The call after the leading factor has reached 1 pins both
// factors and changes the state, so a full fade of 2048 steps ends on call 2049.
void ModuleModel::stepFade()
{
    if (fadeState == FadingIn)
    {
        if (wetFade < 1.0f)
        {
            wetFade += fadeStep;
            dryFade -= fadeStep;
        }
        else
        {
            wetFade = 1.0f;
            dryFade = 0.0f;
            fadeState = Running;
        }
    }
    else if (fadeState == FadingOut)
    {
        if (dryFade < 1.0f)
        {
            dryFade += fadeStep;
            wetFade -= fadeStep;
        }
        else
        {
            dryFade = 1.0f;
            wetFade = 0.0f;
            fadeState = Bypassed;
        }
    }
}

void ModuleModel::processStereo (float* left, float* right, int numSamples)
{
    refreshTempoSync();

    if (fadeState == Running)
    {
        processChainStereo (left, right, numSamples);
    }
    else if (fadeState == FadingIn || fadeState == FadingOut)
    {
        // The dry copy holds one prepared block: a longer block fades in
        // pieces of that size, so nothing here allocates.
        if (! hasDryCopy())
            return processStereo (left, right, numSamples);
        // With 512 prepared, 1200 samples run as 512, 512 and 176. If the fade ends in an early
        // piece, the later ones still mix correctly, because the factors then rest at exactly 0
        // and 1.
        for (int start = 0; start < numSamples; start += maxBlockSize)
            fadeStereo (left + start, right + start, std::min (maxBlockSize, numSamples - start));
    }
    // Bypassed: the block passes untouched and nothing runs.
}

void ModuleModel::fadeStereo (float* left, float* right, int numSamples)
{
    // The chain works in place, so the dry signal has to be saved before it runs.
    std::copy (left, left + numSamples, dryBufferLeft.get());
    std::copy (right, right + numSamples, dryBufferRight.get());

    processChainStereo (left, right, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = dryBufferLeft[(size_t) i] * dryFade + left[i] * wetFade;
        right[i] = dryBufferRight[(size_t) i] * dryFade + right[i] * wetFade;
        // Stepped after both channels are mixed, so left and right share the same factors.
        stepFade();
    }
}

void ModuleModel::processMono (float* samples, int numSamples)
{
    refreshTempoSync();

    if (fadeState == Running)
    {
        processChainMono (samples, numSamples);
    }
    else if (fadeState == FadingIn || fadeState == FadingOut)
    {
        // hasDryCopy() has already ended the fade when it returns false, so the second call runs
        // the chain or passes the block and cannot come back here.
        if (! hasDryCopy())
            return processMono (samples, numSamples);
        for (int start = 0; start < numSamples; start += maxBlockSize)
            fadeMono (samples + start, std::min (maxBlockSize, numSamples - start));
    }
}

void ModuleModel::fadeMono (float* samples, int numSamples)
{
    std::copy (samples, samples + numSamples, dryBufferLeft.get());

    processChainMono (samples, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        samples[i] = dryBufferLeft[(size_t) i] * dryFade + samples[i] * wetFade;
        stepFade();
    }
}

// Not a pure query: with no buffers prepared it also completes the fade.
bool ModuleModel::hasDryCopy()
{
    if (maxBlockSize > 0)
        return true;

    // Never prepared, so there is no dry copy to fade from: the fade ends
    // at once and the block runs as the state it was heading for.
    dryFade = fadeState == FadingIn ? 0.0f : 1.0f;
    wetFade = 1.0f - dryFade;
    // Written last, because the direction of the fade is read from it above.
    fadeState = fadeState == FadingIn ? Running : Bypassed;
    return false;
}

void ModuleModel::processBlock (float* left, float* right, int numSamples)
{
    // The input of a one-channel model is in left, but right must also have room for numSamples
    // because both paths write to it. A channel count other than 1 or 2 leaves both buffers
    // untouched.
    const int channels = getNumChannels();

    if (channels == 1)
    {
        if (stereoModOn)
        {
            // Stereo modulation makes the two sides differ: run both from the one input.
            std::copy (left, left + numSamples, right);
            processStereo (left, right, numSamples);
        }
        else
        {
            processMono (left, numSamples);
            // Also runs while bypassed, so the untouched input still reaches both sides.
            std::copy (left, left + numSamples, right);
        }
    }
    else if (channels == 2)
    {
        processStereo (left, right, numSamples);
    }
}

//==============================================================================
void ModuleModel::setNumChannels (int count) { numChannels = count; }
// A new channel count changes the path in processBlock() at once, but monoNeedsStereo is only
// looked at again by the next setStereoMod(), which prepare() calls.
int ModuleModel::getNumChannels() const { return numChannels; }
void ModuleModel::setNumOutputChannels (int count) { numOutputChannels = count; }
int ModuleModel::getNumOutputChannels() const { return numOutputChannels; }
bool ModuleModel::isSpecialModel() const { return false; }
void ModuleModel::setTagA (int tag) { tagA = tag; }
int ModuleModel::getTagA() const { return tagA; }
void ModuleModel::setTagB (int tag) { tagB = tag; }
int ModuleModel::getTagB() const { return tagB; }
bool ModuleModel::isMarked() const { return marked; }
void ModuleModel::mark() { marked = true; }
void ModuleModel::unmark() { marked = false; }

} // namespace ze4417
