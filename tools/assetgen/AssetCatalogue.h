#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace ze4417::assetgen
{

/** Each image is drawn once per scale: at 1x for ordinary screens and at
    2x, by the same drawing code on four times the pixels, for HiDPI screens
    and zoomed editors. */
constexpr int assetScales[] { 1, 2 };

/** One image of the editor: its file, its size in editor pixels, its frames
    (stacked vertically, all of one height) and the function that draws it
    at a scale (image pixels per editor pixel). */
struct AssetSpec
{
    juce::String fileName;
    int width = 0;
    int height = 0;
    int frames = 1;
    juce::String usedBy;
    std::function<juce::Image (int scale)> paint;

    /** The file of the image at `scale`: "knob_large.png", "knob_large_2x.png". */
    juce::String fileNameAt (int scale) const
    {
        return scale == 1 ? fileName : fileName.upToLastOccurrenceOf (".", false, false) + "_" + juce::String (scale) + "x.png";
    }
};

/** Every image the editor and its panels use, in the order of assets/README.md. */
std::vector<AssetSpec> assetCatalogue();

} // namespace ze4417::assetgen
