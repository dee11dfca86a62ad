#include "processor/VantrelZE4417AudioProcessor.h"

#include "dsp/framework/RampLengths.h"
#include "processor/HostParameter.h"
#include "processor/ParameterText.h"
#include "processor/PresetFiles.h"

#include <cmath>
#include <limits>

// Construction, the host's parameters and queries, and preparation. The
// audio callback is in VantrelZE4417AudioProcessorEngine.cpp, the delayed
// type switch in VantrelZE4417AudioProcessorTypeSwitch.cpp, programs and
// state in VantrelZE4417AudioProcessorState.cpp, and what the editor reads
// and asks for in VantrelZE4417AudioProcessorEditorAccess.cpp.

namespace ze4417
{

namespace
{
    constexpr int timerTickMs = 10;
} // namespace

VantrelZE4417AudioProcessor::VantrelZE4417AudioProcessor (EditorFactory editorFactory)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , makeEditor (editorFactory)
{
    for (int i = 0; i < parameters::count; ++i)
        addParameter (new HostParameter (*this, i));

    resetPresetSlots();
    setClock (nullptr);

    // A system-wide install's factory presets join the user's, so that the
    // preset menu and the programs' preset names find them.
    presets::adoptSharedFactoryPresets();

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
    // The pedal's own settings belong to no program: their one value is the current one.
    if (parameters::isPatchParameter (index))
        return activeSlot().getActiveValue (index);
    return getCurrentValue (index);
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

    // A switch is on or off and a step is one of its steps: storing what the
    // value means keeps what the host reads back equal to what sounds and to
    // what a saved state restores.
    value = parameters::heldValue (index, value);
    notePress (index, value);

    currentValues[(size_t) index].store (value, std::memory_order_relaxed);

    // The pedal's own settings are no part of the preset: they leave its name unmarked.
    if (! parameters::isPatchParameter (index))
        return;

    activeSlot().setActiveValue (index, value);
    requestEditorRefresh (EditorRefresh::controls);

    if (index == parameters::delayType)
    {
        // Offline, the 50 ms are counted in audio by processBlock, so a bounce
        // switches at the same sample however fast it runs.
        typeChangeCount.fetch_add (1, std::memory_order_release);
        if (! isNonRealtime())
            typeSwitchDue.store (clock() + typeSwitchDelayMs, std::memory_order_relaxed);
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

    // The parameter object runs setParameter and then tells the host and
    // listeners the value it is given: the held one, so a host records the
    // step that sounds rather than a knob's position between two steps.
    if (! std::isnan (value))
        value = parameters::heldValue (index, value);
    getParameters()[index]->setValueNotifyingHost (value);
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
    for (auto* buffer : { &dryLeft, &dryRight, &fadeLeft, &fadeRight, &inputGains, &trailGains })
        buffer->reset (new float[(size_t) bufferLength]());
    buildTypeFadeGains();

    lineLender.configureModels();
    for (auto* model : models)
    {
        model->setSampleRate (rate);
        model->setMaxBlockSize (bufferLength);
    }
    lineLender.allocate();
    tapTempo.setSampleRate (sampleRate);
    numTimedTaps = 0;
    timedTapValueKnown = false;

    prepareModels();
}

void VantrelZE4417AudioProcessor::prepareModels()
{
    onRampCounter = rampLength;
    onRampStep = 0.0f;
    echoRestartPending = false;
    prepareAtRestart = false;
    restartDryGain = 1.0f;
    echoesSounded = false;
    trailing = false;
    trailsFadingOut = false;
    isOn = getCurrentValue (parameters::onBypass) > 0.0f;
    onRampTarget = onRampValue = isOn ? 1.0f : 0.0f;

    const int type = parameters::delayTypeIndex (getCurrentValue (parameters::delayType));
    soundingType = type;
    targetType = type;
    pendingType = -1;
    typeChangesSeen = typeChangeCount.load();
    offlineSwitchCountdown = -1;
    typeSwitching = false;
    typeFadePosition = 0;
    lineLender.lendTo (type, -1);

    for (auto* model : models)
    {
        model->restart();
        model->setParameter (ModuleModel::bypassParam, 1.0f);
    }

    hostTempo = tempoToPlay();
    for (auto* model : models)
        model->setTempo (hostTempo);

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
    for (auto* buffer : { &dryLeft, &dryRight, &fadeLeft, &fadeRight, &inputGains, &trailGains })
        buffer->reset();
    bufferLength = 0;
}

double VantrelZE4417AudioProcessor::getTailLengthSeconds() const
{
    return std::numeric_limits<double>::infinity();
}

juce::AudioProcessorEditor* VantrelZE4417AudioProcessor::createEditor()
{
    if (makeEditor != nullptr)
        return makeEditor (*this);
    return new juce::GenericAudioProcessorEditor (*this);
}

} // namespace ze4417
