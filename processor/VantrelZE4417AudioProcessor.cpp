#include "processor/VantrelZE4417AudioProcessor.h"

#include "dsp/framework/RampLengths.h"
#include "processor/HostParameter.h"
#include "processor/ParameterText.h"
#include "processor/PatchXml.h"

#if ZE4417_WITH_EDITOR
    #include "editor/VantrelZE4417AudioProcessorEditor.h"
#endif

#include <cmath>
#include <cstdint>
#include <limits>

namespace ze4417
{

namespace
{
    constexpr float silentRamp = 1.0e-15f;
    constexpr int timerTickMs = 10;

    double nowMs() noexcept
    {
        return juce::Time::getMillisecondCounterHiRes();
    }
} // namespace

VantrelZE4417AudioProcessor::VantrelZE4417AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < parameters::count; ++i)
        addParameter (new HostParameter (*this, i));

    resetPresetSlots();
    presetChanged = false;
    parametersChanged = false;
    channelChanged = false;

    // The delayed type switch is polled rather than started from
    // setParameter, which hosts may call from their audio thread.
    startTimer (timerTickMs);
}

VantrelZE4417AudioProcessor::~VantrelZE4417AudioProcessor()
{
    stopTimer();
}

void VantrelZE4417AudioProcessor::resetPresetSlots()
{
    activePreset = 0;
    for (auto& slot : presetSlots)
        slot.resetToInit();
    for (int i = 0; i < parameters::count; ++i)
        currentValues[(size_t) i].store (parameters::defaultValue (i), std::memory_order_relaxed);
}

PresetSlot& VantrelZE4417AudioProcessor::activeSlot() noexcept
{
    return presetSlots[(size_t) juce::jlimit (0, numPrograms - 1, activePreset.load (std::memory_order_relaxed))];
}

const PresetSlot& VantrelZE4417AudioProcessor::activeSlot() const noexcept
{
    return presetSlots[(size_t) juce::jlimit (0, numPrograms - 1, activePreset.load (std::memory_order_relaxed))];
}

//==============================================================================
const juce::String VantrelZE4417AudioProcessor::getParameterName (int index)
{
    return parameters::identifier (index);
}

float VantrelZE4417AudioProcessor::getParameter (int index)
{
    return parameters::isValidIndex (index) ? activeSlot().getActiveValue (index) : 0.0f;
}

float VantrelZE4417AudioProcessor::getCurrentValue (int index) const noexcept
{
    return parameters::isValidIndex (index) ? currentValues[(size_t) index].load (std::memory_order_relaxed) : 0.0f;
}

void VantrelZE4417AudioProcessor::setParameter (int index, float value)
{
    // A value that is not a number means nothing; it never reaches the state.
    if (! parameters::isValidIndex (index) || std::isnan (value))
        return;

    value = juce::jlimit (0.0f, 1.0f, value);

    // A switch is on or off: storing what it means keeps what the host reads
    // back equal to what a saved state restores ("true" comes back as 1).
    if (parameters::table()[(size_t) index].kind == parameters::Kind::toggle)
        value = value > 0.0f ? 1.0f : 0.0f;

    activeSlot().setActiveValue (index, value);
    currentValues[(size_t) index].store (value, std::memory_order_relaxed);
    parametersChanged = true;

    if (index == parameters::delayType)
    {
        // Offline, the 50 ms are counted in audio by processBlock, so a bounce
        // switches at the same sample however fast it runs.
        typeChangeCount.fetch_add (1, std::memory_order_release);
        if (! isNonRealtime())
            typeSwitchDue.store (nowMs() + typeSwitchDelayMs, std::memory_order_relaxed);
    }
}

float VantrelZE4417AudioProcessor::getParameterDefaultValue (int index)
{
    return parameters::defaultValue (index);
}

const juce::String VantrelZE4417AudioProcessor::getParameterText (int index)
{
    return parameters::displayText (index, getCurrentValue (index));
}

void VantrelZE4417AudioProcessor::setParameterNotifyingHost (int index, float value)
{
    if (! parameters::isValidIndex (index))
        return;

    // The parameter object runs setParameter and then tells the host and listeners.
    getParameters()[index]->setValueNotifyingHost (value);
}

//==============================================================================
void VantrelZE4417AudioProcessor::timerCallback()
{
    const double due = typeSwitchDue.load (std::memory_order_relaxed);
    if (due > 0.0 && nowMs() >= due)
    {
        double expected = due;
        if (typeSwitchDue.compare_exchange_strong (expected, 0.0))
            typeTimerFired();
    }
}

