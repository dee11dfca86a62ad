/*
 * Draws a push button from an image of two stacked frames, using the second while the button is
 * held. setImage sets the frame size that paintButton later uses, and pressOnKey handles the
 * keyboard.
 */
#include "editor/Orvane2StateKickButton.h"

#include "editor/ButtonKeys.h"
#include "editor/FilmstripFrame.h"

namespace ze4417
{

Orvane2StateKickButton::Orvane2StateKickButton (const juce::String& name)
    : juce::Button (name)
{
    // Left momentary: the framework's toggle-on-click flag stays off.
}

void Orvane2StateKickButton::setImage (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        frameWidth = image.getWidth();
        // Whole-number division: a height of 101 gives frames of 50 and leaves the last row out.
        frameHeight = image.getHeight() / 2;
    }

    repaint();
}

int Orvane2StateKickButton::getFrameIndex (bool isButtonDown) const
{
    // Not taken with the constructor's settings; it applies once a caller turns toggling on, and
    // the press then no longer shows.
    if (getClickingTogglesState())
        return getToggleState() ? 1 : 0;

    return isButtonDown ? 1 : 0;
}

void Orvane2StateKickButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    drawFilmstripFrame (g, image, getFrameIndex (shouldDrawButtonAsDown), frameWidth, frameHeight, getLocalBounds());
}

bool Orvane2StateKickButton::keyPressed (const juce::KeyPress& key)
{
    return pressOnKey (*this, key);
}

} // namespace ze4417
