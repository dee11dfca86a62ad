#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ze4417
{

/** A rotary knob drawn from a filmstrip of any number of frames, the first at
    the minimum and the last at the maximum. Range 0..1, continuous, vertical
    drag, no text box; the value knobs derive from it and add their texts.

    Dragging with Shift (or Ctrl, Alt or Cmd) moves it finely. It tells its
    owner when it is touched (hovered, pressed, turned by the wheel) and let
    go, so that the owner can show its value, and when a right-click asks to
    type a value.

    With the keyboard focus (Tab), the keys of KnobKeys turn it and Enter
    asks to type a value, as a right-click does; a click does not take the
    focus, so the pedal's own keys keep working after one. */
class OrvaneKnob : public juce::Slider
{
public:
    explicit OrvaneKnob (const juce::String& name);

    /** Shares the image, cut into `frameCount` frames stacked vertically, and
        repaints. A null image (or no frames) leaves the knob undrawn. */
    void setImage (const juce::Image& newImage, int frameCount);

    int getNumFrames() const noexcept { return numFrames; }

    /** The frame shown for the current value. */
    int getFrameIndex() const;

    /** The host parameter the knob sets: its text is then the host's, with
        the unit ("5.00", "350 ms"), wherever the knob's value is read out.
        -1 (the default) for none. */
    void setParameterIndex (int index) noexcept { parameterIndex = index; }
    int getParameterIndex() const noexcept { return parameterIndex; }

    juce::String getTextFromValue (double value) override;

    void paint (juce::Graphics& g) override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusLost (FocusChangeType cause) override;

    /** Hovered, pressed or turned by the wheel. */
    std::function<void()> onTouched;
    /** Neither hovered nor held any more. */
    std::function<void()> onLetGo;
    /** A right-click or Enter: the owner offers to type a value. */
    std::function<void()> onTypeValueRequested;
    /** A key turned the knob to this parameter value (0..1): the owner sets
        it, as one gesture. Without an owner the knob takes it itself. */
    std::function<void (float)> onKeyboardMove;

protected:
    /** True for a right-click (or Ctrl-click where that means one), which
        asks for a typed value instead of starting a drag. */
    bool requestsTypedValue (const juce::MouseEvent& e);

private:
    juce::Image image;
    int parameterIndex = -1;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneKnob)
};

} // namespace ze4417