bool VantrelZE4417AudioProcessor::isTypeSwitchArmed() const noexcept
{
    return typeSwitchDue.load (std::memory_order_relaxed) > 0.0;
}

void VantrelZE4417AudioProcessor::typeTimerFired()
{
    typeSwitchDue.store (0.0, std::memory_order_relaxed);
    requestTypeSwitch();
}

void VantrelZE4417AudioProcessor::requestTypeSwitch() noexcept
{
    // The audio thread restarts and prepares the incoming model before it
    // runs it; a request for the type already selected cancels an older one.
    const int type = parameters::delayTypeIndex (getCurrentValue (parameters::delayType));
    pendingType.store (type != targetType.load() ? type : -1, std::memory_order_release);
}

void VantrelZE4417AudioProcessor::noteOfflineTypeChange() noexcept
{
    const int count = typeChangeCount.load (std::memory_order_acquire);
    if (count == typeChangesSeen)
        return;

    // Hosts deliver a change before the block it belongs to, so the 50 ms
    // run from this block's first sample.
    typeChangesSeen = count;
    offlineSwitchCountdown = juce::jmax (1, static_cast<int> (std::lround (typeSwitchDelayMs * 0.001 * getSampleRate())));
}

void VantrelZE4417AudioProcessor::leaveOfflineCounting() noexcept
{
    // In real time the wall-clock timer handles changes; one still being
    // counted when a bounce ends is due now.
    typeChangesSeen = typeChangeCount.load (std::memory_order_relaxed);
    if (offlineSwitchCountdown > 0)
    {
        offlineSwitchCountdown = -1;
        requestTypeSwitch();
    }
}

//==============================================================================
bool VantrelZE4417AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannels();
    const auto out = layouts.getMainOutputChannels();
    return (in == 1 || in == 2) && (out == 1 || out == 2);
}

void VantrelZE4417AudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A rate no audio interface runs at (zero, negative, not a number, or
    // one whose delay lines would not fit in memory) leaves the processor
    // unprepared, so the audio passes through untouched.
    if (! (sampleRate >= minimumSampleRate && sampleRate <= maximumSampleRate))
    {
        releaseResources();
        return;
    }

    const auto rate = static_cast<float> (sampleRate);
    rampLength = rampLengthForRate (rate);
    onRampCounter = rampLength;

    // Longer blocks than this are run in pieces, so a host's absurd maximum
    // costs no memory.
    bufferLength = juce::jlimit (minimumBufferLength, maximumBufferLength, maximumExpectedSamplesPerBlock);
    for (auto* buffer : { &dryLeft, &dryRight, &fadeLeft, &fadeRight })
        buffer->reset (new float[(size_t) bufferLength]());

    for (auto* model : models)
    {
        model->setSampleRate (rate);
        model->setMaxBlockSize (bufferLength);
    }

    prepareModels();
}

void VantrelZE4417AudioProcessor::prepareModels()
{
    onRampCounter = rampLength;
    onRampStep = 0.0f;
    isOn = getCurrentValue (parameters::onBypass) > 0.0f;
    onRampTarget = onRampValue = isOn ? 1.0f : 0.0f;

    const int type = parameters::delayTypeIndex (getCurrentValue (parameters::delayType));
    soundingType = type;
    targetType = type;
    pendingType = -1;
    typeChangesSeen = typeChangeCount.load();
    offlineSwitchCountdown = -1;
    typeSwitching = false;
    typeFadeGain = 1.0f;
    typeFadeStep = 0.0f;

    for (auto* model : models)
    {
        model->restart();
        model->setParameter (ModuleModel::bypassParam, 1.0f);
    }

    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            if (const auto bpm = position->getBpm())
            {
                hostTempo = static_cast<float> (*bpm);
                for (auto* model : models)
                    model->setTempo (hostTempo);
            }

    for (int index : parameters::pushOrder)
    {
        const float sent = parameters::valueSentToModels (index, getCurrentValue (index));
        for (auto* model : models)
            model->setParameter (parameters::table()[(size_t) index].modelIndex, sent);
        lastSent[(size_t) index] = sent;
    }

    for (auto* model : models)
        model->prepare();

    restartLedPeriod();
}

