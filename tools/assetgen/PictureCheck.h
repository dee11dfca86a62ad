#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ze4417::assetgen
{

/** How far a channel (0 to 255) may differ: decoding and premultiplying
    round by a step, while a change one could see moves pixels further. */
constexpr int pixelTolerance = 2;

/** The image as the PNG bytes committed to the repository. */
juce::MemoryBlock encodePng (const juce::Image& image);

/** Whether a committed picture shows what was drawn: the same size, and
    every channel of every pixel within `tolerance` of the drawn one (on the
    0 to 255 scale). Pixels are compared, not PNG bytes, so the same picture
    written by another zlib or libpng, or at another compression level, still
    matches; the tolerance absorbs the rounding of premultiplied alpha. On a
    difference, `difference` says where and how much. */
bool showsTheSamePicture (const juce::Image& drawn, const juce::File& file, int tolerance, juce::String& difference);

} // namespace ze4417::assetgen
