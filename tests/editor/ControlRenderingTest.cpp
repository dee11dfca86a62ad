/*
 * Paints editor controls off screen with their shipped image strips and checks, pixel by pixel,
 * which frame each one shows. Every rendering test loads a strip, gives it to a control with fixed
 * bounds, sets a value or button state and passes the control to matchingFrame. That helper paints
 * the control over black and compares the result with each frame drawn by expectedFrame. The last
 * test checks the images themselves, including that strip heights divide evenly into frames, which
 * expectedFrame relies on.
 */
#include "ControlTestSupport.h"

#include "editor/AssetImages.h"
#include "editor/Orvane2StateButton.h"
#include "editor/Orvane2StateKickButton.h"
#include "editor/Orvane2msLog25Knob.h"
#include "editor/Orvane4StateButton3PDTLed.h"
#include "editor/OrvaneDelaySyncKnob.h"
#include "editor/OrvaneModDelaySyncKnob.h"
#include "editor/OrvaneVantrelKnob.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

// The controls drawn with the shipped artwork: each painted control must show
// exactly the pixels of the frame its state selects, and no other frame.

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Images of different size count as unequal, which also keeps the loops below within both
    // images.
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** Frame `index` of a strip, drawn over black into `area` of an image of
    `size`, as a control places it. */
juce::Image expectedFrame (const juce::Image& strip, int frames, int index, juce::Rectangle<int> size, juce::Rectangle<int> area)
{
    // Frames are stacked vertically and equally high: 6464 rows with 101 frames give 64 rows each,
    // so frame 20 starts at row 1280. A height that did not divide evenly would shift the later
    // frames.
    const auto frameHeight = strip.getHeight() / frames;
    juce::Image image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
    juce::Graphics g (image);
    // Must be the same backdrop paintControl uses, or translucent artwork would blend to different
    // pixels.
    g.fillAll (juce::Colours::black);
    g.drawImage (strip, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, index * frameHeight, strip.getWidth(), frameHeight);
    return image;
}

/** The only frame of the strip whose pixels the painted control shows, or -1. */
int matchingFrame (juce::Component& control, const juce::Image& strip, int frames, juce::Rectangle<int> area)
{
    const auto painted = test::paintControl (control);
    // Both failure results, -1 for no match and -2 for an ambiguous one, are negative, so neither
    // can equal an expected frame index.
    auto found = -1;

    // The search goes on after a match, since only a full pass can show that the frame is unique.
    for (int i = 0; i < frames; ++i)
    {
        if (samePixels (painted, expectedFrame (strip, frames, i, control.getLocalBounds(), area)))
        {
            if (found >= 0)
                return -2; // two identical frames: the test could not tell them apart
            found = i;
        }
    }

    return found;
}

TEST (ControlRendering, KnobsDrawTheFrameOfTheirValue)
{
    const auto large = loadAssetImage ("knob_large_png");
    ASSERT_TRUE (large.isValid());
    Orvane2msLog25Knob delay ("delayKnob_");
    delay.setImage (large, 101);
    delay.setBounds (16, 122, 64, 64);

    struct Case
    {
        double value;
        int frame;
    };
    // The value 0.501 lies just past step 50 of 100 and must already show frame 51, where rounding
    // to the nearest step would give 50.
    for (const auto c : { Case { 0.0, 0 }, Case { 0.2, 20 }, Case { 0.501, 51 }, Case { 1.0, 100 } })
    {
        delay.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (matchingFrame (delay, large, 101, delay.getLocalBounds()), c.frame) << "value " << c.value;
    }

    const auto rateSyncStrip = loadAssetImage ("knob_rate_sync_png");
    OrvaneModDelaySyncKnob rateSync ("rateSyncKnob_");
    rateSync.setImage (rateSyncStrip, 19);
    rateSync.setBounds (177, 247, 54, 54);

    for (int step : { 0, 3, 18 })
    {
        // These values fall slightly short of even eighteenths: step 3 gives about 0.1657 rather
        // than 0.1667, and step 18 about 0.9945. Truncating value times 18 would give frames 2 and
        // 17 instead of 3 and 18.
        rateSync.setValue (step * 0.05524861812591553, juce::dontSendNotification);
        EXPECT_EQ (matchingFrame (rateSync, rateSyncStrip, 19, rateSync.getLocalBounds()), step);
    }
}

TEST (ControlRendering, SelectorDrawsItsFrameIntoTheKnobArea)
{
    const auto strip = loadAssetImage ("knob_type_png");
    OrvaneVantrelKnob selector ("delayTypeKnob_");
    selector.setImage (strip);
    selector.setRange (0.0, 1.0, 0.25);
    selector.setBounds (8, 229, 159, 136);

    for (int position = 0; position < 5; ++position)
    {
        selector.setValue (position * 0.25, juce::dontSendNotification);
        // The control is 159 x 136 but a frame is only 101 x 109, so the artwork goes into
        // getKnobArea(). The expected image stays black elsewhere, so anything else painted
        // outside that area fails the match too.
        EXPECT_EQ (matchingFrame (selector, strip, 5, selector.getKnobArea()), position);
    }
}

