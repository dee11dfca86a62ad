#pragma once

#include "plugin/clap/ClapMessageLoop.h"
#include "plugin/clap/ClapPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/thread-check.h>
#include <clap/ext/timer-support.h>
#include <clap/plugin.h>

#include <array>
#include <atomic>
#include <memory>

namespace ze4417::clap
{

class ClapEditorWindow;

/** One instance of the pedal in a CLAP host: a thin layer between CLAP's C
    interface and the plug-in's own processor, which does all the work as it
    does for the VST3 and the LV2. The host calls through `clapPlugin()`.

    Threads, as CLAP names them: the host's main thread creates, activates,
    saves, loads and runs the editor; the audio thread calls `process` and,
    while processing, `flush`. Parameter changes made in the editor reach
    the audio thread's output events through a wait-free queue. */
class ClapPlugin final : private juce::AudioProcessorListener
{
public:
    ClapPlugin (const clap_host_t* host, const clap_plugin_descriptor_t* descriptor);
    ~ClapPlugin() override;

    const clap_plugin_t* clapPlugin() const noexcept { return &plugin; }

    static const void* extension (const char* id) noexcept;

private:
    static ClapPlugin& from (const clap_plugin_t* plugin) noexcept;

    // The extensions' tables, each beside the calls it lists.
    static const clap_plugin_audio_ports_t* audioPortsExtension() noexcept;
    static const clap_plugin_latency_t* latencyExtension() noexcept;
    static const clap_plugin_params_t* paramsExtension() noexcept;
    static const clap_plugin_state_t* stateExtension() noexcept;
    static const clap_plugin_gui_t* guiExtension() noexcept;
    static const clap_plugin_timer_support_t* timerExtension() noexcept;

    // The plug-in's own calls (ClapPlugin.cpp).
    bool init();
    bool activate (double sampleRate, std::uint32_t maxFrames);
    void deactivate();
    void reset();
    clap_process_status process (const clap_process_t& process);
    void onMainThread();

    // Parameters (ClapPluginParams.cpp).
    bool parameterInfo (std::uint32_t index, clap_param_info_t& info) const;
    bool parameterValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* text, std::uint32_t size) const;
    bool textToValue (clap_id id, const char* text, double& value) const;
    void flush (const clap_input_events_t* in, const clap_output_events_t* out);
    void applyEvent (const clap_event_header_t& event);
    void sendEditorChanges (const clap_output_events_t* out);

    // State (ClapPluginState.cpp).
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);

    // The editor (ClapPluginGui.cpp).
    static bool isWindowApi (const char* api, bool floating) noexcept;
    bool createGui (const char* api, bool floating);
    void destroyGui();
    bool setGuiScale (double scale);
    bool guiSize (std::uint32_t& width, std::uint32_t& height) const;
    bool setGuiParent (const clap_window_t& window);
    bool showGui (bool show);
    void onTimer (clap_id timer);
    bool requestHostResize (int width, int height);

    void processChunk (int start, int numSamples);
    bool isMainThread() const noexcept;
    bool isAudioThread() const noexcept;

    // Changes from the editor, for the host.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;

    struct EditorChange
    {
        enum class Kind : std::uint16_t
        {
            value,
            gestureBegin,
            gestureEnd
        };
        Kind kind = Kind::value;
        int index = 0;
        float value = 0.0f;
    };
    void queueEditorChange (EditorChange change);

    clap_plugin_t plugin {};
    const clap_host_t* host;
    const clap_host_params_t* hostParams = nullptr;
    const clap_host_gui_t* hostGui = nullptr;
    const clap_host_timer_support_t* hostTimers = nullptr;
    const clap_host_thread_check_t* hostThreads = nullptr;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::SharedResourcePointer<BackgroundMessageLoop> messageLoop;
    std::unique_ptr<juce::AudioProcessor> processor;
    ClapPlayHead playHead;

    // The block the processor runs in place, made in activate().
    juce::AudioBuffer<float> scratch;
    juce::MidiBuffer noMidi;
    int maxBlock = 0;

    // Editor changes on their way to the host (single producer: JUCE's message thread).
    std::array<EditorChange, 512> editorChanges {};
    juce::AbstractFifo editorChangeFifo { 512 };
    std::atomic<bool> rescanValues { false };

    // Shared by every open editor: the host's thread runs the messages until the last one closes.
    std::unique_ptr<juce::SharedResourcePointer<HostDrivenMessageLoop>> guiMessages;
    std::unique_ptr<ClapEditorWindow> editorWindow;
    clap_id guiTimer = CLAP_INVALID_ID;
    double guiScale = 1.0;

    JUCE_DECLARE_NON_COPYABLE (ClapPlugin)
};

} // namespace ze4417::clap
