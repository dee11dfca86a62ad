#include "EditorTestSupport.h"

#include "editor/AssetImages.h"
#include "editor/OrvaneKnob.h"
#include "editor/OrvaneVantrelKnob.h"
#include "editor/ZoomPreference.h"

#include <ZE4417Assets.h>

#include <cmath>

namespace ze4417
{
namespace
{

using Editor = VantrelZE4417AudioProcessorEditor;

//==============================================================================
// The artwork at 2x: every image has a drawing at twice the size, frame for
// frame the same picture.

/** Mean difference (0 ... 255) between a 1x frame and the 2x frame shrunk by
    averaging each 2 x 2 block, over all four channels. */
double meanDifference (const juce::Image& image, const juce::Image& image2x, int frame1x, int frame2x, int frameHeight)
{
    const juce::Image::BitmapData one (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData two (image2x, juce::Image::BitmapData::readOnly);
    double sum = 0.0;

    for (int y = 0; y < frameHeight; ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = one.getPixelColour (x, frame1x * frameHeight + y);
            const auto y2 = 2 * (frame2x * frameHeight + y);
            float r = 0, g = 0, b = 0, alpha = 0;

            for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
            {
                const auto c = two.getPixelColour (2 * x + dx, y2 + dy);
                r += c.getRed() * 0.25f;
                g += c.getGreen() * 0.25f;
                b += c.getBlue() * 0.25f;
                alpha += c.getAlpha() * 0.25f;
            }

            sum += std::abs (a.getRed() - r) + std::abs (a.getGreen() - g) + std::abs (a.getBlue() - b) + std::abs (a.getAlpha() - alpha);
        }
    }

    return sum / (4.0 * frameHeight * image.getWidth());
}

TEST (HiDpiArtwork, EveryImageHasA2xDrawingOfTheSameFrames)
{
    struct Case
    {
        const char* name;
        int frames;
    };
    const Case cases[] {
        { "background_png", 1 },
        { "button_file_png", 2 },
        { "button_preset_prev_png", 2 },
        { "button_preset_next_png", 2 },
        { "switch_ab_png", 2 },
        { "button_copy_a_to_b_png", 2 },
        { "button_copy_b_to_a_png", 2 },
        { "button_tap_png", 2 },
        { "footswitch_png", 4 },
        { "switch_pingpong_png", 2 },
        { "switch_delay_sync_png", 2 },
        { "switch_stereo_mod_png", 2 },
        { "switch_rate_sync_png", 2 },
        { "knob_large_png", 101 },
        { "knob_delay_sync_png", 17 },
        { "knob_small_png", 101 },
        { "knob_rate_sync_png", 19 },
        { "knob_type_png", 5 },
        { "about_png", 1 },
        { "panel_dialog_png", 1 },
        { "panel_browser_png", 1 },
        { "icon_warning_png", 1 },
        { "icon_error_png", 1 },
        { "title_save_as_png", 1 },
        { "button_ok_png", 2 },
        { "button_cancel_png", 2 },
        { "button_save_png", 2 },
        { "button_new_folder_png", 2 },
    };

    // Every embedded image is in the table, once at 1x and once at 2x.
    EXPECT_EQ (ZE4417Assets::namedResourceListSize, 2 * (int) std::size (cases));

    for (const auto& c : cases)
    {
        const auto image = loadAssetImage (c.name).convertedToFormat (juce::Image::ARGB);
        const auto image2x = doubleResolutionOf (loadAssetImage (c.name)).convertedToFormat (juce::Image::ARGB);
        ASSERT_TRUE (image.isValid() && image2x.isValid()) << c.name;
        EXPECT_EQ (image2x.getWidth(), 2 * image.getWidth()) << c.name;
        ASSERT_EQ (image2x.getHeight(), 2 * image.getHeight()) << c.name;

        // Shrunk to 1x, each 2x frame looks like its 1x frame (edges and
        // grain differ a little) and unlike the frames beside it: the strips
        // hold the same frames in the same order.
        const auto frameHeight = image.getHeight() / c.frames;
        for (int frame = 0; frame < c.frames; ++frame)
        {
            const auto same = meanDifference (image, image2x, frame, frame, frameHeight);
            EXPECT_LT (same, 8.0) << c.name << " frame " << frame;

            for (const auto other : { frame - 1, frame + 1 })
            {
                if (other >= 0 && other < c.frames)
                {
                    EXPECT_LT (same, meanDifference (image, image2x, frame, other, frameHeight)) << c.name << " frame " << frame;
                }
            }
        }
    }
}

/** A control painted with `scale` device pixels per editor pixel. */
juce::Image paintAtScale (juce::Component& c, int scale)
{
    juce::Image image (juce::Image::ARGB, c.getWidth() * scale, c.getHeight() * scale, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    g.fillAll (juce::Colours::black);
    c.paintEntireComponent (g, false);
    return image;
}

/** Part `area` of `strip` over black, pixel for pixel. */
juce::Image cutOverBlack (const juce::Image& strip, juce::Rectangle<int> area, juce::Rectangle<int> size, juce::Point<int> at = {})
{
    juce::Image image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.drawImageAt (strip.getClippedImage (area), at.x, at.y);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// At scale 2 a control copies its frame from the 2x strip, pixel for pixel
// (no resampling), with the frame index of the 1x strip; at 1x it shows the
// 1x frame as before.
TEST (HiDpiArtwork, ControlsCopyTheirFrameFromThe2xStripAtScale2)
{
    const auto strip = loadAssetImage ("knob_large_png");
    const auto strip2x = doubleResolutionOf (strip);
    OrvaneKnob knob ("feedbackKnob_");
    knob.setImage (strip, 101);
    knob.setBounds (92, 122, 64, 64);

    for (const auto value : { 0.0, 0.5, 0.731, 1.0 })
    {
        knob.setValue (value, juce::dontSendNotification);
        const auto frame = knob.getFrameIndex();
        EXPECT_TRUE (samePixels (paintAtScale (knob, 1), cutOverBlack (strip, { 0, frame * 64, 64, 64 }, { 64, 64 }))) << value;
        EXPECT_TRUE (samePixels (paintAtScale (knob, 2), cutOverBlack (strip2x, { 0, frame * 128, 128, 128 }, { 128, 128 }))) << value;
    }

    // The selector draws into its knob area only, at 2x too.
    const auto selector = loadAssetImage ("knob_type_png");
    OrvaneVantrelKnob type ("delayTypeKnob_");
    type.setImage (selector);
    type.setRange (0.0, 1.0, 0.25);
    type.setBounds (8, 229, 159, 136);
    type.setValue (0.75, juce::dontSendNotification);
    EXPECT_TRUE (samePixels (paintAtScale (type, 2),
        cutOverBlack (doubleResolutionOf (selector), { 0, 3 * 218, 202, 218 }, { 318, 272 }, { 0, 54 })));

    // An image without a 2x drawing (one a caller made) is simply enlarged.
    const auto plain = test::numberedStrip (64, 64, 101);
    knob.setImage (plain, 101);
    knob.setValue (0.5, juce::dontSendNotification);
    EXPECT_EQ (test::frameOfPixel (paintAtScale (knob, 2).getPixelAt (64, 64)), 50);
}

//==============================================================================
// The host's scale factor and the user's zoom.

class HiDpiEditor : public test::EditorFixture
{
protected:
    /** The editor's size as its parent (the host's window) sees it. */
    juce::Rectangle<int> sizeInParent() { return editor->getBoundsInParent().withZeroOrigin(); }
};

TEST_F (HiDpiEditor, HostScaleFactorScalesTheWindowAndItsArtwork)
{
    openEditor();
    EXPECT_EQ (sizeInParent(), juce::Rectangle<int> (325, 454));

    editor->setScaleFactor (2.0f);
    EXPECT_EQ (sizeInParent(), juce::Rectangle<int> (650, 908));
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (325, 454)); // the layout stays in editor pixels

    // Drawn as a host window would draw it: the background comes from the
    // 2x drawing, pixel for pixel.
    juce::Component hostWindow;
    hostWindow.setSize (650, 908);
    hostWindow.addAndMakeVisible (*editor);
    const auto drawn = hostWindow.createComponentSnapshot (hostWindow.getLocalBounds(), true, 1.0f);
    const auto background2x = doubleResolutionOf (loadAssetImage ("background_png"));
    for (const auto& p : { juce::Point<int> (5, 905), juce::Point<int> (640, 890), juce::Point<int> (40, 250), juce::Point<int> (330, 520) })
        EXPECT_EQ (drawn.getPixelAt (p.x, p.y), background2x.getPixelAt (p.x, p.y)) << p.toString();
    hostWindow.removeChildComponent (editor.get());
}

TEST_F (HiDpiEditor, ZoomChoiceSizesTheWindowTimesTheHostScale)
{
    openEditor();
    struct Case
    {
        int percent;
        float hostScale;
        int width, height;
    };
    for (const auto& c : { Case { 75, 1.0f, 244, 341 }, Case { 125, 1.0f, 406, 568 }, Case { 150, 2.0f, 975, 1362 }, Case { 200, 1.0f, 650, 908 },
             Case { 100, 1.5f, 488, 681 } })
    {
        editor->setScaleFactor (c.hostScale);
        editor->handleFileMenuResult (Editor::firstZoomItem + (int) (std::find (std::begin (ZoomPreference::choices), std::end (ZoomPreference::choices), c.percent) - std::begin (ZoomPreference::choices)));
        EXPECT_EQ (editor->getZoomPercent(), c.percent);
        EXPECT_NEAR (sizeInParent().getWidth(), c.width, 1) << c.percent << " % at " << c.hostScale;
        EXPECT_NEAR (sizeInParent().getHeight(), c.height, 1) << c.percent << " % at " << c.hostScale;
    }
}

TEST_F (HiDpiEditor, ZoomIsAUserPreferenceNotPartOfTheProject)
{
    juce::MemoryBlock stateBefore;
    processor->getStateInformation (stateBefore);

    openEditor();
    EXPECT_EQ (editor->getZoomPercent(), 100);
    EXPECT_FALSE (ZoomPreference::settingsFile().exists());

    // Chosen in the file menu's Zoom sub-menu: ticked there, stored in the
    // settings folder under the (scratch) home, and never in the state.
    editor->handleFileMenuResult (Editor::firstZoomItem + 3); // 150 %
    const auto file = ZoomPreference::settingsFile();
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_TRUE (file.isAChildOf (juce::File ("~")));
    juce::MemoryBlock stateAfter;
    processor->getStateInformation (stateAfter);
    EXPECT_EQ (stateAfter, stateBefore);

    juce::StringArray ticked;
    const auto menu = editor->createFileMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().isTicked)
            ticked.add (it.getItem().text);
    EXPECT_EQ (ticked.joinIntoString ("|"), "150 %");

    // Every editor opened later, of this instance or another, starts there.
    closeEditor();
    openEditor();
    EXPECT_EQ (editor->getZoomPercent(), 150);
    EXPECT_NEAR (sizeInParent().getWidth(), 488, 1);
    VantrelZE4417AudioProcessor otherInstance;
    Editor otherEditor (otherInstance);
    EXPECT_EQ (otherEditor.getZoomPercent(), 150);

    // A settings file holding anything else gives 100 %.
    for (const auto* content : { "<PROPERTIES><VALUE name=\"editorZoomPercent\" val=\"133\"/></PROPERTIES>", "not xml at all", "" })
    {
        file.replaceWithText (content);
        EXPECT_EQ (ZoomPreference::load(), 100) << content;
    }
    EXPECT_FALSE (ZoomPreference::save (90));
}

} // namespace
} // namespace ze4417
