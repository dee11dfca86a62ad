/*
 * Opens a built CLAP plug-in as a shared library and plays the host's part towards it. ClapLibrary
 * starts the entry and fetches the factory, from which ClapInstance creates its plug-in, so the
 * library has to outlive its instances. The C callbacks find their C++ object through host_data or
 * ctx and record what the plug-in reports in the instance's fields. A thread-local flag, set
 * around the plug-in's process call, decides the thread-check answers. Main-thread callbacks the
 * plug-in asks for wait until idle or runMainThreadCallback is called.
 */
#include "ClapHost.h"

#include <clap/events.h>

#ifdef _WIN32
    #include <windows.h>
#else
    #include <dlfcn.h>
#endif

#include <algorithm>
#include <cstring>
#include <utility>

namespace ze4417::clap_host
{

namespace
{
// The thread inside process(), for the plug-in's thread checks.
thread_local bool onAudioThread = false;

} // namespace

// Presents a vector of event pointers as a CLAP input list. It owns none of the events, which must
// live until the plug-in's process returns. The list points back at this object, so it must stay
// at one address; the instance keeps it on the heap.
struct ClapInstance::InputEvents
{
    std::vector<const clap_event_header_t*> events;
    clap_input_events_t list {
        this,
        [] (const clap_input_events_t* l) { return static_cast<std::uint32_t> (static_cast<InputEvents*> (l->ctx)->events.size()); },
        [] (const clap_input_events_t* l, std::uint32_t i) -> const clap_event_header_t* {
            const auto& events = static_cast<InputEvents*> (l->ctx)->events;
            // An index past the end answers null instead of reading outside the vector.
            return i < events.size() ? events[i] : nullptr;
        },
    };
};

namespace
{
// Collects what the plug-in saves. Each write is taken whole and reported as such, so the plug-in
// sees no partial writes here.
struct OutputStream
{
    std::string data;
    clap_ostream_t stream {
        this,
        [] (const clap_ostream_t* s, const void* buffer, std::uint64_t size) -> std::int64_t {
            static_cast<OutputStream*> (s->ctx)->data.append (static_cast<const char*> (buffer), (std::size_t) size);
            return (std::int64_t) size;
        },
    };
};

// Hands out a saved state in pieces. It refers to the caller's string, which must outlive the
// stream.
struct InputStream
{
    const std::string& data;
    std::size_t chunk;
    std::size_t position = 0;
    clap_istream_t stream {
        this,
        [] (const clap_istream_t* s, void* buffer, std::uint64_t size) -> std::int64_t {
            auto& self = *static_cast<InputStream*> (s->ctx);
            // The smallest of request, chunk and remainder wins: 10 bytes with a chunk of 4 are
            // read as 4, 4, 2 and then 0, which tells the plug-in the stream has ended.
            const auto n = std::min ({ (std::size_t) size, self.chunk, self.data.size() - self.position });
            std::memcpy (buffer, self.data.data() + self.position, n);
            self.position += n;
            return (std::int64_t) n;
        },
    };
};
} // namespace

//==============================================================================
// Platform: how a host opens a shared library and finds a symbol in it.
namespace
{
#ifdef _WIN32
void* openLibrary (const std::string& path, std::string& error)
{
    auto* module = LoadLibraryA (path.c_str());
    if (module == nullptr)
        error = "LoadLibrary failed with error " + std::to_string (GetLastError());
    return reinterpret_cast<void*> (module);
}

void* findSymbol (void* library, const char* name)
{
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
}

void closeLibrary (void* library)
{
    FreeLibrary (static_cast<HMODULE> (library));
}
#else
void* openLibrary (const std::string& path, std::string& error)
{
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a test, and
    // RTLD_LOCAL keeps the plug-in's symbols out of libraries loaded later.
    auto* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        error = dlerror();
    return library;
}

void* findSymbol (void* library, const char* name)
{
    return dlsym (library, name);
}

void closeLibrary (void* library)
{
    dlclose (library);
}
#endif
} // namespace

// Each failing step leaves a text in error and the factory null, which is what isLoaded tests. The
// handle and the entry stay set as far as they were reached, so the destructor knows what to undo.
ClapLibrary::ClapLibrary (const std::string& path)
{
    handle = openLibrary (path, error);
    if (handle == nullptr)
        return;
    entry = static_cast<const clap_plugin_entry_t*> (findSymbol (handle, "clap_entry"));
    if (entry == nullptr)
    {
        error = "no clap_entry in " + path;
        return;
    }
    // The version is tested first, so init is not called on an entry of an incompatible one.
    if (! clap_version_is_compatible (entry->clap_version) || ! entry->init (path.c_str()))
    {
        error = "clap_entry refused to start";
        // Cleared so that the destructor does not call deinit without a successful init.
        entry = nullptr;
        return;
    }
    factory = static_cast<const clap_plugin_factory_t*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
    if (factory == nullptr)
        error = "no plug-in factory";
}

ClapLibrary::~ClapLibrary()
{
    // deinit is code inside the library, so it has to run before the library is closed.
    if (entry != nullptr)
        entry->deinit();
    if (handle != nullptr)
        closeLibrary (handle);
}

//==============================================================================
ClapInstance::ClapInstance (const ClapLibrary& library, const char* id)
{
    inputEvents = std::make_unique<InputEvents>();
    // Room for 1024 events a block and 65536 reported values in all; beyond that the vectors grow,
    // and process would allocate.
    inputEvents->events.reserve (1024);
    eventValues.reserve (1024);
    valuesSent.reserve (1 << 16);
    // The host is filled in before create_plugin, since the plug-in receives its address and may
    // call it from then on. That address must stay valid, which is why instances cannot be copied.
    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "Vantrel ZE4417 test host";
    host.vendor = "Orvane";
    host.url = "https://orvane.invalid";
    host.version = "1.0";
    host.get_extension = hostExtension;
    host.request_restart = [] (const clap_host_t*) {};
    host.request_process = [] (const clap_host_t*) {};
    host.request_callback = [] (const clap_host_t* h) {
        // Only notes the request; several made before the next main-thread turn lead to a single
        // call.
        from (h).callbackRequests++;
        from (h).callbackPending = true;
    };

    if (! library.isLoaded())
        return;
    plugin = library.getFactory()->create_plugin (library.getFactory(), &host, id);
    // CLAP wants a plug-in destroyed even when its init fails. With the pointer null again, the
    // instance tests as false.
    if (plugin != nullptr && ! plugin->init (plugin))
    {
        plugin->destroy (plugin);
        plugin = nullptr;
    }
}

ClapInstance::~ClapInstance()
{
    if (plugin == nullptr)
        return;
    // A plug-in has to be inactive before it is destroyed.
    deactivate();
    plugin->destroy (plugin);
}

ClapInstance& ClapInstance::from (const clap_host_t* h)
{
    return *static_cast<ClapInstance*> (h->host_data);
}

// The tables are static, so the pointers handed out stay valid and all instances share them; each
// callback gets its own instance from the host pointer. An extension not listed here answers null.
const void* ClapInstance::hostExtension (const clap_host_t*, const char* id)
{
    // The thread id alone would not do: a test may call process on the main thread, which must
    // then count as the audio thread and not as the main one.
    static const clap_host_thread_check_t threads {
        [] (const clap_host_t* h) { return std::this_thread::get_id() == from (h).mainThread && ! onAudioThread; },
        [] (const clap_host_t*) { return onAudioThread; },
    };
    static const clap_host_params_t params {
        [] (const clap_host_t* h, clap_param_rescan_flags) { from (h).rescans++; },
        [] (const clap_host_t*, clap_id, clap_param_clear_flags) {},
        [] (const clap_host_t* h) { from (h).flushRequests++; },
    };
    static const clap_host_gui_t gui {
        [] (const clap_host_t*) {},
        [] (const clap_host_t* h, std::uint32_t width, std::uint32_t height) {
            auto& self = from (h);
            // Every request is recorded, even a refused one; without an onResizeRequest handler it
            // is granted.
            self.resizeRequests.emplace_back (width, height);
            return self.onResizeRequest == nullptr || self.onResizeRequest (width, height);
        },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*, bool) {},
    };
    static const clap_host_timer_support_t timerSupport {
        [] (const clap_host_t* h, std::uint32_t periodMs, clap_id* timer) {
            auto& self = from (h);
            *timer = self.nextTimer++;
            // The period is kept for the tests to see but not timed. Ids count up from 1 and are
            // not reused after a timer is removed.
            self.timers.emplace_back (*timer, periodMs);
            return true;
        },
        [] (const clap_host_t* h, clap_id timer) {
            auto& timers = from (h).timers;
            const auto found = std::find_if (timers.begin(), timers.end(), [timer] (auto& t) { return t.first == timer; });
            if (found == timers.end())
                return false;
            timers.erase (found);
            return true;
        },
    };

