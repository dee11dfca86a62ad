/*
 * Draws a latching switch from an image of two stacked frames. setImage works out the frame size,
 * and each paint asks getFrameIndex which frame to hand to drawFilmstripFrame. Key presses go
 * through pressOnKey.
 */
#include "editor/Orvane2StateButton.h"

#include "editor/ButtonKeys.h"
#include "editor/FilmstripFrame.h"
#include "editor/ValueAccessibilityHandler.h"

namespace ze4417
{

Orvane2StateButton::Orvane2StateButton (const juce::String& name)
    : juce::Button (name)
{
    // getFrameIndex relies on this flag: without it the frame would follow the mouse press instead
    // of the toggle state.
    setClickingTogglesState (true);
}

void Orvane2StateButton::setImage (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        frameWidth = image.getWidth();
        // An image 80 pixels high gives two frames of 40.
        frameHeight = image.getHeight() / 2;
    }

    repaint();
}

int Orvane2StateButton::getFrameIndex (bool isButtonDown) const
{
    if (getClickingTogglesState())
        return getToggleState() ? 1 : 0;

    return isButtonDown ? 1 : 0;
}

void Orvane2StateButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    drawFilmstripFrame (g, image, getFrameIndex (shouldDrawButtonAsDown), frameWidth, frameHeight, getLocalBounds());
}

bool Orvane2StateButton::keyPressed (const juce::KeyPress& key)
{
    return pressOnKey (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> Orvane2StateButton::createAccessibilityHandler()
{
    return ValueAccessibilityHandler::forToggle (*this, stateText);
}

} // namespace ze4417
