#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ze4417
{

/** How much of a plug-in window the host's windows around it leave in view.

    A host that refuses to resize its window for the pedal's zoom (or says
    yes and does nothing) leaves the larger pedal cropped: the windows the
    pedal is embedded in clip it. The editor asks this after a zoom and
    falls back to a zoom the host's window shows whole.

    Platform: X11. The visible part is the pedal's window intersected with
    each window it is nested in, up to the screen's root (which is left out:
    a host window partly off the screen is still the size it is). libX11 is
    opened when asked, as the framework does, so a plug-in loaded without a
    display needs no X library. Elsewhere, and when there is no answer, it
    returns nothing. */
class HostWindowArea final
{
public:
    struct Sizes
    {
        int width = 0, height = 0; // the window's own size, in screen pixels
        int visibleWidth = 0, visibleHeight = 0;
    };

    /** The sizes of the native window `peer` draws into. */
    static std::optional<Sizes> of (juce::ComponentPeer& peer);
};

} // namespace ze4417
