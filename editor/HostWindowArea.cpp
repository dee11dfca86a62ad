/*
 * Measures how much of a plug-in's X11 window remains in view inside the windows around it. `of`
 * opens a display connection of its own and passes it to measure, which climbs from parent to
 * parent with parentOf and cuts a rectangle down at each level. The Xlib functions are looked up
 * at run time and held in one static object. Without the library, a display or a window's
 * attributes the result is empty, as it always is on other platforms.
 */
#include "editor/HostWindowArea.h"

#if JUCE_LINUX || JUCE_BSD
    #include <X11/Xlib.h>
    #include <dlfcn.h>
#endif

namespace ze4417
{

#if JUCE_LINUX || JUCE_BSD
namespace
{
    /** The few Xlib calls used here, from the library opened at run time. */
    struct Xlib
    {
        Xlib()
            : library (dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL))
        {
            if (library == nullptr)
                return;
            openDisplay = reinterpret_cast<decltype (openDisplay)> (dlsym (library, "XOpenDisplay"));
            closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (library, "XCloseDisplay"));
            queryTree = reinterpret_cast<decltype (queryTree)> (dlsym (library, "XQueryTree"));
            getAttributes = reinterpret_cast<decltype (getAttributes)> (dlsym (library, "XGetWindowAttributes"));
            free = reinterpret_cast<decltype (free)> (dlsym (library, "XFree"));
        }

        ~Xlib()
        {
            if (library != nullptr)
                dlclose (library);
        }

        // Has to be true before any of the pointers is called: a missing library or a single
        // missing symbol leaves a null among them.
        bool loaded() const
        {
            return openDisplay != nullptr && closeDisplay != nullptr && queryTree != nullptr
                && getAttributes != nullptr && free != nullptr;
        }

        void* library;
        // decltype takes the pointer types from the header's prototypes without creating a
        // link-time need for libX11.
        decltype (&XOpenDisplay) openDisplay = nullptr;
        decltype (&XCloseDisplay) closeDisplay = nullptr;
        decltype (&XQueryTree) queryTree = nullptr;
        decltype (&XGetWindowAttributes) getAttributes = nullptr;
        decltype (&XFree) free = nullptr;
    };

    /** The parent of `window`, or None at the root. */
    Window parentOf (const Xlib& x, Display* display, Window window)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int numChildren = 0;
        // A failed query gives 0, the same as reaching the top, so the climb in measure ends
        // there.
        if (x.queryTree (display, window, &root, &parent, &children, &numChildren) == 0)
            return 0;
        // XQueryTree allocates the list of children even though only the parent is wanted, and the
        // caller has to free it.
        if (children != nullptr)
            x.free (children);
        // A window directly under the root is the outermost one that counts, so the root itself
        // never clips.
        return parent == root ? 0 : parent;
    }

    std::optional<HostWindowArea::Sizes> measure (const Xlib& x, Display* display, Window window)
    {
        XWindowAttributes attributes {};
        if (x.getAttributes (display, window, &attributes) == 0)
            return std::nullopt;

        HostWindowArea::Sizes sizes;
        sizes.width = attributes.width;
        sizes.height = attributes.height;

        // The visible part, in the coordinates of the window reached so far.
        auto visible = juce::Rectangle<int> (attributes.width, attributes.height);
        // A window's position is relative to its parent, so adding it moves the visible part into
        // the parent's coordinates.
        auto offset = juce::Point<int> (attributes.x, attributes.y);
        for (auto parent = parentOf (x, display, window); parent != 0; parent = parentOf (x, display, parent))
        {
            XWindowAttributes outer {};
            if (x.getAttributes (display, parent, &outer) == 0)
                return std::nullopt;
            // For example, a 400 x 600 window at (0, 20) in a 400 x 500 parent spans 20 to 620
            // down the parent and is cut at 500, which leaves 480 visible.
            visible = (visible + offset).getIntersection ({ outer.width, outer.height });
            // The rectangle is now in this parent's coordinates, so the next level needs this
            // parent's own position.
            offset = { outer.x, outer.y };
        }

        // If some outer window does not overlap the rectangle at all, both visible sizes come out
        // as 0.
        sizes.visibleWidth = visible.getWidth();
        sizes.visibleHeight = visible.getHeight();
        return sizes;
    }
} // namespace

std::optional<HostWindowArea::Sizes> HostWindowArea::of (juce::ComponentPeer& peer)
{
    // The library is opened on the first call and stays open for later ones.
    static const Xlib x;
    if (! x.loaded())
        return std::nullopt;

    // A connection of its own for a few queries: the framework's is private.
    Display* display = x.openDisplay (nullptr);
    if (display == nullptr)
        return std::nullopt;
    const auto sizes = measure (x, display, (Window) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));
    // The sizes are plain numbers, so they outlive the connection, which is closed whether or not
    // measuring succeeded.
    x.closeDisplay (display);
    return sizes;
}
#else
std::optional<HostWindowArea::Sizes> HostWindowArea::of (juce::ComponentPeer&)
{
    return std::nullopt;
}
#endif

} // namespace ze4417
