/*
 * Checks which strip frame three kinds of juce::Button paint, and how they react to clicks, LED
 * changes, a null image and a disabled parent. The strips have numbered frames: paintedFrame
 * forces the toggle and press state, paints the button and reads the frame number back from one
 * pixel, while clickWithMouse goes through the mouse callbacks instead. The two-state tests build
 * their own buttons; the footswitch tests get a fresh switch with a four-frame strip from their
 * fixture.
 */
#include "ControlTestSupport.h"

#include "editor/Orvane2StateButton.h"
#include "editor/Orvane2StateKickButton.h"
#include "editor/Orvane4StateButton3PDTLed.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

/** The frame a button paints for a toggle and press state, read back from
    the pixels of a numbered strip. */
template <typename ButtonType>
int paintedFrame (ButtonType& button, bool toggleOn, bool held)
{
    button.setToggleState (toggleOn, juce::dontSendNotification);
    // Setting the state directly shows a press without a mouse event, so no click fires and the
    // toggle state set above stays put.
    button.setState (held ? juce::Button::buttonDown : juce::Button::buttonNormal);
    // The pixel must lie inside the frame: (5, 5) fits both the 20 by 10 and the 11 by 8 strips.
    return test::frameOfPixel (test::paintControl (button, true).getPixelAt (5, 5));
}

/** Presses and releases a button with the mouse; the mouse has left by the
    release, as after a quick click. */
void clickWithMouse (juce::Button& button)
{
    // Button keeps its mouse callbacks protected; the component's are public.
    auto& component = static_cast<juce::Component&> (button);
    component.mouseDown (test::pressAt (button, { 3.0f, 3.0f }));
    // juce::Button clicks on release, and only if the press had put it in the down state, so the
    // order matters.
    component.mouseUp (test::pressAt (button, { 3.0f, 3.0f }));
}

TEST (TwoStateButtons, SwitchShowsItsStateAndPushButtonShowsThePress)
{
    Orvane2StateButton toggle ("toggle");
    Orvane2StateKickButton kick ("kick");

    for (juce::Button* b : { (juce::Button*) &toggle, (juce::Button*) &kick })
        b->setSize (20, 10);

    toggle.setImage (test::numberedStrip (20, 10, 2));
    kick.setImage (test::numberedStrip (20, 10, 2));

    // The switch's frame follows `on` and the push button's follows `held`: off but held gives 0
    // and 1, on but released gives 1 and 0.
    struct Case
    {
        bool on, held;
        int toggleFrame, kickFrame;
    };
    for (const auto c : { Case { false, false, 0, 0 }, Case { false, true, 0, 1 }, Case { true, false, 1, 0 }, Case { true, true, 1, 1 } })
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", held " << c.held);
        EXPECT_EQ (paintedFrame (toggle, c.on, c.held), c.toggleFrame);
        EXPECT_EQ (paintedFrame (kick, c.on, c.held), c.kickFrame);
    }
}

TEST (TwoStateButtons, ClickTogglesOnlyTheSwitch)
{
    Orvane2StateButton toggle ("toggle");
    Orvane2StateKickButton kick ("kick");
    auto kickClicks = 0;
    kick.onClick = [&] { ++kickClicks; };

    for (juce::Button* b : { (juce::Button*) &toggle, (juce::Button*) &kick })
    {
        b->setBounds (0, 0, 20, 10);
        // Components start invisible, and an invisible juce::Button does not enter the down state,
        // so the click would be lost.
        b->setVisible (true);
        clickWithMouse (*b);
    }

    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_FALSE (kick.getToggleState());
    EXPECT_EQ (kickClicks, 1);
}

