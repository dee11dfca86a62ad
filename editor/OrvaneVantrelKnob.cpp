/*
 * Shows one frame of a vertical strip for the slider's value and lets a press either pick a
 * position or start a drag. setImage supplies the frame count that painting, the selection areas
 * and the hit test all depend on, so it comes first. A press is tested against the stored name
 * areas and then against the knob picture, and only the latter reaches the slider's own drag
 * handling.
 */
#include "editor/OrvaneVantrelKnob.h"

#include "editor/FilmstripFrame.h"
#include "editor/PanelLayout.h"
#include "editor/ValueAccessibilityHandler.h"

#include <algorithm>
#include <cmath>

namespace ze4417
{

OrvaneVantrelKnob::OrvaneVantrelKnob (const juce::String& name)
    : OrvaneKnob (name)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

void OrvaneVantrelKnob::setImage (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        numFrames = numPositions;
        frameHeight = image.getHeight() / numPositions;
        frameWidth = image.getWidth();
        knobArea = layout::selectorKnobArea;
    }
    else
    {
        numFrames = 0;
    }

    repaint();
}

// An index past the end of the list is appended, not stored at that index, so the areas must be
// set in ascending order from 0. With two stored, index 4 would land at position 2.
void OrvaneVantrelKnob::setSelectionArea (int index, int y)
{
    if (index < 0 || index > numFrames)
        return;

    const juce::Rectangle<int> area { layout::selectorNameX, y, layout::selectorNameWidth, layout::selectorNameHeight };

    if (index < selectionAreas.size())
        selectionAreas.set (index, area);
    else
        selectionAreas.add (area);
}

int OrvaneVantrelKnob::getSelectorFrameIndex() const
{
    // Guards the division below against an empty range.
    if (numFrames <= 1 || ! (getMaximum() > getMinimum()))
        return 0;

    // With five frames over a range of 0 to 1, a value of 0.6 gives 0.6 * 4 = 2.4 and shows frame
    // 2; frame 3 appears at 0.75.
    const auto position = (getValue() - getMinimum()) / (getMaximum() - getMinimum()) * (numFrames - 1);
    return std::clamp (static_cast<int> (std::floor (position)), 0, numFrames - 1);
}

void OrvaneVantrelKnob::paint (juce::Graphics& g)
{
    if (numFrames <= 0)
        return;

    drawFilmstripFrame (g, image, getSelectorFrameIndex(), frameWidth, frameHeight, knobArea);
}

void OrvaneVantrelKnob::mouseDown (const juce::MouseEvent& e)
{
    // A press that asks for typed entry ends here, with no touch callback, selection or drag.
    if (requestsTypedValue (e))
        return;

    if (onTouched)
        onTouched();

    // Nearest integer with ties to even (the default rounding mode).
    const juce::Point<int> pressPoint { static_cast<int> (std::nearbyint (e.position.x)),
        static_cast<int> (std::nearbyint (e.position.y)) };

    const auto position = findSelectedPosition (pressPoint);

    if (position >= 0)
    {
        setValue ((getMaximum() - getMinimum()) * position / (numFrames - 1), juce::sendNotificationAsync);
        repaint();
    }

    // The knob picture ends at x = 101 and the names start at 105, so one press cannot both select
    // a name and start a drag.
    if (containsWithEdges (knobArea, e.getPosition()))
        juce::Slider::mouseDown (e);
}

int OrvaneVantrelKnob::findSelectedPosition (juce::Point<int> point) const
{
    auto found = -1;

    // Without an image numFrames is 0, so even a stored area cannot match.
    for (int i = 0; i < numFrames && i < selectionAreas.size(); ++i)
        if (containsWithEdges (selectionAreas.getReference (i), point))
            found = i;

    return found;
}

// Unlike the framework's own contains test, this counts the right and bottom edges: an area at
// (105, 0) sized 54 x 13 accepts x from 105 to 159 and y from 0 to 13.
bool OrvaneVantrelKnob::containsWithEdges (juce::Rectangle<int> area, juce::Point<int> point)
{
    return point.x >= area.getX() && point.x <= area.getRight()
        && point.y >= area.getY() && point.y <= area.getBottom();
}

std::unique_ptr<juce::AccessibilityHandler> OrvaneVantrelKnob::createAccessibilityHandler()
{
    return std::make_unique<ValueAccessibilityHandler> (
        *this, juce::AccessibilityRole::comboBox, [this] { return getTextFromValue (getValue()); },
        [this] {
            // Checked at press time, so the callback may be set after this handler has been
            // created.
            if (onTypeValueRequested)
                onTypeValueRequested();
        });
}

} // namespace ze4417
