#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ze4417
{

/** A panel switch drawn from a two-frame filmstrip: frame 0 off, frame 1 on.
    A click flips the toggle state; everything but the drawing is the
    framework button's own behaviour. */
class Orvane2StateButton : public juce::Button
{
public:
    explicit Orvane2StateButton (const juce::String& name);

    /** Shares the image (two frames stacked vertically) and repaints. A null
        image leaves the frame size as it was and the switch undrawn. */
    void setImage (const juce::Image& newImage);

    /** The frame shown for the current state and the given press state. */
    int getFrameIndex (bool isButtonDown) const;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
        bool shouldDrawButtonAsDown) override;

    /** Space or Enter presses it while it has the keyboard focus. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Read out as a toggle, its state in `stateText`'s words. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The words for the two states ("Off" and "On" unless given). */
    std::function<juce::String (bool)> stateText;

private:
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane2StateButton)
};

} // namespace ze4417
