/*
 * Carries the host's calls to a JUCE processor: it fills CLAP's function table, manages the
 * processor's life and runs the audio. init makes the processor, activate sizes the working
 * buffer, and process copies the input there, runs the processor in place between events and
 * copies the result out. Editor changes leave at the start of a block, and the rescan flag is
 * answered later on the main thread. The processor exists only after init, so the other calls rely
 * on init having succeeded.
 */
#include "plugin/clap/ClapPlugin.h"

#include "plugin/clap/ClapEditorWindow.h"

#include <algorithm>
#include <cstring>
#include <utility>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace ze4417::clap
{

namespace
{
    constexpr int numChannels = 2;

    bool portMatches (const clap_audio_buffer_t* buffers, std::uint32_t count) noexcept
    {
        // At least one channel is required because channelOf uses the last available channel as
        // its fallback. Just the 32-bit buffers are accepted.
        return count >= 1 && buffers != nullptr && buffers[0].data32 != nullptr && buffers[0].channel_count >= 1;
    }

    /** Channel `channel` of a port, the first one standing in when a host
        passes fewer channels than the port declares. */
    const float* channelOf (const clap_audio_buffer_t& port, int channel) noexcept
    {
        const auto available = static_cast<int> (port.channel_count);
        // For a mono port, channel 1 becomes min (1, 0) = 0, so both sides get the same signal.
        return port.data32[std::min (channel, available - 1)];
    }
} // namespace

ClapPlugin::ClapPlugin (const clap_host_t* clapHost, const clap_plugin_descriptor_t* descriptor)
    : host (clapHost)
{
    plugin.desc = descriptor;
    // This pointer is how from() finds the instance again. The lambdas capture nothing, which is
    // what lets them convert to C function pointers.
    plugin.plugin_data = this;
    plugin.init = [] (const clap_plugin_t* p) { return from (p).init(); };
    // The clap_plugin_t is a member of the object deleted here, so the host's pointer is invalid
    // afterwards.
    plugin.destroy = [] (const clap_plugin_t* p) { delete &from (p); };
    plugin.activate = [] (const clap_plugin_t* p, double sampleRate, std::uint32_t, std::uint32_t maxFrames) {
        return from (p).activate (sampleRate, maxFrames);
    };
    plugin.deactivate = [] (const clap_plugin_t* p) { from (p).deactivate(); };
    plugin.start_processing = [] (const clap_plugin_t*) { return true; };
    plugin.stop_processing = [] (const clap_plugin_t*) {};
    plugin.reset = [] (const clap_plugin_t* p) { from (p).reset(); };
    plugin.process = [] (const clap_plugin_t* p, const clap_process_t* process) {
        return process != nullptr ? from (p).process (*process) : CLAP_PROCESS_ERROR;
    };
    plugin.get_extension = [] (const clap_plugin_t*, const char* id) { return extension (id); };
    plugin.on_main_thread = [] (const clap_plugin_t* p) { from (p).onMainThread(); };
}

ClapPlugin::~ClapPlugin()
{
    // The editor window was built on a reference to the processor, so it must go first.
    destroyGui();
    if (processor != nullptr)
    {
        processor->removeListener (this);
        processor->releaseResources();
        // The processor is released by hand because it holds a pointer to playHead, a member
        // declared after it and therefore destroyed before it.
        processor.reset();
    }
}

ClapPlugin& ClapPlugin::from (const clap_plugin_t* p) noexcept
{
    return *static_cast<ClapPlugin*> (p->plugin_data);
}

const void* ClapPlugin::extension (const char* id) noexcept
{
    static const std::pair<const char*, const void*> extensions[] {
        { CLAP_EXT_AUDIO_PORTS, audioPortsExtension() },
        { CLAP_EXT_LATENCY, latencyExtension() },
        { CLAP_EXT_PARAMS, paramsExtension() },
        { CLAP_EXT_STATE, stateExtension() },
        { CLAP_EXT_GUI, guiExtension() },
        { CLAP_EXT_TIMER_SUPPORT, timerExtension() },
    };
    // Null and unknown ids both end in a null result, CLAP's answer for an unsupported extension.
    for (const auto& [name, table] : extensions)
        if (id != nullptr && std::strcmp (id, name) == 0)
            return table;
    return nullptr;
}

bool ClapPlugin::init()
{
    // CLAP allows the host's extensions to be queried from init on, not in the constructor. Each
    // pointer may stay null, and its users test for that.
    auto hostExtension = [this] (const char* id) { return host->get_extension != nullptr ? host->get_extension (host, id) : nullptr; };
    hostParams = static_cast<const clap_host_params_t*> (hostExtension (CLAP_EXT_PARAMS));
    hostGui = static_cast<const clap_host_gui_t*> (hostExtension (CLAP_EXT_GUI));
    hostTimers = static_cast<const clap_host_timer_support_t*> (hostExtension (CLAP_EXT_TIMER_SUPPORT));
    hostThreads = static_cast<const clap_host_thread_check_t*> (hostExtension (CLAP_EXT_THREAD_CHECK));

    processor.reset (createPluginFilter());
    if (processor == nullptr)
        return false;

    // Stereo in and out, the layout the processor starts in.
    processor->enableAllBuses();
    processor->setPlayHead (&playHead);
    processor->addListener (this);
    return true;
}

bool ClapPlugin::activate (double sampleRate, std::uint32_t maxFrames)
{
    jassert (isMainThread());
    // The limit of 1,048,576 frames also keeps the conversion to int within range.
    if (sampleRate <= 0.0 || maxFrames == 0 || maxFrames > (1u << 20))
        return false;

    maxBlock = static_cast<int> (maxFrames);
    // The buffer is allocated here, on the main thread, so that process does not have to allocate
    // it.
    scratch.setSize (numChannels, maxBlock);
    scratch.clear();
    processor->setRateAndBufferSizeDetails (sampleRate, maxBlock);
    processor->prepareToPlay (sampleRate, maxBlock);
    return true;
}

void ClapPlugin::deactivate()
{
    jassert (isMainThread());
    processor->releaseResources();
}

void ClapPlugin::reset()
{
    processor->reset();
}

clap_process_status ClapPlugin::process (const clap_process_t& block)
{
    jassert (isAudioThread());
    playHead.update (block.transport);
    sendEditorChanges (block.out_events);

    const auto frames = static_cast<int> (block.frames_count);
    const bool hasAudio = portMatches (block.audio_inputs, block.audio_inputs_count)
        && portMatches (block.audio_outputs, block.audio_outputs_count);
    // A block longer than activate announced would run past the end of scratch.
    if (frames > maxBlock || (frames > 0 && ! hasAudio))
        return CLAP_PROCESS_ERROR;

    // Both scratch channels are filled before any output is written, so the host may pass the same
    // memory for input and output.
    for (int channel = 0; channel < numChannels && frames > 0; ++channel)
        std::copy_n (channelOf (block.audio_inputs[0], channel), frames, scratch.getWritePointer (channel));

    // The block is split at each event, so a change sounds at its own sample.
    const auto* events = block.in_events;
    const std::uint32_t numEvents = events != nullptr ? events->size (events) : 0;
    int done = 0;
    for (std::uint32_t i = 0; i < numEvents; ++i)
    {
        const auto* event = events->get (events, i);
        if (event == nullptr)
            continue;
        // The clamp keeps time from running backwards or past the block. With 64 frames and events
        // at 16, 10 and 40, the second is applied at 16, and the chunks are 0 to 16, 16 to 40 and
        // 40 to 64.
        const int at = std::clamp (static_cast<int> (event->time), done, frames);
        processChunk (done, at - done);
        done = at;
        applyEvent (*event);
    }
    // This runs the rest after the last event, or the whole block when there were no events.
    processChunk (done, frames - done);

    const auto& output = block.audio_outputs[0];
    // A mono output takes scratch channel 0 alone; channels beyond the second repeat channel 1.
    for (std::uint32_t channel = 0; channel < output.channel_count && frames > 0; ++channel)
        std::copy_n (scratch.getReadPointer (std::min (static_cast<int> (channel), numChannels - 1)), frames,
            output.data32[channel]);
    // A zero mask tells the host that no output channel is promised to be constant.
    block.audio_outputs[0].constant_mask = 0;
    return CLAP_PROCESS_CONTINUE;
}

void ClapPlugin::processChunk (int start, int numSamples)
{
    // Events that share a sample leave an empty chunk between them.
    if (numSamples <= 0)
        return;
    // This buffer only refers to scratch from the start offset, so the processor's output lands in
    // place without a copy.
    juce::AudioBuffer<float> chunk (scratch.getArrayOfWritePointers(), numChannels, start, numSamples);
    processor->processBlock (chunk, noMidi);
}

void ClapPlugin::onMainThread()
{
    // exchange clears the flag as it reads it, so several requests before this call lead to one
    // rescan.
    if (rescanValues.exchange (false) && hostParams != nullptr)
        hostParams->rescan (host, CLAP_PARAM_RESCAN_VALUES);
}

bool ClapPlugin::isMainThread() const noexcept
{
    // Without the host's thread-check extension the answer is always true, so the assertions
    // cannot fail for lack of it.
    return hostThreads == nullptr || hostThreads->is_main_thread (host);
}

bool ClapPlugin::isAudioThread() const noexcept
{
    return hostThreads == nullptr || hostThreads->is_audio_thread (host);
}

} // namespace ze4417::clap
