/*
 * Adds an LED to the four-frame switch by overriding the frame choice and dims the drawing while
 * disabled. The LED state comes in through setLedOn and is read by getFrameIndex during painting.
 */
#include "editor/Orvane4StateButton3PDTLed.h"

#include "editor/FilmstripFrame.h"

namespace ze4417
{

Orvane4StateButton3PDTLed::Orvane4StateButton3PDTLed (const juce::String& name)
    : Orvane4StateButton (name)
{
}

void Orvane4StateButton3PDTLed::setLedOn (bool shouldBeOn)
{
    ledOn = shouldBeOn;

    if (ledOn != lastPaintedLed)
    {
        repaint();
        lastPaintedLed = ledOn;
    }
}

int Orvane4StateButton3PDTLed::getFrameIndex (bool isButtonDown) const
{
    if (getToggleState())
    {
        // The press comes before the LED: while held down, the switch shows frame 3 whether the
        // LED is lit or not.
        if (isButtonDown)
            return 3;

        return ledOn ? 2 : 0;
    }

    return isButtonDown ? 1 : 0;
}

void Orvane4StateButton3PDTLed::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // isEnabled() is false as soon as any parent is disabled.
    g.setOpacity (isEnabled() ? 1.0f : 0.4f);
    drawFilmstripFrame (g, image, getFrameIndex (shouldDrawButtonAsDown), frameWidth, frameHeight, getLocalBounds());
}

} // namespace ze4417
