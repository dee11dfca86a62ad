#pragma once

// A small CLAP host of our own, as DAWs load the plug-in: the library opened
// as a shared library, reached only through its entry point. No JUCE, no product code.

#include <clap/entry.h>
#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/thread-check.h>
#include <clap/ext/timer-support.h>
#include <clap/plugin-factory.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ze4417::clap_host
{

constexpr const char* pluginId = "invalid.orvane.vantrel-ze4417";

/** The opened library: its entry initialised, its factory found. */
class ClapLibrary
{
public:
    explicit ClapLibrary (const std::string& path);
    ~ClapLibrary();
    ClapLibrary (const ClapLibrary&) = delete;
    ClapLibrary& operator= (const ClapLibrary&) = delete;

    bool isLoaded() const noexcept { return factory != nullptr; }
    const std::string& getError() const noexcept { return error; }
    const clap_plugin_factory_t* getFactory() const noexcept { return factory; }

private:
    void* handle = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_factory_t* factory = nullptr;
    std::string error;
};

/** A parameter change for a block: at a sample, in the plain unit. */
struct ParameterEvent
{
    std::uint32_t time = 0;
    clap_id id = 0;
    double value = 0.0;
};

/** One plug-in instance with the host interface it talks to. The thread
    that makes it is the host's main thread; `process` marks its caller as
    the audio thread for the call. */
class ClapInstance
{
public:
    explicit ClapInstance (const ClapLibrary& library, const char* id = pluginId);
    ~ClapInstance();
    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    const clap_plugin_t* get() const noexcept { return plugin; }
    explicit operator bool() const noexcept { return plugin != nullptr; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    bool activate (double sampleRate, std::uint32_t maxFrames);
    void deactivate();

    /** Runs one block in place of the host: stereo in, stereo out. */
    int process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, std::uint32_t frames,
        const std::vector<ParameterEvent>& events = {}, const clap_event_transport_t* transport = nullptr);

    /** The parameter id whose name is `name`, or CLAP_INVALID_ID. */
    clap_id idOf (const std::string& name) const;
    double value (clap_id id) const;
    std::string text (clap_id id, double value) const;

    std::string saveState() const;
    /** Loads through a stream that hands out at most `chunk` bytes a read. */
    bool loadState (const std::string& state, std::size_t chunk = 4096) const;

    /** Runs the timers the plug-in registered, as a host's GUI loop does. */
    void runTimers();
    /** Runs on_main_thread when the plug-in asked for it. */
    void runMainThreadCallback();

    /** One turn of the host's main loop between blocks: the plug-in's
        main-thread callback, and on Windows the thread's window messages,
        which a plug-in's framework is served through there. */
    void idle();

    // What the plug-in told the host.
    std::vector<clap_event_param_value_t> valuesSent;
    int gesturesBegun = 0, gesturesEnded = 0;
    int rescans = 0, flushRequests = 0, callbackRequests = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> resizeRequests;
    std::function<bool (std::uint32_t, std::uint32_t)> onResizeRequest;
    std::vector<std::pair<clap_id, std::uint32_t>> timers;

private:
    static ClapInstance& from (const clap_host_t* host);
    static const void* hostExtension (const clap_host_t* host, const char* id);

    struct InputEvents;
    std::unique_ptr<InputEvents> inputEvents;
    std::vector<clap_event_param_value_t> eventValues;
    clap_host_t host {};
    const clap_plugin_t* plugin = nullptr;
    bool active = false;
    std::thread::id mainThread = std::this_thread::get_id();
    bool callbackPending = false;
    clap_id nextTimer = 1;
};

} // namespace ze4417::clap_host
