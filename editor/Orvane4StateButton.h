#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ze4417
{

/** A latching footswitch drawn from a four-frame filmstrip: 0 off, 1 off and
    held down, 2 on, 3 on and held down. A click flips the toggle state. The
    footswitch with its LED refines the frame choice. */
class Orvane4StateButton : public juce::Button
{
public:
    explicit Orvane4StateButton (const juce::String& name);

    /** Shares the image (four frames stacked vertically) and repaints. A null
        image leaves the frame size as it was and the switch undrawn. */
    void setImage (const juce::Image& newImage);

    /** Height of one frame: image height / 4, 0 without an image. */
    virtual int getFrameHeight() const;

    /** Width of a frame: the image width, 0 without an image. */
    virtual int getFrameWidth() const;

    /** The frame shown for the current state and the given press state. */
    virtual int getFrameIndex (bool isButtonDown) const;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
        bool shouldDrawButtonAsDown) override;

    /** Space or Enter presses it while it has the keyboard focus. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Read out as a toggle, its state in `stateText`'s words. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The words for the two states ("Off" and "On" unless given). */
    std::function<juce::String (bool)> stateText;

protected:
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane4StateButton)
};

} // namespace ze4417
