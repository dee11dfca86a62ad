// Draws every image of the editor into a folder.
//
//   ze4417_assetgen <folder>          write the PNGs (the repository's assets/)
//   ze4417_assetgen --check <folder>  regenerate in memory and compare the pixels
//                                     with the PNGs there (exit 1 on a difference)

#include "ArtworkFonts.h"
#include "AssetCatalogue.h"
#include "PictureCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>

namespace
{

using ze4417::assetgen::AssetSpec;
using ze4417::assetgen::encodePng;
using ze4417::assetgen::pixelTolerance;
using ze4417::assetgen::showsTheSamePicture;

/** Renders one asset at one scale and checks that it has the size its
    control expects: scale times the 1x size, so every frame of the 2x strip
    is exactly twice the 1x frame. */
bool renderAsset (const AssetSpec& spec, int scale, juce::Image& image)
{
    image = spec.paint (scale);

    if (image.getWidth() != spec.width * scale || image.getHeight() != spec.height * scale || spec.height % spec.frames != 0)
    {
        std::cerr << spec.fileNameAt (scale) << ": drawn " << image.getWidth() << " x " << image.getHeight()
                  << ", expected " << spec.width * scale << " x " << spec.height * scale << " in " << spec.frames << " frames\n";
        return false;
    }

    return true;
}

int writeAssets (const juce::File& folder)
{
    if (! folder.createDirectory())
    {
        std::cerr << "Cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& spec : ze4417::assetgen::assetCatalogue())
    {
        for (const auto scale : ze4417::assetgen::assetScales)
        {
            juce::Image image;

            if (! renderAsset (spec, scale, image))
                return 1;

            const auto file = folder.getChildFile (spec.fileNameAt (scale));
            const auto png = encodePng (image);

            if (! file.replaceWithData (png.getData(), png.getSize()))
            {
                std::cerr << "Cannot write " << file.getFullPathName() << "\n";
                return 1;
            }

            std::cout << spec.fileNameAt (scale) << "  " << spec.width * scale << " x " << spec.height * scale << ", "
                      << spec.frames << " frame(s)\n";
        }
    }

    return 0;
}

int checkAssets (const juce::File& folder)
{
    auto differences = 0;

    for (const auto& spec : ze4417::assetgen::assetCatalogue())
    {
        for (const auto scale : ze4417::assetgen::assetScales)
        {
            juce::Image image;

            if (! renderAsset (spec, scale, image))
                return 1;

            juce::String difference;

            if (! showsTheSamePicture (image, folder.getChildFile (spec.fileNameAt (scale)), pixelTolerance, difference))
            {
                std::cerr << spec.fileNameAt (scale) << " differs from what the generator draws: " << difference << "\n";
                ++differences;
            }
        }
    }

    if (differences == 0)
        std::cout << "All assets match the generator.\n";

    return differences == 0 ? 0 : 1;
}

} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    const auto check = argc == 3 && juce::String (argv[1]) == "--check";

    if (argc != 2 && ! check)
    {
        std::cerr << "usage: ze4417_assetgen [--check] <assets folder>\n";
        return 2;
    }

    if (! ze4417::assetgen::ArtworkFonts::load())
        return 1;

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[argc - 1]);
    return check ? checkAssets (folder) : writeAssets (folder);
}
