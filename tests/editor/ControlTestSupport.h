#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417::test
{

/** A strip of `frames` frames of w x h, each filled with its own solid
    colour, so a painted control tells which frame it drew. */
inline juce::Image numberedStrip (int width, int frameHeight, int frames)
{
    juce::Image strip (juce::Image::ARGB, width, frameHeight * frames, true);
    juce::Graphics g (strip);

    for (int i = 0; i < frames; ++i)
    {
        g.setColour (juce::Colour ((juce::uint8) (10 + i), (juce::uint8) (200 - i), (juce::uint8) (i * 2), (juce::uint8) 255));
        g.fillRect (0, i * frameHeight, width, frameHeight);
    }

    return strip;
}

/** Which frame of a numberedStrip a pixel shows, or -1 for none (transparent). */
inline int frameOfPixel (juce::Colour c)
{
    return c.getAlpha() == 0 ? -1 : (int) c.getRed() - 10;
}

/** Paints a control as the editor would (opaque black under it). */
inline juce::Image paintControl (juce::Component& c, bool transparentBackdrop = false)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);

    if (! transparentBackdrop)
        g.fillAll (juce::Colours::black);

    c.paintEntireComponent (g, false);
    return image;
}

/** Counts the repaint requests of a visible component. */
class RepaintCounter final : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++count;
        return true;
    }
    void releaseResources() override {}

    int count = 0;
};

/** A press at a position of a component, as the mouse would send it. */
inline juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
        juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
        &c, &c, now, position, now, 1, false);
}

} // namespace ze4417::test
