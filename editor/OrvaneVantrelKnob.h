#pragma once

#include "editor/OrvaneKnob.h"

namespace ze4417
{

/** The delay-type selector: a five-position rotary switch whose picture
    fills only `knobArea`; the rest of the control lies transparent over the
    five type names printed on the panel. A press on a name selects that
    position at once; a press on the knob itself starts an ordinary drag. */
class OrvaneVantrelKnob final : public OrvaneKnob
{
public:
    static constexpr int numPositions = 5;

    explicit OrvaneVantrelKnob (const juce::String& name);

    /** Shares the five-frame image and places the knob picture at
        (0, 27, 101, 109). Must come before setSelectionArea. */
    void setImage (const juce::Image& newImage);

    /** Makes the rectangle (105, y, 54, 13) select `index`, replacing the area
        stored for that index or appending it. Ignored for an index above the
        frame count, so without an image only index 0 is accepted. */
    void setSelectionArea (int index, int y);

    juce::Rectangle<int> getKnobArea() const noexcept { return knobArea; }
    const juce::Array<juce::Rectangle<int>>& getSelectionAreas() const noexcept { return selectionAreas; }

    /** The frame shown for the current value (rounded down: a position shows
        until the next one is reached). */
    int getSelectorFrameIndex() const;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    /** Read out as a choice of five, by the type's name. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    /** The position whose area holds the point (edges inside; the last match
        wins), or -1. */
    int findSelectedPosition (juce::Point<int> point) const;

    static bool containsWithEdges (juce::Rectangle<int> area, juce::Point<int> point);

    juce::Image image;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    juce::Rectangle<int> knobArea;
    juce::Array<juce::Rectangle<int>> selectionAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneVantrelKnob)
};

} // namespace ze4417
