/*
 * Checks a knob that doubles as a list of printed positions, by sending it synthetic mouse presses
 * and painting it into an image. The fixture holds one selector with a picture and five selection
 * areas, and counts the drags it reports, so a press can be told apart as a selection, a drag or
 * nothing. The last two tests build a bare selector instead, to show how the areas depend on the
 * picture being set.
 */
#include "ControlTestSupport.h"

#include "editor/OrvaneVantrelKnob.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

/** The delay-type selector set up as the editor does it. */
class SelectorKnob : public testing::Test, private juce::Slider::Listener
{
protected:
    SelectorKnob()
    {
        selector.setBounds (0, 0, 159, 136);
        selector.setVisible (true);
        selector.setImage (test::numberedStrip (101, 109, 5));
        // Steps of 0.25 give five values, one for each frame and selection area: position 3 is
        // 0.75.
        selector.setRange (0.0, 1.0, 0.25);

        // The areas start 16 apart and are 13 high, which leaves a gap between neighbouring names.
        for (int i = 0; i < 5; ++i)
            selector.setSelectionArea (i, i * 16);

        selector.setValue (0.5, juce::dontSendNotification);
        selector.addListener (this);
    }

    // Runs while the selector member still exists, so it never keeps a pointer to a destroyed
    // listener.
    ~SelectorKnob() override { selector.removeListener (this); }

    void press (float x, float y)
    {
        selector.mouseDown (test::pressAt (selector, { x, y }));
    }

    OrvaneVantrelKnob selector { "delayTypeKnob_" };
    int dragsStarted = 0;

private:
    // Pure virtual in the listener interface, so it has to be defined even though only drag starts
    // are counted.
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { ++dragsStarted; }
};

TEST_F (SelectorKnob, PressOnATypeNameSelectsItWithoutADrag)
{
    struct Case
    {
        float x, y;
        double value;
    };
    const Case cases[] {
        { 105.0f, 16.0f, 0.25 }, // top-left corner of position 1
        { 159.0f, 13.0f, 0.0 },  // bottom-right corner of position 0
        { 130.0f, 70.0f, 1.0 },
        { 120.0f, 45.0f, 0.5 },
        { 105.5f, 48.0f, 0.75 }, // rounds to 106
        { 120.0f, 12.5f, 0.0 },  // rounds to 12 (ties to even)
    };

    for (const auto& c : cases)
    {
        // Starts each case from the same value, so a selection made by the previous one cannot
        // carry over.
        selector.setValue (0.5, juce::dontSendNotification);
        press (c.x, c.y);
        EXPECT_EQ (selector.getValue(), c.value) << c.x << ", " << c.y;
    }

    EXPECT_EQ (dragsStarted, 0);
}

TEST_F (SelectorKnob, PressBetweenOrBesideTheNamesSelectsNothing)
{
    // Both edges of an area count as inside, so these points lie just beyond them: 13.5 rounds to
    // 14, past position 0's bottom edge at 13, and 104.5 rounds to 104, left of the edge at 105.
    // Position 4 ends at 64 + 13 = 77, so 78 misses it.
    for (const auto p : { juce::Point<float> (120.0f, 14.0f), { 120.0f, 13.5f }, { 104.5f, 16.0f }, { 160.0f, 20.0f }, { 130.0f, 78.0f } })
    {
        press (p.x, p.y);
        EXPECT_EQ (selector.getValue(), 0.5) << p.x << ", " << p.y;
    }

    EXPECT_EQ (dragsStarted, 0);
}

TEST_F (SelectorKnob, PressOnTheKnobStartsADragAndSelectsNothing)
{
    // The second point is the top-left corner of the knob area, and x = 101 is its right edge,
    // which still counts.
    for (const auto p : { juce::Point<float> (50.0f, 80.0f), { 0.0f, 27.0f }, { 101.0f, 135.0f } })
        press (p.x, p.y);

    EXPECT_EQ (dragsStarted, 3);
    EXPECT_EQ (selector.getValue(), 0.5);

    press (102.0f, 80.0f);
    EXPECT_EQ (dragsStarted, 3) << "just right of the knob picture";
}

TEST_F (SelectorKnob, ShowsItsFrameInTheKnobAreaOnly)
{
    struct Case
    {
        double value;
        int frame;
    };
    for (const auto c : { Case { 0.0, 0 }, Case { 0.25, 1 }, Case { 0.75, 3 }, Case { 1.0, 4 } })
    {
        selector.setValue (c.value, juce::dontSendNotification);
        const auto painted = test::paintControl (selector, true);
        EXPECT_EQ (test::frameOfPixel (painted.getPixelAt (50, 80)), c.frame) << "value " << c.value;
        EXPECT_EQ (test::frameOfPixel (painted.getPixelAt (50, 20)), -1) << "above the knob area";
        EXPECT_EQ (test::frameOfPixel (painted.getPixelAt (130, 40)), -1) << "over the printed names";
    }
}

TEST_F (SelectorKnob, FrameIsRoundedDown)
{
    // An interval of 0 turns snapping off; with steps of 0.25 the slider would move 0.74 to 0.75
    // before a frame was chosen. Unsnapped, 0.74 * 4 = 2.96 gives frame 2.
    selector.setRange (0.0, 1.0, 0.0);
    selector.setValue (0.74);
    EXPECT_EQ (selector.getSelectorFrameIndex(), 2);
    selector.setValue (0.75);
    EXPECT_EQ (selector.getSelectorFrameIndex(), 3);
}

TEST (SelectorAreas, NeedTheImageFirstAndReplaceByIndex)
{
    OrvaneVantrelKnob selector ("delayTypeKnob_");
    selector.setSelectionArea (0, 0);
    selector.setSelectionArea (1, 16);
    EXPECT_EQ (selector.getSelectionAreas().size(), 1) << "without an image only index 0 is taken";

    selector.setImage (test::numberedStrip (101, 109, 5));
    EXPECT_EQ (selector.getKnobArea(), juce::Rectangle<int> (0, 27, 101, 109));

    // Index 1 is now accepted as a second area, while index 0 moves its existing one from y 0 to y
    // 40.
    selector.setSelectionArea (1, 16);
    selector.setSelectionArea (0, 40);
    ASSERT_EQ (selector.getSelectionAreas().size(), 2);
    EXPECT_EQ (selector.getSelectionAreas()[0], juce::Rectangle<int> (105, 40, 54, 13));
    EXPECT_EQ (selector.getSelectionAreas()[1], juce::Rectangle<int> (105, 16, 54, 13));
}

TEST (SelectorAreas, WithoutAnImageNothingIsDrawnOrSelected)
{
    OrvaneVantrelKnob selector ("delayTypeKnob_");
    selector.setBounds (0, 0, 159, 136);
    selector.setVisible (true);
    selector.setRange (0.0, 1.0, 0.25);
    selector.setSelectionArea (0, 0);
    selector.setValue (0.5);

    // With the picture set, this point would fall inside position 0 and change the value to 0.
    selector.mouseDown (test::pressAt (selector, { 120.0f, 5.0f }));
    EXPECT_EQ (selector.getValue(), 0.5);
    EXPECT_EQ (test::frameOfPixel (test::paintControl (selector, true).getPixelAt (50, 80)), -1);
}

} // namespace
} // namespace ze4417