TEST (ControlRendering, FootswitchAndSwitchesDrawTheFrameOfTheirState)
{
    const auto footswitchStrip = loadAssetImage ("footswitch_png");
    Orvane4StateButton3PDTLed footswitch ("bypassButton_");
    footswitch.setImage (footswitchStrip);
    footswitch.setBounds (238, 357, 55, 96);

    footswitch.setToggleState (true, juce::dontSendNotification);
    footswitch.setLedOn (true);
    // Toggled on and lit selects frame 2; the steps below reach frame 0 with the LED dark and
    // frame 1 while pressed. Each step builds on the state left by the one before.
    EXPECT_EQ (matchingFrame (footswitch, footswitchStrip, 4, footswitch.getLocalBounds()), 2);

    // Switched on with the LED dark looks exactly like switched off.
    footswitch.setLedOn (false);
    // Kept as an image because the same control is changed before the second painting.
    const auto onDark = test::paintControl (footswitch);
    footswitch.setToggleState (false, juce::dontSendNotification);
    EXPECT_TRUE (samePixels (onDark, test::paintControl (footswitch)));
    EXPECT_EQ (matchingFrame (footswitch, footswitchStrip, 4, footswitch.getLocalBounds()), 0);

    // Sets the pressed look directly, without a mouse event; the switch is still off and its LED
    // dark here.
    footswitch.setState (juce::Button::buttonDown);
    EXPECT_EQ (matchingFrame (footswitch, footswitchStrip, 4, footswitch.getLocalBounds()), 1);

    const auto switchStrip = loadAssetImage ("switch_pingpong_png");
    Orvane2StateButton pingpong ("pingpongOnButton_");
    pingpong.setImage (switchStrip);
    pingpong.setBounds (43, 71, 50, 16);

    for (auto on : { false, true })
    {
        pingpong.setToggleState (on, juce::dontSendNotification);
        EXPECT_EQ (matchingFrame (pingpong, switchStrip, 2, pingpong.getLocalBounds()), on ? 1 : 0);
    }

    const auto okStrip = loadAssetImage ("button_ok_png");
    Orvane2StateKickButton ok ("OK");
    ok.setImage (okStrip);
    ok.setBounds (16, 307, 132, 51);
    ok.setState (juce::Button::buttonDown);
    EXPECT_EQ (matchingFrame (ok, okStrip, 2, ok.getLocalBounds()), 1);
}

TEST (ControlRendering, EveryEmbeddedImageHasItsControlsSize)
{
    struct Case
    {
        const char* name;
        int width, height, frames;
    };
    // Heights are those of the whole strip: knob_rate_sync_png has 19 frames of 54 rows, 1026 in
    // all.
    const Case cases[] {
        { "background_png", 325, 454, 1 },
        { "button_file_png", 60, 58, 2 },
        { "button_preset_prev_png", 29, 58, 2 },
        { "button_preset_next_png", 30, 58, 2 },
        { "switch_ab_png", 37, 38, 2 },
        { "button_copy_a_to_b_png", 70, 48, 2 },
        { "button_copy_b_to_a_png", 70, 48, 2 },
        { "button_tap_png", 44, 48, 2 },
        { "footswitch_png", 55, 384, 4 },
        { "switch_pingpong_png", 50, 32, 2 },
        { "switch_delay_sync_png", 41, 32, 2 },
        { "switch_stereo_mod_png", 51, 32, 2 },
        { "switch_rate_sync_png", 41, 32, 2 },
        { "knob_large_png", 64, 6464, 101 },
        { "knob_delay_sync_png", 64, 1088, 17 },
        { "knob_small_png", 54, 5454, 101 },
        { "knob_rate_sync_png", 54, 1026, 19 },
        { "knob_type_png", 101, 545, 5 },
        { "about_png", 325, 454, 1 },
        { "panel_dialog_png", 325, 454, 1 },
        { "panel_browser_png", 325, 454, 1 },
        { "icon_warning_png", 325, 454, 1 },
        { "icon_error_png", 325, 454, 1 },
        { "title_save_as_png", 325, 454, 1 },
        { "button_ok_png", 132, 102, 2 },
        { "button_cancel_png", 132, 102, 2 },
        { "button_save_png", 132, 102, 2 },
        { "button_new_folder_png", 132, 102, 2 },
    };

    for (const auto& c : cases)
    {
        const auto image = loadAssetImage (c.name);
        // A missing image ends the test here, while a wrong size below is reported and the
        // remaining images are still checked.
        ASSERT_TRUE (image.isValid()) << c.name;
        EXPECT_EQ (image.getWidth(), c.width) << c.name;
        EXPECT_EQ (image.getHeight(), c.height) << c.name;
        EXPECT_EQ (image.getHeight() % c.frames, 0) << c.name;
    }
}

} // namespace
} // namespace ze4417