void VantrelZE4417AudioProcessor::releaseResources()
{
    for (auto* buffer : { &dryLeft, &dryRight, &fadeLeft, &fadeRight })
        buffer->reset();
    bufferLength = 0;
}

double VantrelZE4417AudioProcessor::getTailLengthSeconds() const
{
    return std::numeric_limits<double>::infinity();
}

juce::AudioProcessorEditor* VantrelZE4417AudioProcessor::createEditor()
{
#if ZE4417_WITH_EDITOR
    return new VantrelZE4417AudioProcessorEditor (*this);
#else
    return new juce::GenericAudioProcessorEditor (*this);
#endif
}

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

    hostBypassed = bypassedByHost;

    // A restored state starts as a freshly prepared processor would: at its
    // own settings, with no glide or fade from what played before.
    if (restartRequested.exchange (false, std::memory_order_acquire))
        prepareModels();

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

    const bool switchOn = getCurrentValue (parameters::onBypass) > 0.0f && ! hostBypassed;
    if (switchOn != isOn)
    {
        isOn = switchOn;
        if (isOn)
        {
            for (auto* model : models)
                model->reset();
            restartLedPeriod();
        }
    }

    if (! switchOn)
    {
        delayLedPhase = 0.0f;
        delayLedOn = false;
        if (onRampValue < silentRamp)
            return; // fully off: the input passes untouched, no model runs
    }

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

    readHostTempo();
    startPendingTypeSwitch();
    pushParameters();
    advanceDelayLed (n);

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
    applyOnRamp (left, right, n, stereoOut);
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
    auto* head = getPlayHead();
    if (head == nullptr)
        return;

    const auto position = head->getPosition();
    if (! position.hasValue())
        return;

    if (const auto bpm = position->getBpm())
    {
        const auto tempo = static_cast<float> (*bpm);
        if (tempo != hostTempo)
        {
            hostTempo = tempo;
            for (auto* model : models)
                model->setTempo (hostTempo);
            restartLedPeriod();
        }
    }
}

void VantrelZE4417AudioProcessor::startPendingTypeSwitch()
{
    const int type = pendingType.exchange (-1, std::memory_order_acquire);
    if (type < 0 || type == targetType.load())
        return;

    if (typeSwitching && type == soundingType)
    {
        // Back to the model still sounding: drop the one fading in rather
        // than restarting the model in use.
        targetType = soundingType;
        typeSwitching = false;
        typeFadeGain = 1.0f;
        typeFadeStep = 0.0f;
        restartLedPeriod();
        return;
    }

    targetType = type;
    typeFadeGain = 1.0f;
    typeFadeStep = -1.0f / static_cast<float> (rampLength);

    auto& incoming = *models[(size_t) type];
    incoming.restart();
    incoming.prepare();

    typeSwitching = true;
    restartLedPeriod();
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
            {
                for (auto* model : models)
                    model->reset();
                restartLedPeriod();
            }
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

void VantrelZE4417AudioProcessor::crossFadeTypes (float* left, float* right, int n, bool stereoOut)
{
    const int incomingType = targetType.load (std::memory_order_relaxed);
    auto& incoming = *models[(size_t) incomingType];

    if (stereoOut)
        incoming.processStereo (fadeLeft.get(), fadeRight.get(), n);
    else
        incoming.processMono (fadeLeft.get(), n);

    for (int i = 0; i < n; ++i)
    {
        if (typeFadeGain > silentRamp)
        {
            typeFadeGain += typeFadeStep;
            if (typeFadeGain <= silentRamp)
            {
                typeFadeGain = 0.0f;
                typeSwitching = false;
                soundingType = incomingType;
            }
        }

        const float gain = typeFadeGain;
        left[i] = (1.0f - gain) * fadeLeft[(size_t) i] + gain * left[i];
        if (stereoOut)
            right[i] = (1.0f - gain) * fadeRight[(size_t) i] + gain * right[i];
    }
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

//==============================================================================
// Programs and state

void VantrelZE4417AudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    activePreset = index;
    const auto& slot = activeSlot();

    for (int k = 0; k < parameters::count; ++k)
    {
        const float value = slot.getActiveValue (k);
        setParameter (k, value);
        sendParamChangeMessageToListeners (k, getCurrentValue (k));
    }

    parametersChanged = true;
    channelChanged = true;
    presetChanged = true;
}

const juce::String VantrelZE4417AudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};

    const auto& slot = presetSlots[(size_t) index];
    const auto path = slot.presetPath[(size_t) slot.getActiveChannel()];
    // The file name without its extension, whichever separator the path
    // uses (paths in state are written with '\\' on every platform).
    return path.fromLastOccurrenceOf ("/", false, false)
        .fromLastOccurrenceOf ("\\", false, false)
        .upToLastOccurrenceOf (".", false, false);
}

