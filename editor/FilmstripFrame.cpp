/*
 * Paints pictures and knob frames from either the 1x or the 2x drawing. drawAssetImageAt and
 * drawFilmstripFrame only work out rectangles and end in drawAssetImage, the one place that makes
 * this choice, so callers stay in 1x pixels. ceilingFrameIndex turns a value into a frame number
 * and draws nothing.
 */
#include "editor/FilmstripFrame.h"

#include "editor/AssetImages.h"

#include <algorithm>
#include <cmath>

namespace ze4417
{

bool drawsAboveOneToOne (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f;
}

void drawAssetImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> source,
    juce::Rectangle<int> destination)
{
    if (! image.isValid() || source.isEmpty())
        return;

    if (drawsAboveOneToOne (g))
    {
        // Asked only above 1:1, because this lookup may decode the 2x drawing; without one, the 1x
        // picture is used below.
        if (const auto image2x = doubleResolutionOf (image); image2x.isValid())
        {
            // At exactly twice the scale this maps each 2x pixel onto one
            // device pixel: a plain copy, no resampling.
            g.drawImage (image2x, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                source.getX() * 2, source.getY() * 2, source.getWidth() * 2, source.getHeight() * 2);
            return;
        }
    }

    g.drawImage (image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
        source.getX(), source.getY(), source.getWidth(), source.getHeight());
}

void drawAssetImageAt (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    drawAssetImage (g, image, image.getBounds(), image.getBounds().withPosition (x, y));
}

void drawFilmstripFrame (juce::Graphics& g, const juce::Image& image, int frameIndex,
    int frameWidth, int frameHeight, juce::Rectangle<int> destination)
{
    if (frameWidth <= 0 || frameHeight <= 0)
        return;

    drawAssetImage (g, image, { 0, frameIndex * frameHeight, frameWidth, frameHeight }, destination);
}

int ceilingFrameIndex (double value, double minimum, double maximum, int numFrames)
{
    // The negated comparison also catches a NaN bound, besides an empty or reversed range, before
    // the division.
    if (numFrames <= 1 || ! (maximum > minimum))
        return 0;

    // For a range of 0 to 10 and 5 frames, 2.5 gives exactly 1, but 2.6 gives 1.04 and so frame 2.
    const auto position = (value - minimum) / (maximum - minimum) * (numFrames - 1);
    return std::clamp (static_cast<int> (std::ceil (position)), 0, numFrames - 1);
}

} // namespace ze4417
