/*
 * Embeds the processor's editor in a window the host supplies. The host creates the GUI, may set a
 * scale, gives a parent, shows it and later destroys it; calls that need the window return false
 * while there is none. On Linux and BSD a host timer drives the editor's messages through the
 * shared message loop, which is held exactly as long as the editor. Size is decided by the editor:
 * the host can ask for it or confirm it, and a change travels back as a resize request.
 */
#include "plugin/clap/ClapPlugin.h"

#include "plugin/clap/ClapEditorWindow.h"

#include <cmath>
#include <cstring>

namespace ze4417::clap
{

namespace
{
// Platform: the window system the editor is placed in.
#if JUCE_WINDOWS
    constexpr const char* windowApi = CLAP_WINDOW_API_WIN32;
#else
    constexpr const char* windowApi = CLAP_WINDOW_API_X11;
#endif
    // How often the host's GUI thread runs the editor's messages (about 60 Hz).
    constexpr std::uint32_t guiTimerMs = 16;
} // namespace

// The editor is embedded in the host's window; it is never a floating window
// of its own. Its size follows its zoom (File > Zoom), so a host cannot drag
// it to any size: the window asks the host to follow the zoom instead.
const clap_plugin_gui_t* ClapPlugin::guiExtension() noexcept
{
    // The entries are matched by position, so they must keep the order of the members in
    // clap_plugin_gui_t.
    static const clap_plugin_gui_t gui {
        [] (const clap_plugin_t*, const char* api, bool floating) { return isWindowApi (api, floating); },
        [] (const clap_plugin_t*, const char** api, bool* floating) {
            if (api == nullptr || floating == nullptr)
                return false;
            *api = windowApi;
            *floating = false;
            return true;
        },
        [] (const clap_plugin_t* p, const char* api, bool floating) { return from (p).createGui (api, floating); },
        [] (const clap_plugin_t* p) { from (p).destroyGui(); },
        [] (const clap_plugin_t* p, double scale) { return from (p).setGuiScale (scale); },
        [] (const clap_plugin_t* p, std::uint32_t* width, std::uint32_t* height) {
            return width != nullptr && height != nullptr && from (p).guiSize (*width, *height);
        },
        [] (const clap_plugin_t*) { return false; },
        [] (const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; },
        [] (const clap_plugin_t* p, std::uint32_t* width, std::uint32_t* height) {
            // Only the editor's own size fits.
            return width != nullptr && height != nullptr && from (p).guiSize (*width, *height);
        },
        [] (const clap_plugin_t* p, std::uint32_t width, std::uint32_t height) {
            // This accepts the current size and changes nothing: if the editor needs 800 by 400, a
            // host's 801 by 400 is refused.
            std::uint32_t needed[2] {};
            return from (p).guiSize (needed[0], needed[1]) && needed[0] == width && needed[1] == height;
        },
        [] (const clap_plugin_t* p, const clap_window_t* window) { return window != nullptr && from (p).setGuiParent (*window); },
        [] (const clap_plugin_t*, const clap_window_t*) { return false; },
        [] (const clap_plugin_t*, const char*) {},
        [] (const clap_plugin_t* p) { return from (p).showGui (true); },
        [] (const clap_plugin_t* p) { return from (p).showGui (false); },
    };
    return &gui;
}

const clap_plugin_timer_support_t* ClapPlugin::timerExtension() noexcept
{
    static const clap_plugin_timer_support_t timers { [] (const clap_plugin_t* p, clap_id timer) { from (p).onTimer (timer); } };
    return &timers;
}

bool ClapPlugin::isWindowApi (const char* api, bool floating) noexcept
{
    // The host's string is compared by content, as its address need not match windowApi.
    return api != nullptr && ! floating && std::strcmp (api, windowApi) == 0;
}

bool ClapPlugin::createGui (const char* api, bool floating)
{
    jassert (isMainThread());
    // An instance has one editor at a time; a second create fails and leaves the first untouched.
    if (! isWindowApi (api, floating) || editorWindow != nullptr)
        return false;

#if JUCE_LINUX || JUCE_BSD
    // The editor's messages must run on this thread, from the host's timer.
    if (hostTimers == nullptr || ! hostTimers->register_timer (host, guiTimerMs, &guiTimer))
        return false;
#endif

    // The messages must belong to this thread before the window is made. The shared pointer sits
    // in a unique_ptr so that the hold can begin and end with the editor instead of with the
    // plug-in.
    guiMessages = std::make_unique<juce::SharedResourcePointer<HostDrivenMessageLoop>>();
    editorWindow = std::make_unique<ClapEditorWindow> (*processor, [this] (int width, int height) {
        return requestHostResize (width, height);
    });
    // destroyGui undoes the timer and the message handover too, so a failed create leaves nothing
    // behind.
    if (! editorWindow->hasEditor())
    {
        destroyGui();
        return false;
    }
    // A scale the host set before the window existed was kept in guiScale and takes effect here.
    editorWindow->setHostScale (static_cast<float> (guiScale));
    return true;
}

// Each step tolerates what was never made, so the failed create and the destructor can both call
// this.
void ClapPlugin::destroyGui()
{
    if (guiTimer != CLAP_INVALID_ID && hostTimers != nullptr)
        hostTimers->unregister_timer (host, guiTimer);
    guiTimer = CLAP_INVALID_ID;
    // The window goes while this thread still owns the messages; releasing the last hold on
    // guiMessages hands them back to the background thread.
    editorWindow.reset();
    guiMessages.reset();
}

bool ClapPlugin::setGuiScale (double scale)
{
    // Infinite and NaN scales are refused, as are those outside 0.25 to 8; the earlier scale then
    // stays in force.
    if (! std::isfinite (scale) || scale < 0.25 || scale > 8.0)
        return false;
    guiScale = scale;
    if (editorWindow != nullptr)
        editorWindow->setHostScale (static_cast<float> (scale));
    return true;
}

bool ClapPlugin::guiSize (std::uint32_t& width, std::uint32_t& height) const
{
    if (editorWindow == nullptr)
        return false;
    const auto size = editorWindow->neededSize();
    width = static_cast<std::uint32_t> (size.getWidth());
    height = static_cast<std::uint32_t> (size.getHeight());
    // An editor with no extent yet counts as having no size, so the host is not told to use zero.
    return width > 0 && height > 0;
}

bool ClapPlugin::setGuiParent (const clap_window_t& window)
{
    if (editorWindow == nullptr || window.api == nullptr || std::strcmp (window.api, windowApi) != 0)
        return false;
#if JUCE_WINDOWS
    editorWindow->attachTo (window.win32);
#else
    // An X11 window is a number, not an address; it is widened to pointer size to fit attachTo's
    // parameter.
    editorWindow->attachTo (reinterpret_cast<void*> (static_cast<std::uintptr_t> (window.x11)));
#endif
    return true;
}

bool ClapPlugin::showGui (bool show)
{
    if (editorWindow == nullptr)
        return false;
    editorWindow->setVisible (show);
    return true;
}

void ClapPlugin::onTimer (clap_id timer)
{
    // destroyGui resets guiTimer and guiMessages, so a late tick finds no match and does nothing.
    // The double access goes through the unique_ptr and then the shared pointer.
    if (timer == guiTimer && guiMessages != nullptr)
        (*guiMessages)->dispatchPending();
}

bool ClapPlugin::requestHostResize (int width, int height)
{
    // The sizes are tested before the cast, since a negative int would become a huge unsigned one.
    // The result is the host's own answer.
    return hostGui != nullptr && width > 0 && height > 0
        && hostGui->request_resize (host, static_cast<std::uint32_t> (width), static_cast<std::uint32_t> (height));
}

} // namespace ze4417::clap
