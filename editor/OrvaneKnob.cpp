/*
 * Turns the framework's slider into a knob painted from a strip of frames, and reports to its
 * owner through callbacks. The slider keeps the value and does the dragging; paint() maps that
 * value to a frame. The mouse handlers call the slider first and the owner second, so the owner
 * reads the new value. The owner may leave any callback unset.
 */
#include "editor/OrvaneKnob.h"

#include "editor/FilmstripFrame.h"
#include "editor/KnobKeys.h"
#include "processor/ParameterText.h"

namespace ze4417
{

OrvaneKnob::OrvaneKnob (const juce::String& name)
    : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // A drag with Shift is fine, as in most plug-ins; Ctrl, Alt and Cmd
    // keep the framework's fine mode too.
    setVelocityModeParameters (1.0, 1, 0.0, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlAltCommandModifiers | juce::ModifierKeys::shiftModifier));
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
}

// Frames are cut by whole-number division: a strip 6464 high with 101 frames gives 64 each, and
// leftover rows at the bottom are not used. The count is checked before dividing. Without a usable
// strip numFrames becomes 0, which makes paint() return before it reads the old frame size.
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

juce::String OrvaneKnob::getTextFromValue (double value)
{
    if (parameterIndex < 0)
        return juce::Slider::getTextFromValue (value);
    return parameters::displayTextWithUnit (parameterIndex, static_cast<float> (value));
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

void OrvaneKnob::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    if (onTouched)
        onTouched();
}

void OrvaneKnob::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    // Leaving during a drag is not letting go. If the drag ends outside, mouseUp() reports it; if
    // it ends over the knob, mouseUp() stays silent and the later exit reports it.
    if (! isMouseButtonDown() && onLetGo)
        onLetGo();
}

bool OrvaneKnob::requestsTypedValue (const juce::MouseEvent& e)
{
    // Without an owner to ask, a right-click is treated as an ordinary press.
    if (! e.mods.isPopupMenu() || ! onTypeValueRequested)
        return false;

    onTypeValueRequested();
    return true;
}

void OrvaneKnob::mouseDown (const juce::MouseEvent& e)
{
    // Returns before the slider sees the press, so no drag starts.
    if (requestsTypedValue (e))
        return;

    juce::Slider::mouseDown (e);
    if (onTouched)
        onTouched();
}

void OrvaneKnob::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    if (! isMouseOver() && onLetGo)
        onLetGo();
}

void OrvaneKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, wheel);
    if (onTouched)
        onTouched();
}

bool OrvaneKnob::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::returnKey) && onTypeValueRequested)
    {
        onTypeValueRequested();
        return true;
    }

    // An empty result means the key is not one for the knob. Return also gets here when no owner
    // takes typed values.
    const auto target = knobKeys::target (parameterIndex, static_cast<float> (getValue()), key);
    if (! target)
        return false; // Tab, T and the rest go on to the pedal

    if (onKeyboardMove)
        onKeyboardMove (*target);
    else
        setValue (*target, juce::sendNotificationSync);
    return true;
}

void OrvaneKnob::focusLost (FocusChangeType cause)
{
    juce::Slider::focusLost (cause);
    // The pointer may still rest on the knob or hold it; then the later exit or release reports
    // it.
    if (! isMouseOverOrDragging() && onLetGo)
        onLetGo();
}

} // namespace ze4417
