/*
 * Draws a latching switch whose image holds a separate pressed frame for each toggle state.
 * setImage stores the frame size, and paintButton gets the frame through the virtual
 * getFrameIndex, so a subclass can change the choice without drawing anything itself.
 */
#include "editor/Orvane4StateButton.h"

#include "editor/ButtonKeys.h"
#include "editor/FilmstripFrame.h"
#include "editor/ValueAccessibilityHandler.h"

namespace ze4417
{

Orvane4StateButton::Orvane4StateButton (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
}

void Orvane4StateButton::setImage (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        frameWidth = image.getWidth();
        // An image 200 pixels high gives four frames of 50.
        frameHeight = image.getHeight() / 4;
    }

    repaint();
}

int Orvane4StateButton::getFrameHeight() const
{
    // Reads the image itself, not the stored frameHeight, which keeps its old value after a null
    // image.
    return image.isValid() ? image.getHeight() / 4 : 0;
}

int Orvane4StateButton::getFrameWidth() const
{
    return image.isValid() ? image.getWidth() : 0;
}

int Orvane4StateButton::getFrameIndex (bool isButtonDown) const
{
    // The toggle state picks the pair of frames and the press picks the one within it: on and held
    // gives 3, off and held gives 1.
    if (getToggleState())
        return isButtonDown ? 3 : 2;

    return isButtonDown ? 1 : 0;
}

void Orvane4StateButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    drawFilmstripFrame (g, image, getFrameIndex (shouldDrawButtonAsDown), frameWidth, frameHeight, getLocalBounds());
}

bool Orvane4StateButton::keyPressed (const juce::KeyPress& key)
{
    return pressOnKey (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> Orvane4StateButton::createAccessibilityHandler()
{
    return ValueAccessibilityHandler::forToggle (*this, stateText);
}

} // namespace ze4417
