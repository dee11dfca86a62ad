#include "editor/FilmstripFrame.h"

#include <algorithm>
#include <cmath>

namespace ze4417
{

void drawFilmstripFrame (juce::Graphics& g, const juce::Image& image, int frameIndex,
    int frameWidth, int frameHeight, juce::Rectangle<int> destination)
{
    if (! image.isValid() || frameWidth <= 0 || frameHeight <= 0)
        return;

    g.drawImage (image,
        destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
        0, frameIndex * frameHeight, frameWidth, frameHeight);
}

int ceilingFrameIndex (double value, double minimum, double maximum, int numFrames)
{
    if (numFrames <= 1 || ! (maximum > minimum))
        return 0;

    const auto position = (value - minimum) / (maximum - minimum) * (numFrames - 1);
    return std::clamp (static_cast<int> (std::ceil (position)), 0, numFrames - 1);
}

} // namespace ze4417