void VantrelZE4417AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = createPatchXml (false))
        copyXmlToBinary (*xml, destData);
}

void VantrelZE4417AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (loadPatchXml (patch::xmlFromHostBlob (data, sizeInBytes), false) == stateLoaded)
        restartRequested.store (true, std::memory_order_release);
}

void VantrelZE4417AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = createProgramXml())
        copyXmlToBinary (*xml, destData);
}

void VantrelZE4417AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = patch::xmlFromHostBlob (data, sizeInBytes))
        if (loadProgramXml (std::move (xml)))
            restartRequested.store (true, std::memory_order_release);
}

namespace
{
    void addChannelElement (juce::XmlElement& parent, const PresetSlot& slot, int channel)
    {
        auto* element = parent.createNewChildElement ("Channel");
        element->setAttribute ("channel", channel);
        element->setAttribute ("presetPath", slot.presetPath[(size_t) channel]);
        for (int i = 0; i < parameters::count; ++i)
            element->addChildElement (patch::createValueElement (i, slot.getValue (channel, i)));
    }
} // namespace

std::unique_ptr<juce::XmlElement> VantrelZE4417AudioProcessor::createPatchXml (bool presetOnly) const
{
    juce::XmlElement* properties = nullptr;

    if (presetOnly)
    {
        auto root = patch::createSkeleton (nullptr, {}, properties);
        const auto& slot = activeSlot();
        for (int i = 0; i < parameters::count; ++i)
            properties->addChildElement (patch::createValueElement (i, slot.getActiveValue (i)));
        return root;
    }

    auto root = patch::createSkeleton ("activePreset", juce::String (activePreset.load()), properties);
    for (int s = 0; s < numPrograms; ++s)
    {
        const auto& slot = presetSlots[(size_t) s];
        auto* preset = properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", s);
        preset->setAttribute ("activeChannel", slot.getActiveChannel());
        for (int c = 0; c < PresetSlot::numChannels; ++c)
            addChannelElement (*preset, slot, c);
    }
    return root;
}

std::unique_ptr<juce::XmlElement> VantrelZE4417AudioProcessor::createProgramXml() const
{
    const auto& slot = activeSlot();
    juce::XmlElement* properties = nullptr;
    auto root = patch::createSkeleton ("activeChannel", juce::String (slot.getActiveChannel()), properties);
    for (int c = 0; c < PresetSlot::numChannels; ++c)
        addChannelElement (*properties, slot, c);
    return root;
}

void VantrelZE4417AudioProcessor::readChannelValues (const juce::XmlElement* first, int slot, int channel)
{
    if (slot < 0 || slot >= numPrograms)
        return;

    for (auto* element = first; element != nullptr; element = element->getNextElement())
        if (const auto decoded = patch::decodeValue (*element))
            presetSlots[(size_t) slot].setValue (channel, decoded->index, decoded->value);
}

void VantrelZE4417AudioProcessor::applyPresetValues (const juce::XmlElement* first)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
        if (const auto decoded = patch::decodeValue (*element))
            setParameterNotifyingHost (decoded->index, decoded->value);
}