TEST (TwoStateButtons, HotSpotWithoutImageDrawsNothingButStillClicks)
{
    Orvane2StateKickButton hotSpot ("aboutShowButton_");
    hotSpot.setBounds (0, 0, 109, 58);
    hotSpot.setVisible (true);
    auto clicks = 0;
    hotSpot.onClick = [&] { ++clicks; };

    for (auto held : { false, true })
    {
        hotSpot.setState (held ? juce::Button::buttonDown : juce::Button::buttonNormal);
        const auto painted = test::paintControl (hotSpot, true);

        // Samples a 7-pixel grid; a 109 by 58 picture gives 16 by 9 points.
        for (int y = 0; y < painted.getHeight(); y += 7)
            for (int x = 0; x < painted.getWidth(); x += 7)
                ASSERT_EQ (painted.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
    }

    // The loop ends with the button held, so release it before the click is simulated.
    hotSpot.setState (juce::Button::buttonNormal);
    clickWithMouse (hotSpot);
    EXPECT_EQ (clicks, 1);
}

TEST (TwoStateButtons, NullImageKeepsThePreviousFrameSize)
{
    Orvane2StateButton button ("toggle");
    button.setSize (20, 10);
    button.setImage (test::numberedStrip (20, 10, 2));
    button.setImage ({});
    // With the toggle on, a strip still in use would give frame 1 here.
    EXPECT_EQ (paintedFrame (button, true, false), -1) << "a null image draws nothing";
}

//==============================================================================
class Footswitch : public testing::Test
{
protected:
    Footswitch()
    {
        footswitch.setBounds (0, 0, 11, 8);
        footswitch.setImage (test::numberedStrip (11, 8, 4));
    }

    Orvane4StateButton3PDTLed footswitch { "bypassButton_" };
};

TEST_F (Footswitch, LedShowsOnlyWhileTheSwitchIsOn)
{
    struct Case
    {
        bool on, held, led;
        int frame;
    };
    // All eight combinations. A press outranks the LED, giving 1 when off and 3 when on; the LED
    // matters only when on and released, choosing 2 over 0.
    const Case cases[] {
        { false, false, false, 0 },
        { false, false, true, 0 },
        { false, true, false, 1 },
        { false, true, true, 1 },
        { true, false, false, 0 },
        { true, false, true, 2 },
        { true, true, false, 3 },
        { true, true, true, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", held " << c.held << ", led " << c.led);
        footswitch.setLedOn (c.led);
        EXPECT_EQ (paintedFrame (footswitch, c.on, c.held), c.frame);
    }
}

TEST_F (Footswitch, FrameSizesComeFromTheImage)
{
    EXPECT_EQ (footswitch.getFrameWidth(), 11);
    EXPECT_EQ (footswitch.getFrameHeight(), 8);

    Orvane4StateButton3PDTLed empty ("empty");
    EXPECT_EQ (empty.getFrameWidth(), 0);
    EXPECT_EQ (empty.getFrameHeight(), 0);
}

TEST_F (Footswitch, DrawsAtReducedOpacityWhenAParentIsDisabled)
{
    juce::Component parent;
    // Adding by reference leaves ownership with the fixture; the parent merely detaches the switch
    // when it is destroyed.
    parent.addAndMakeVisible (footswitch);
    const auto enabledGreen = test::paintControl (footswitch).getPixelAt (5, 5).getGreen();

    parent.setEnabled (false);
    const auto disabledGreen = test::paintControl (footswitch).getPixelAt (5, 5).getGreen();

    // The tolerance absorbs 8-bit rounding: a green of 100 must come out between 38.5 and 41.5.
    EXPECT_NEAR (disabledGreen, enabledGreen * 0.4, 1.5);
}

TEST_F (Footswitch, LedRepaintsOnlyWhenItChanges)
{
    // Must come first, since repaints of an invisible component never reach its cached image.
    footswitch.setVisible (true);
    auto* counter = new test::RepaintCounter();
    // The component takes ownership of the counter and deletes it, so the test must not.
    footswitch.setCachedComponentImage (counter);
    counter->count = 0;

    // The first state after construction differs from the one assumed painted.
    footswitch.setLedOn (false);
    EXPECT_EQ (counter->count, 1);

    for (int tick = 0; tick < 5; ++tick)
        footswitch.setLedOn (false);
    EXPECT_EQ (counter->count, 1);

    footswitch.setLedOn (true);
    footswitch.setLedOn (true);
    EXPECT_EQ (counter->count, 2);
    EXPECT_TRUE (footswitch.isLedOn());

    footswitch.setLedOn (false);
    EXPECT_EQ (counter->count, 3);
}

} // namespace
} // namespace ze4417
