#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** Decodes an embedded PNG by its resource name (the file name with the dot
    replaced by an underscore, e.g. "knob_large_png") through the framework's
    image cache, so each image is decoded once. Null when there is no such
    resource. */
juce::Image loadAssetImage (const char* resourceName);

} // namespace ze4417
