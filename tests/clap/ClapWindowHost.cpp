// A minimal CLAP host window on plain Xlib, as a Linux DAW shows a plug-in:
// a top-level window the plug-in's editor is placed in, which takes the size
// the plug-in asks for, and the plug-in's timers run from the host's loop.
// tests/window/host_zoom_test.py drives it under Xvfb.
//
// Usage: ze4417_clap_window_host CLAP SECONDS
// Shows the editor in a window titled "CLAP host" and quits after SECONDS.
#include "ClapHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace
{

/** X errors are reported, not fatal, as GTK and Qt hosts treat them: the
    plug-in's X connection shares the process's one handler, and Xlib's
    default exits. On a bare X server without a window manager some atoms
    the plug-in asks about do not exist, which is harmless. */
int reportXError (Display*, XErrorEvent* event)
{
    std::cerr << "X error " << (int) event->error_code << " (request " << (int) event->request_code << ")\n";
    return 0;
}

} // namespace

int main (int argc, char* argv[])
{
    using namespace ze4417::clap_host;
    if (argc != 3)
    {
        std::cerr << "usage: ze4417_clap_window_host CLAP SECONDS\n";
        return 2;
    }

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::cerr << "no X display\n";
        return 1;
    }

    XSetErrorHandler (reportXError);

    const ClapLibrary library (argv[1]);
    if (! library.isLoaded())
    {
        std::cerr << "the CLAP did not load: " << library.getError() << "\n";
        return 1;
    }
    ClapInstance plugin (library);
    if (! plugin || ! plugin.activate (48000.0, 512))
    {
        std::cerr << "the plug-in did not start\n";
        return 1;
    }

    const auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    if (gui == nullptr || ! gui->create (plugin.get(), CLAP_WINDOW_API_X11, false))
    {
        std::cerr << "the plug-in made no editor\n";
        return 1;
    }
    std::uint32_t width = 0, height = 0;
    gui->get_size (plugin.get(), &width, &height);

    const Window window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, width, height, 0, 0, 0);
    XStoreName (display, window, "CLAP host");
    // The window follows every size the plug-in asks for, as hosts that allow it do.
    plugin.onResizeRequest = [display, window] (std::uint32_t w, std::uint32_t h) {
        XResizeWindow (display, window, w, h);
        XFlush (display);
        return true;
    };
    XMapWindow (display, window);
    XFlush (display);

    clap_window_t parent {};
    parent.api = CLAP_WINDOW_API_X11;
    parent.x11 = window;
    if (! gui->set_parent (plugin.get(), &parent) || ! gui->show (plugin.get()))
    {
        std::cerr << "the editor would not go into the window\n";
        return 1;
    }
    std::cout << "shown " << width << " x " << height << std::endl;

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (std::atoi (argv[2]));
    while (std::chrono::steady_clock::now() < end)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
        }
        plugin.runTimers();
        plugin.runMainThreadCallback();
        std::this_thread::sleep_for (std::chrono::milliseconds (16));
    }

    gui->destroy (plugin.get());
    XDestroyWindow (display, window);
    XCloseDisplay (display);
    return 0;
}