PatchLoadResult VantrelZE4417AudioProcessor::loadPatchXml (std::unique_ptr<juce::XmlElement> xml, bool presetOnly)
{
    if (xml == nullptr)
        return notAPatch;

    if (presetOnly)
    {
        if (! patch::isPatchRoot (xml.get()))
            return notAPatch;

        const juce::XmlElement* properties = nullptr;
        for (auto* child : xml->getChildIterator())
            if (patch::isProperties (*child))
            {
                properties = child;
                break;
            }

        if (properties == nullptr)
            return notAPatch;
        if (patch::attributeAt (*properties, 0) != patch::deviceProductId)
            return wrongDevice;

        applyPresetValues (properties->getFirstChildElement());
        return patch::attributeAt (*properties, 2).getFloatValue() > 1.0f ? newerVersion : presetLoaded;
    }

    if (! patch::isPatchRoot (xml.get()))
        return stateLoaded;

    int candidateSlot = 0, candidateChannel = 0;

    for (auto* properties : xml->getChildIterator())
    {
        if (! patch::isProperties (*properties))
            continue;

        const int activeInDocument = patch::leadingInteger (patch::attributeAt (*properties, 3));
        int i = 0;

        // Slots and channels beyond the twelve programs and two channels have no room: ignored.
        for (auto* preset = properties->getFirstChildElement(); preset != nullptr && i < numPrograms;
             preset = preset->getNextElement(), ++i)
        {
            auto& slot = presetSlots[(size_t) i];
            const int channelInDocument = patch::leadingInteger (patch::attributeAt (*preset, 1));
            slot.setActiveChannel (channelInDocument);

            int j = 0;
            for (auto* channel = preset->getFirstChildElement(); channel != nullptr && j < PresetSlot::numChannels;
                 channel = channel->getNextElement(), ++j)
            {
                slot.presetPath[(size_t) j] = patch::withoutControlCharacters (patch::attributeAt (*channel, 1));
                if (i == activeInDocument && j == channelInDocument)
                {
                    candidateSlot = i;
                    candidateChannel = j;
                }
                readChannelValues (channel->getFirstChildElement(), i, j);
            }
        }
    }

    activePreset = candidateSlot;
    presetSlots[(size_t) candidateSlot].setActiveChannel (candidateChannel);
    setCurrentProgram (candidateSlot);
    return stateLoaded;
}

bool VantrelZE4417AudioProcessor::loadProgramXml (std::unique_ptr<juce::XmlElement> xml)
{
    if (! patch::isPatchRoot (xml.get()))
        return false;

    auto& slot = activeSlot();
    const int slotIndex = activePreset.load();
    int j = 0;

    for (auto* properties : xml->getChildIterator())
    {
        if (! patch::isProperties (*properties))
            continue;

        slot.setActiveChannel (patch::leadingInteger (patch::attributeAt (*properties, 3)));

        for (auto* channel = properties->getFirstChildElement(); channel != nullptr && j < PresetSlot::numChannels;
             channel = channel->getNextElement(), ++j)
        {
            slot.presetPath[(size_t) j] = patch::withoutControlCharacters (patch::attributeAt (*channel, 1));
            readChannelValues (channel->getFirstChildElement(), slotIndex, j);
        }
    }

    setCurrentProgram (slotIndex);
    return true;
}

bool VantrelZE4417AudioProcessor::differsFromPreset (std::unique_ptr<juce::XmlElement> xml)
{
    if (! patch::isPatchRoot (xml.get()))
        return false;

    for (auto* properties : xml->getChildIterator())
    {
        if (! patch::isProperties (*properties))
            continue;

        for (auto* element : properties->getChildIterator())
        {
            const auto decoded = patch::decodeValueForComparison (*element);
            if (! decoded)
                continue;

            float current = getParameter (decoded->index);
            if (parameters::table()[(size_t) decoded->index].kind == parameters::Kind::toggle)
                current = current > 0.0f ? 1.0f : 0.0f;

            if (std::abs (current - decoded->value) >= 1.0e-5f)
                return true;
        }
    }
    return false;
}

//==============================================================================
// Editor accessors

juce::String VantrelZE4417AudioProcessor::getCurrentPresetPath() const
{
    const auto& slot = activeSlot();
    return slot.presetPath[(size_t) slot.getActiveChannel()];
}

juce::String VantrelZE4417AudioProcessor::getPresetPath (int channel) const
{
    return channel >= 0 && channel < PresetSlot::numChannels ? activeSlot().presetPath[(size_t) channel] : juce::String();
}

void VantrelZE4417AudioProcessor::setCurrentPresetPath (const juce::String& path)
{
    auto& slot = activeSlot();
    slot.presetPath[(size_t) slot.getActiveChannel()] = path;
}

void VantrelZE4417AudioProcessor::copyChannel (int from, int to)
{
    activeSlot().copyRow (from, to);
}

int VantrelZE4417AudioProcessor::getActiveChannel() const
{
    return activeSlot().getActiveChannel();
}

void VantrelZE4417AudioProcessor::setActiveChannel (int channel)
{
    activeSlot().setActiveChannel (channel);
    for (int k = 0; k < parameters::count; ++k)
        setParameterNotifyingHost (k, getParameter (k));
}

} // namespace ze4417

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ze4417::VantrelZE4417AudioProcessor();
}
