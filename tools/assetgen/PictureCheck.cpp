/*
 * Encodes drawn images as PNG bytes in memory and compares a drawn image with a stored file. The
 * comparison goes from cheap to costly: it first reads the file, then compares the sizes, and only
 * then goes through the pixels, filling in the message at the step that fails.
 */
#include "PictureCheck.h"

#include <cstdlib>

namespace ze4417::assetgen
{

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return stream.getMemoryBlock();
}

bool showsTheSamePicture (const juce::Image& drawn, const juce::File& file, int tolerance, juce::String& difference)
{
    const auto stored = juce::ImageFileFormat::loadFrom (file);

    if (! stored.isValid())
    {
        difference = "cannot be read as an image";
        return false;
    }

    if (stored.getBounds() != drawn.getBounds())
    {
        difference = "is " + juce::String (stored.getWidth()) + " x " + juce::String (stored.getHeight()) + ", drawn "
            + juce::String (drawn.getWidth()) + " x " + juce::String (drawn.getHeight());
        return false;
    }

    // The bitmap data points into its image, so both images are held here.
    const auto drawnArgb = drawn.convertedToFormat (juce::Image::ARGB);
    // With both images in ARGB, each pixel has four bytes in the same order, which the channel
    // loop relies on.
    const auto storedArgb = stored.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData a (drawnArgb, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (storedArgb, juce::Image::BitmapData::readOnly);
    auto differing = 0;
    auto largest = 0;

    for (auto y = 0; y < a.height; ++y)
    {
        for (auto x = 0; x < a.width; ++x)
        {
            const auto* p = a.getPixelPointer (x, y);
            const auto* q = b.getPixelPointer (x, y);
            auto pixelDifference = 0;

            for (auto channel = 0; channel < 4; ++channel)
                pixelDifference = juce::jmax (pixelDifference, std::abs ((int) p[channel] - (int) q[channel]));

            // A pixel counts once, by its worst channel: differences of 1, 0, 5 and 2 count as 5,
            // which is over a tolerance of 2.
            if (pixelDifference > tolerance)
            {
                if (differing++ == 0)
                    difference = "first differs at (" + juce::String (x) + ", " + juce::String (y) + ")";
                largest = juce::jmax (largest, pixelDifference);
            }
        }
    }

    // Completes the text begun at the first differing pixel, as in "first differs at (3, 7): 12
    // pixel(s) differ, by up to 40 of 255".
    if (differing > 0)
        difference << ": " << differing << " pixel(s) differ, by up to " << largest << " of 255";

    return differing == 0;
}

} // namespace ze4417::assetgen
