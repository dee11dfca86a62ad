#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** A momentary push button drawn from a two-frame filmstrip: frame 0 at
    rest, frame 1 while held down. Without an image it draws nothing and
    still clicks, which makes it an invisible hot spot. */
class Orvane2StateKickButton : public juce::Button
{
public:
    explicit Orvane2StateKickButton (const juce::String& name);

    /** Shares the image (two frames stacked vertically) and repaints. A null
        image leaves the frame size as it was and the button undrawn. */
    void setImage (const juce::Image& newImage);

    /** The frame shown for the given press state (and the toggle state, should
        a caller switch toggling on). */
    int getFrameIndex (bool isButtonDown) const;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
        bool shouldDrawButtonAsDown) override;

    /** Space or Enter presses it while it has the keyboard focus. */
    bool keyPressed (const juce::KeyPress& key) override;

private:
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane2StateKickButton)
};

} // namespace ze4417
