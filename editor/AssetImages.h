#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** Decodes an embedded PNG by its resource name (the file name with the dot
    replaced by an underscore, e.g. "knob_large_png") through the framework's
    image cache, so each image is decoded once. Null when there is no such
    resource.

    Every picture is also embedded drawn at twice the resolution
    ("knob_large_2x_png"). The image returned carries that drawing with it
    (see doubleResolutionOf), so whoever holds the picture, a control or a
    panel, can paint the sharp one on a HiDPI screen or a zoomed editor
    without a second handle, while frame sizes and layout stay in editor
    pixels. The 2x drawing is decoded when it is first asked for. Message
    thread only. */
juce::Image loadAssetImage (const char* resourceName);

/** Attaches `image2x`, the same picture drawn at twice the size, to `image`
    (and to every handle sharing its pixels). Ignored unless `image2x` is
    exactly twice as wide and as high. */
void attachDoubleResolution (const juce::Image& image, const juce::Image& image2x);

/** The 2x drawing of `image` (decoded on the first call), or a null image. */
juce::Image doubleResolutionOf (const juce::Image& image);

} // namespace ze4417