    if (std::strcmp (id, CLAP_EXT_THREAD_CHECK) == 0)
        return &threads;
    if (std::strcmp (id, CLAP_EXT_PARAMS) == 0)
        return &params;
    if (std::strcmp (id, CLAP_EXT_GUI) == 0)
        return &gui;
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
        return &timerSupport;
    return nullptr;
}

// Deactivates first, so it can be called again with another rate or block size. The plug-in is
// told to expect from 1 to maxFrames frames a block.
bool ClapInstance::activate (double sampleRate, std::uint32_t maxFrames)
{
    deactivate();
    active = plugin->activate (plugin, sampleRate, 1, maxFrames);
    if (active)
        plugin->start_processing (plugin);
    return active;
}

// Does nothing when inactive, so activate, the destructor and a test can all call it. Processing
// stops before deactivation, as CLAP orders it.
void ClapInstance::deactivate()
{
    if (! active)
        return;
    plugin->stop_processing (plugin);
    plugin->deactivate (plugin);
    active = false;
}

// Turns the changes into CLAP events, merges them with the transport, and runs the plug-in once on
// the caller's buffers. Returns the plug-in's status unchanged.
int ClapInstance::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
    std::uint32_t frames, const std::vector<ParameterEvent>& changes, const clap_event_transport_t* transport)
{
    // In storage made beforehand, so the host allocates nothing here either.
    eventValues.clear();
    for (const auto& change : changes)
    {
        clap_event_param_value_t event {};
        event.header = { sizeof (event), change.time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
        event.param_id = change.id;
        // In CLAP, -1 is a wildcard, so the change applies to the parameter as a whole and not to
        // one note, port, channel or key.
        event.note_id = event.port_index = event.channel = event.key = -1;
        event.value = change.value;
        eventValues.push_back (event);
    }
    auto& in = *inputEvents;
    in.events.clear();
    if (transport != nullptr)
        in.events.push_back (&transport->header);
    // The pointers are taken only now that eventValues is complete, because a growing vector would
    // move the events. The transport went in first, and the sort below leaves equal times in
    // order, so it stays ahead of a change at the same sample.
    for (const auto& value : eventValues)
        in.events.push_back (&value.header);
    // In time order, as CLAP asks (an insertion sort: no buffer of its own).
    for (size_t i = 1; i < in.events.size(); ++i)
        for (size_t j = i; j > 0 && in.events[j]->time < in.events[j - 1]->time; --j)
            std::swap (in.events[j], in.events[j - 1]);

    clap_output_events_t out {
        this,
        [] (const clap_output_events_t* o, const clap_event_header_t* event) {
            auto& self = *static_cast<ClapInstance*> (o->ctx);
            // The event is copied, since the plug-in's pointer need not last beyond this call.
            // Events of other types are accepted and dropped.
            if (event->type == CLAP_EVENT_PARAM_VALUE)
                self.valuesSent.push_back (*reinterpret_cast<const clap_event_param_value_t*> (event));
            else if (event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
                self.gesturesBegun++;
            else if (event->type == CLAP_EVENT_PARAM_GESTURE_END)
                self.gesturesEnded++;
            return true;
        },
    };

    const float* inputs[2] { inLeft, inRight };
    float* outputs[2] { outLeft, outRight };
    // CLAP uses one buffer type for both directions, hence the cast on the inputs. The null stands
    // for the 64-bit channels, which are not offered.
    clap_audio_buffer_t input { const_cast<float**> (inputs), nullptr, 2, 0, 0 };
    clap_audio_buffer_t output { outputs, nullptr, 2, 0, 0 };

    clap_process_t block {};
    // -1 tells the plug-in that no steady sample counter is available.
    block.steady_time = -1;
    block.frames_count = frames;
    block.transport = transport;
    block.audio_inputs = &input;
    block.audio_outputs = &output;
    block.audio_inputs_count = 1;
    block.audio_outputs_count = 1;
    block.in_events = &in.list;
    block.out_events = &out;

    // The flag covers the plug-in's call alone, so the thread checks answer as main thread again
    // straight after it.
    onAudioThread = true;
    const auto status = plugin->process (plugin, &block);
    onAudioThread = false;
    return status;
}

// Asks the plug-in for each parameter in turn and takes the first whose name matches exactly.
clap_id ClapInstance::idOf (const std::string& name) const
{
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    for (std::uint32_t i = 0, n = params->count (plugin); i < n; ++i)
    {
        clap_param_info_t info {};
        if (params->get_info (plugin, i, &info) && name == info.name)
            return info.id;
    }
    return CLAP_INVALID_ID;
}

double ClapInstance::value (clap_id id) const
{
    // Stays -1 if the plug-in refuses the id and leaves the value untouched.
    double v = -1.0;
    extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->get_value (plugin, id, &v);
    return v;
}

std::string ClapInstance::text (clap_id id, double v) const
{
    char display[CLAP_NAME_SIZE] {};
    // The marker sets a refusal apart from a text that is merely empty.
    if (! extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->value_to_text (plugin, id, v, display, sizeof (display)))
        return "<refused>";
    return display;
}

std::string ClapInstance::saveState() const
{
    OutputStream out;
    // A refused save drops whatever was written and returns an empty string.
    if (! extension<clap_plugin_state_t> (CLAP_EXT_STATE)->save (plugin, &out.stream))
        return {};
    return out.data;
}

// A small chunk, such as 7, makes the plug-in gather the state over many reads. Returns the
// plug-in's own verdict.
bool ClapInstance::loadState (const std::string& state, std::size_t chunk) const
{
    InputStream in { state, chunk };
    return extension<clap_plugin_state_t> (CLAP_EXT_STATE)->load (plugin, &in.stream);
}

void ClapInstance::runTimers()
{
    const auto* timerSupport = extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    // Runs over a copy, because on_timer may register or remove timers and so change the vector.
    // Each timer fires once a call, whatever its period.
    for (const auto& timer : std::vector<std::pair<clap_id, std::uint32_t>> (timers))
        timerSupport->on_timer (plugin, timer.first);
}

void ClapInstance::idle()
{
    runMainThreadCallback();
#ifdef _WIN32
    MSG message;
    // Takes the messages already waiting for this thread and returns when there are none, without
    // blocking. Windows queues messages by thread, so this has to run on the one that made the
    // plug-in's windows.
    while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage (&message);
        DispatchMessageW (&message);
    }
#endif
}

void ClapInstance::runMainThreadCallback()
{
    // The flag is cleared before the call, so a request made inside on_main_thread is kept for the
    // next turn.
    if (std::exchange (callbackPending, false))
        plugin->on_main_thread (plugin);
}

} // namespace ze4417::clap_host
