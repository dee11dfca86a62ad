#include "editor/OrvaneKnob.h"

#include "editor/FilmstripFrame.h"

namespace ze4417
{

OrvaneKnob::OrvaneKnob (const juce::String& name)
    : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

void OrvaneKnob::setImage (const juce::Image& newImage, int frameCount)
{
    image = newImage;

    if (image.isValid() && frameCount > 0)
    {
        numFrames = frameCount;
        frameHeight = image.getHeight() / frameCount;
        frameWidth = image.getWidth();
    }
    else
    {
        numFrames = 0;
    }

    repaint();
}

int OrvaneKnob::getFrameIndex() const
{
    return ceilingFrameIndex (getValue(), getMinimum(), getMaximum(), numFrames);
}

void OrvaneKnob::paint (juce::Graphics& g)
{
    if (numFrames <= 0)
        return;

    drawFilmstripFrame (g, image, getFrameIndex(), frameWidth, frameHeight, getLocalBounds());
}

} // namespace ze4417
