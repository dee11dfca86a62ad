#pragma once

#include "dsp/models/BackTalkReverseDelay.h"
#include "dsp/models/BossDD3.h"
#include "dsp/models/DeepBlueDelay.h"
#include "dsp/models/EHXMemoryMan.h"
#include "dsp/models/TapeDelay.h"
#include "processor/DelayLineLender.h"
#include "processor/ParameterTable.h"
#include "processor/PatchLoadResult.h"
#include "processor/PresetSlot.h"
#include "processor/TapTempo.h"
#include "processor/TimedParameterChanges.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ze4417
{

/** The plug-in's audio processor and the only owner of the five delay
    models. It keeps twelve programs of two parameter sets each, runs the
    model the delay type selects, cross-fades to a newly selected model, and
    ramps to the untouched input when switched off.

    Threads: the host's audio thread runs processBlock; the message thread
    constructs, prepares, runs the timer, the editor and all state code; host
    automation may call setParameter from any thread. Nothing here locks:
    values shared between threads are atomics, and a model switch is handed
    to the audio thread, which restarts and prepares the incoming model
    itself so no two threads ever touch one model.

    Its sources are split by concern: construction, parameters and
    preparation (VantrelZE4417AudioProcessor.cpp), the audio callback
    (…Engine.cpp), the delayed type switch (…TypeSwitch.cpp), programs and
    state (…State.cpp) and what the editor reads and asks for
    (…EditorAccess.cpp). */
class VantrelZE4417AudioProcessor final : public juce::AudioProcessor,
                                          public TimedParameterChanges,
                                          private juce::Timer
{
public:
    static constexpr int numPrograms = 12;
    static constexpr int minimumBufferLength = 16384;
    static constexpr int maximumBufferLength = 1 << 16;
    /** The rates the processor runs at; at any other it passes audio through. */
    static constexpr double minimumSampleRate = 8000.0;
    static constexpr double maximumSampleRate = 768000.0;
    /** +60 dBFS: the largest input sample the models are given. */
    static constexpr float inputCeiling = 1000.0f;
    /** A delay type change takes effect this long after the last change. */
    static constexpr double typeSwitchDelayMs = 50.0;
    /** Trails have died away once the echoes stay below −90 dBFS this long:
        longer than the longest delay, so the gap before a repeat never ends them. */
    static constexpr float quietLevel = 3.1622776e-5f;
    static constexpr double quietSeconds = 4.0;
    /** Trails that still ring this long after the switch (the feedback near
        its top keeps them going) fade out over trailFadeOutSeconds: switched
        off, the pedal never runs on for good. */
    static constexpr double longestTrailSeconds = 30.0;
    static constexpr double trailFadeOutSeconds = 3.0;
    /** The tempo synced times play at when no host gives one. */
    static constexpr float defaultTempo = 120.0f;
    /** Taps with the delay synced set a tempo in this range (a quarter note
        of 2 s to 200 ms); others change nothing. */
    static constexpr double slowestTappedBpm = 30.0;
    static constexpr double fastestTappedBpm = 300.0;

    /** Makes the editor hosts open. The processor knows no editor of its
        own: the plug-in hands it the pedal's, and without one hosts get the
        framework's generic editor (the renderer and the tests need none). */
    using EditorFactory = juce::AudioProcessorEditor* (*) (VantrelZE4417AudioProcessor&);

    explicit VantrelZE4417AudioProcessor (EditorFactory editorFactory = nullptr);
    ~VantrelZE4417AudioProcessor() override;

    // Host parameters, by index -------------------------------------------------
    int getNumParameters() override { return parameters::count; }
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    /** Clamps to [0, 1], stores in the active row and the current values, and
        flags the change; a delay type change arms the 50 ms switch. */
    void setParameter (int index, float value) override;
    float getParameterDefaultValue (int index) override;
    const juce::String getParameterText (int index) override;
    /** setParameter, then tells the host and the listeners. */
    void setParameterNotifyingHost (int index, float value);

    /** The value the audio callback reads now. */
    float getCurrentValue (int index) const noexcept;

    // Playback ---------------------------------------------------------------
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The processor's timer tick: fires the delayed type switch when due,
        and tells the host of a delay time set by tapping. */
    void timerCallback() override;
    /** The delayed type switch itself: hands a new type to the audio thread.
        While the processor runs offline (isNonRealtime), the delay is counted
        in samples by processBlock instead, and the switch starts exactly
        50 ms of audio after the block that brought the last change. */
    void typeTimerFired();
    bool isTypeSwitchArmed() const noexcept;
    /** The millisecond clock the delayed type switch is timed by in real
        time: the system's by default (or when given an empty one). Set it
        before the processor is in use; tests drive the switch with their own. */
    void setClock (std::function<double()> millisecondClock);

    // Host queries -----------------------------------------------------------
    const juce::String getName() const override { return "Vantrel ZE4417"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    /** Echoes ring on after the input stops, for as long as the feedback
        holds them: the tail is unbounded. */
    double getTailLengthSeconds() const override;
    const juce::String getInputChannelName (int index) const override { return juce::String (index + 1); }
    const juce::String getOutputChannelName (int index) const override { return juce::String (index + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    // Programs and state -----------------------------------------------------
    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return activePreset.load (std::memory_order_relaxed); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    /** The whole state (presetOnly false) or the active row as a preset file. */
    std::unique_ptr<juce::XmlElement> createPatchXml (bool presetOnly) const;
    /** The current program's two channels. */
    std::unique_ptr<juce::XmlElement> createProgramXml() const;
    PatchLoadResult loadPatchXml (std::unique_ptr<juce::XmlElement> xml, bool presetOnly);
    bool loadProgramXml (std::unique_ptr<juce::XmlElement> xml);
    /** Stores the values from `first` and its following siblings into one row. */
    void readChannelValues (const juce::XmlElement* first, int slot, int channel);
    /** Applies the values from `first` and its siblings through the host-notifying path. */
    void applyPresetValues (const juce::XmlElement* first);
    /** True when a value of the document differs from the current parameters. */
    bool differsFromPreset (std::unique_ptr<juce::XmlElement> xml);
    /** True when a current value differs from the Init preset's (the defaults). */
    bool differsFromInit();

    // Editor accessors (current program) ----------------------------------------
    juce::String getCurrentPresetPath() const;
    juce::String getPresetPath (int channel) const;
    void setCurrentPresetPath (const juce::String& path);
    void copyChannel (int from, int to);
    int getActiveChannel() const;
    /** Makes a channel active and re-sends its fourteen values to the host. */
    void setActiveChannel (int channel);

    // Requests to the editor, cleared by it ------------------------------------
    enum class EditorRefresh
    {
        controls,  // values changed: the controls follow, the preset name is marked as edited
        preset,    // a preset was loaded: the controls follow, its name is shown unmarked
        everything // a program or state was loaded: the A/B channel too
    };
    /** Asks the editor's next refresh for `what`; callable from any thread. */
    void requestEditorRefresh (EditorRefresh what) noexcept;
    /** The editor's timer takes each request once: true if it was pending.
        The channel and preset requests are read when the parameters one is. */
    bool takeParametersChanged() noexcept;
    bool takeChannelChanged() noexcept;
    bool takePresetChanged() noexcept;
    /** The delay LED on the footswitch, as the audio thread last left it. */
    bool isDelayLedOn() const noexcept;

    // Tap tempo (…Tap.cpp) ------------------------------------------------------
    /** How many taps have set a time so far: the editor shows each new one. */
    int getTapsTaken() const noexcept { return tapsTaken.load (std::memory_order_acquire); }
    /** The interval the last of them gave, in ms, and whether it set the
        tempo (the delay synced) rather than the delay time. */
    float getLastTapMs() const noexcept { return lastTapMs.load (std::memory_order_relaxed); }
    bool wasLastTapSynced() const noexcept { return lastTapSynced.load (std::memory_order_relaxed); }
    /** The tempo set by tapping, 0 when none plays; the state keeps it. */
    float getTappedTempo() const noexcept;
    void setTappedTempo (float bpm) noexcept;
    /** A press of the tap parameter timed within the next block is a tap at
        its own sample; other parameters apply at the block's start. */
    void parameterChangeAt (int parameterIndex, float value, int sampleOffset) noexcept override;

    // Read access for tests and tools ----------------------------------------------
    ModuleModel& getModel (int type) noexcept { return *models[(size_t) type]; }
    int getSoundingType() const noexcept { return soundingType; }
    int getTargetType() const noexcept { return targetType.load (std::memory_order_relaxed); }
    bool isTypeSwitching() const noexcept { return typeSwitching; }
    int getRampLength() const noexcept { return rampLength; }
    int getBufferLength() const noexcept { return bufferLength; }
    float getOnRampValue() const noexcept { return onRampValue; }
    float getHostTempo() const noexcept { return hostTempo; }
    float getDelayLedPhase() const noexcept { return delayLedPhase; }
    /** True while the echoes ring out after the pedal was switched off. */
    bool isTrailing() const noexcept { return trailing; }
    PresetSlot& getPresetSlot (int index) noexcept { return presetSlots[(size_t) index]; }
    /** The storage of the models' delay lines; lending can be turned off
        (before prepareToPlay) to compare with lines of their own. */
    DelayLineLender& getLineLender() noexcept { return lineLender; }

private:
    const EditorFactory makeEditor;

    /** Whether the current value of a parameter differs from a stored one
        (switches compared as on or off). */
    bool differsFrom (int index, float stored);

    /** A ramp or fade below this is over: its end is silence. */
    static constexpr float silentRamp = 1.0e-15f;

    void resetPresetSlots();
    void prepareModels();
    PresetSlot& activeSlot() noexcept;
    const PresetSlot& activeSlot() const noexcept;

    void process (juce::AudioBuffer<float>& buffer, bool bypassedByHost);
    void processChunk (float* left, float* right, int numSamples, bool stereoIn, bool stereoOut);
    /** The input made safe and copied as the dry signal, then the tempo,
        a due type switch and the parameters handed to the models. */
    void takeInput (float* left, float* right, int n, bool stereoIn, bool stereoOut);
    /** The sounding model, and the incoming one while the type fades, in place. */
    void runSoundingModels (float* left, float* right, int n, bool stereoOut);
    void readHostTempo();
    void startPendingTypeSwitch();
    void pushParameters();
    /** Starts the echoes afresh: at once when none sound, else after a ramp
        to the dry signal at the dry level (the models reset, or are prepared
        for a restored state, at its bottom). */
    void restartEchoes (bool prepare);
    /** At the bottom of the ramp: the fresh start, and the ramp back up. */
    void finishEchoRestart();
    /** Scales the dry copy to the dry level while a restart ramps. */
    void levelDryForRestart (int n, bool stereo) noexcept;
    // Tap tempo (…Tap.cpp) -------------------------------------------------------
    /** Counts a press of the tap parameter (a change to on). */
    void notePress (int index, float value) noexcept;
    /** The presses timed within this block, each at its sample; else a press
        since the last block is a tap at this block's first sample. */
    void takeTaps() noexcept;
    /** One tap at `sample` of the running count: a new delay time or tempo. */
    void takeTap (std::int64_t sample) noexcept;
    static bool isTappableTempo (double bpm) noexcept;
    /** The tapped tempo while one plays, else the host's, else the default;
        a change of the host's tempo releases a tapped one. */
    float tempoToPlay() noexcept;
    void notifyHostOfTappedDelay();

    // Trails (…Trails.cpp) ---------------------------------------------------
    bool trailsWanted() const noexcept;
    /** A chunk while the echoes ring out: the input faded out of the models
        (or back in when switched on), the echoes over the untouched input. */
    void ringTrails (float* left, float* right, int n, bool stereoIn, bool stereoOut);
    void startTrails() noexcept;
    void fadeOutTrails (int samples) noexcept;
    void feedInput (float* samples, int n) const noexcept;
    void mixTrails (float* out, const float* dry, int n) const noexcept;
    void noteTrailLevel (const float* left, const float* right, int n, bool stereoOut) noexcept;
    void finishTrailChunk (bool backOn) noexcept;
    /** The trails are over: off as usual. */
    void stopTrails();

    void advanceDelayLed (int numSamples);
    /** The LED's per-sample count over a whole block in a few operations;
        false (nothing changed) when the values call for the per-sample loop. */
    bool advanceDelayLedAtOnce (float period, bool blinking, int numSamples) noexcept;
    void crossFadeTypes (float* left, float* right, int numSamples, bool stereoOut);
    void buildTypeFadeGains();
    /** out = (1 - g) incoming + g out, with g sample by sample from gains. */
    static void mixTypeFade (float* out, const float* incoming, const float* gains, int n) noexcept;
    void applyOnRamp (float* left, float* right, int numSamples, bool stereoOut);
    /** out = (1 - r) dry + r out, sample by sample. */
    static void mixConstant (float* out, const float* dry, int n, float r) noexcept;
    void restartLedPeriod() noexcept;
    void requestTypeSwitch() noexcept;
    void noteOfflineTypeChange() noexcept;
    void leaveOfflineCounting() noexcept;
    /** Non-finite samples become 0, finite ones are held within the ceiling. */
    static void sanitiseInput (float* samples, int n) noexcept;
    /** Replaces every sample that is not finite with 0; true when there was one. */
    static bool replaceNonFinite (float* samples, int n) noexcept;
    void recoverFromNonFiniteOutput (float* left, float* right, int n, bool stereoOut);

    std::atomic<int> activePreset { 0 };
    std::array<PresetSlot, numPrograms> presetSlots;
    std::array<std::atomic<float>, parameters::count> currentValues;
    float hostTempo = defaultTempo;

    BossDD3 digital;
    EHXMemoryMan analog;
    TapeDelay tape;
    DeepBlueDelay loFi;
    BackTalkReverseDelay reverse;
    const std::array<ModuleModel*, parameters::numDelayTypes> models { &digital, &analog, &tape, &loFi, &reverse };
    DelayLineLender lineLender { models };

    bool isOn = true;
    bool switchedOn = true;                       // the footswitch for this block, and not the host's bypass
    std::atomic<bool> restartRequested { false }; // a state was restored: start afresh
    /** The echoes start afresh once the output has ramped to the dry signal
        (ping-pong or sync rerouted, or a state restored, while they sounded);
        `prepareAtRestart` when a restored state is what starts them. */
    bool echoRestartPending = false;
    bool prepareAtRestart = false;
    /** Whether the models have sounded since they last started afresh: only
        then does starting afresh need the ramp. */
    bool echoesSounded = false;
    /** The dry level the ramp of a restart heads for (1 when none runs). */
    float restartDryGain = 1.0f;
    std::unique_ptr<float[]> dryLeft, dryRight, fadeLeft, fadeRight;

    /** Trails: the echoes ring on after switching off. The input's share in
        the models and the echoes' level move sample by sample; their values
        for a chunk are worked out into inputGains and trailGains. */
    bool trailing = false;
    bool trailsFadingOut = false;
    float trailInputGain = 1.0f;
    float trailGain = 1.0f;
    float trailFadeStep = 0.0f;
    std::int64_t trailQuietSamples = 0; // the echoes below quietLevel
    std::int64_t trailRingSamples = 0;  // since no input reached them
    std::unique_ptr<float[]> inputGains, trailGains;
    int bufferLength = 0;

    int onRampCounter = 2048;
    int rampLength = 2048;
    float onRampStep = 0.0f;
    float onRampValue = 1.0f;
    float onRampTarget = 1.0f;

    int soundingType = 0;
    std::atomic<int> targetType { 0 };
    std::atomic<int> pendingType { -1 };
    bool typeSwitching = false;
    /** The outgoing model's gain at each sample of a type fade, as the ramp
        reaches it step by step, then zeros for the rest of the block in which
        it ends; `typeFadeLength` samples long before the zeros. */
    std::vector<float> typeFadeGains;
    int typeFadeLength = 0;
    int typeFadePosition = 0;                  // samples of the running fade done
    std::atomic<double> typeSwitchDue { 0.0 }; // ms counter, 0 when not armed
    std::atomic<int> typeChangeCount { 0 };    // delay type changes so far
    int typeChangesSeen = 0;                   // by the audio thread
    int offlineSwitchCountdown = -1;           // samples until an offline switch, -1 when none

    std::array<float, parameters::count> lastSent {};
    float delayLedPhase = 0.0f;
    std::atomic<bool> delayLedOn { true };

    TapTempo tapTempo;
    std::int64_t samplesPlayed = 0; // the clock taps are timed by
    std::atomic<int> tapPresses { 0 };
    int tapPressesSeen = 0;
    // Presses a host timed within the coming block (audio thread only).
    static constexpr int mostTimedTaps = 16;
    std::array<int, mostTimedTaps> timedTapOffsets {};
    int numTimedTaps = 0;
    bool timedTapValueKnown = false;
    float timedTapValue = 0.0f;
    std::atomic<float> tappedTempo { 0.0f };
    bool hostBpmSeen = false;
    float lastHostBpm = defaultTempo;
    std::atomic<bool> delayTapped { false }; // the host is yet to hear of it
    std::atomic<int> tapsTaken { 0 };
    std::atomic<float> lastTapMs { 0.0f };
    std::atomic<bool> lastTapSynced { false };

    std::atomic<bool> presetChanged { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> channelChanged { false };
    std::function<double()> clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelZE4417AudioProcessor)
};

} // namespace ze4417
