#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace ze4417::assetgen
{

/** One image of the editor: its file, its size, its frames (stacked
    vertically, all of one height) and the function that draws it. */
struct AssetSpec
{
    juce::String fileName;
    int width = 0;
    int height = 0;
    int frames = 1;
    juce::String usedBy;
    std::function<juce::Image()> paint;
};

/** Every image the editor and its panels use, in the order of assets/README.md. */
std::vector<AssetSpec> assetCatalogue();

} // namespace ze4417::assetgen
