// Renders the whole artwork into one PNG for review: the editor face in a few
// states, drawn by the real control classes from the embedded images, the
// panels as the editor composes them, and every filmstrip at a few frames;
// then the same at 2x, as a HiDPI screen shows it (the 2x drawings, not the
// 1x ones enlarged).
//
//   ze4417_contactsheet <output folder>     writes <folder>/contact_sheet.png

#include "ArtworkFonts.h"

#include "editor/AssetImages.h"
#include "editor/Orvane2StateButton.h"
#include "editor/Orvane2StateKickButton.h"
#include "editor/Orvane2msLog25Knob.h"
#include "editor/Orvane4StateButton3PDTLed.h"
#include "editor/OrvaneDelaySyncKnob.h"
#include "editor/OrvaneKnob.h"
#include "editor/OrvaneModDelaySyncKnob.h"
#include "editor/OrvaneModRateFreq20HzMaxLog10Knob.h"
#include "editor/OrvaneVantrelKnob.h"

#include <iostream>

namespace
{

using namespace ze4417;
using assetgen::ArtworkFonts;

const juce::Colour sheetColour { 0xff2b2e33 };
const juce::Colour captionColour { 0xffd0d0d0 };

/** The settings one mock-up of the editor face shows. */
struct FaceState
{
    // One flag sets the four two-state switches and picks which knob of each overlapping pair
    // shows: false shows delay and rate, true shows delaySync and rateSync in the same places.
    bool switchesOn = false;
    bool channelB = false;
    bool effectOn = true;
    bool ledOn = false;
    double delay = 0.5, feedback = 0.5, wet = 0.5, dry = 0.5, rate = 0.2, depth = 0.0;
    // Both values lie exactly on a step of their strips: 17 frames give 16 steps and 0.625 * 16 =
    // 10, while 19 frames give 18 steps and 1/6 * 18 = 3. The long literal is 1/6 rounded to a
    // float and widened to double.
    double delaySync = 0.625, rateSync = 0.1666666716337204;
    double type = 0.0;
};

/** A stand-in for the editor window: the background with the controls at
    their places, set to a FaceState. */
class FaceMockup final : public juce::Component
{
public:
    // Builds the whole face once from the state, which is not kept: a different look needs another
    // FaceMockup. Values are set with dontSendNotification, since there is no processor or
    // listener here that should react to them.
    explicit FaceMockup (const FaceState& s)
    {
        background = loadAssetImage ("background_png");
        setSize (325, 454);

        button (file, "button_file_png", { 4, 3, 60, 29 });
        button (presetDec, "button_preset_prev_png", { 262, 3, 29, 29 });
        button (presetInc, "button_preset_next_png", { 291, 3, 29, 29 });
        toggle (ab, "switch_ab_png", { 105, 37, 37, 19 }, s.channelB);
        // The copy button's picture follows the selected channel: with B active it offers B to A,
        // otherwise A to B. It has to agree with the position of the A/B switch set just above.
        button (abCopy, s.channelB ? "button_copy_b_to_a_png" : "button_copy_a_to_b_png", { 165, 33, 70, 24 });

        bypass.setImage (loadAssetImage ("footswitch_png"));
        bypass.setBounds (238, 357, 55, 96);
        bypass.setToggleState (s.effectOn, juce::dontSendNotification);
        bypass.setLedOn (s.ledOn);
        addAndMakeVisible (bypass);

        toggle (pingpong, "switch_pingpong_png", { 43, 71, 50, 16 }, s.switchesOn);
        toggle (delaySyncOn, "switch_delay_sync_png", { 2, 71, 41, 16 }, s.switchesOn);
        toggle (stereoMod, "switch_stereo_mod_png", { 231, 71, 51, 16 }, s.switchesOn);
        toggle (rateSyncOn, "switch_rate_sync_png", { 282, 71, 41, 16 }, s.switchesOn);

        // The delay and delaySync knobs share the same bounds, as do rate and rateSync below.
        // Their visible arguments are opposites of each other, so exactly one of each pair is
        // painted; changing only one of the two would stack both knobs or leave a gap.
        knob (delay, "knob_large_png", 101, { 16, 122, 64, 64 }, s.delay, ! s.switchesOn);
        knob (delaySync, "knob_delay_sync_png", 17, { 16, 122, 64, 64 }, s.delaySync, s.switchesOn);
        knob (feedback, "knob_large_png", 101, { 92, 122, 64, 64 }, s.feedback, true);
        knob (wet, "knob_large_png", 101, { 169, 122, 64, 64 }, s.wet, true);
        knob (dry, "knob_large_png", 101, { 245, 122, 64, 64 }, s.dry, true);
        knob (rate, "knob_small_png", 101, { 177, 247, 54, 54 }, s.rate, ! s.switchesOn);
        knob (rateSync, "knob_rate_sync_png", 19, { 177, 247, 54, 54 }, s.rateSync, s.switchesOn);
        knob (depth, "knob_small_png", 101, { 240, 247, 54, 54 }, s.depth, true);

        type.setImage (loadAssetImage ("knob_type_png"));
        // The 0.25 interval gives five positions, matching the five selection areas set below: 0,
        // 0.25, 0.5, 0.75 and 1. A type of 0.5 is therefore index 2, the third position.
        type.setRange (0.0, 1.0, 0.25);

        for (int i = 0; i < 5; ++i)
            type.setSelectionArea (i, i * 16);

        // The range has to be in place before the value, because a slider fits its value to the
        // range and interval it has at that moment.
        type.setValue (s.type, juce::dontSendNotification);
        type.setBounds (8, 229, 159, 136);
        addAndMakeVisible (type);

        about.setBounds (15, 379, 109, 58);
        addAndMakeVisible (about);
    }

    // Runs before the children are painted, so the background and the preset name lie beneath the
    // controls. The bold font comes from ArtworkFonts, which main loads before it builds any face.
    void paint (juce::Graphics& g) override
    {
        g.drawImageAt (background, 0, 0);

        // The preset name, as the editor's preset menu writes it on the display.
        g.setColour (juce::Colours::black);
        g.setFont (ArtworkFonts::bold (13.0f));
        g.drawText ("Tape Slapback", juce::Rectangle<int> (67, 3, 192, 26), juce::Justification::centred, false);
    }

private:
    void button (Orvane2StateKickButton& b, const char* resource, juce::Rectangle<int> bounds)
    {
        b.setImage (loadAssetImage (resource));
        b.setBounds (bounds);
        addAndMakeVisible (b);
    }

    void toggle (Orvane2StateButton& b, const char* resource, juce::Rectangle<int> bounds, bool on)
    {
        b.setImage (loadAssetImage (resource));
        b.setBounds (bounds);
        b.setToggleState (on, juce::dontSendNotification);
        addAndMakeVisible (b);
    }

    // Takes the base class by reference, so the plain knobs and the specialised ones go through
    // the same steps. `frames` has to be the number of frames stacked in the strip, such as 101
    // for the large knob.
    void knob (OrvaneKnob& k, const char* resource, int frames, juce::Rectangle<int> bounds, double value, bool visible)
    {
        k.setImage (loadAssetImage (resource), frames);
        k.setBounds (bounds);
        k.setValue (value, juce::dontSendNotification);
        // addChildComponent leaves the visibility alone, unlike addAndMakeVisible, so that the
        // line below decides it. A hidden child is skipped when the face is painted.
        addChildComponent (k);
        k.setVisible (visible);
    }

    juce::Image background;
    // The controls are plain members that the face adds as children by reference. A JUCE component
    // does not own its children; each one leaves its parent in its own destructor, so nothing here
    // has to be deleted.
    Orvane2StateKickButton file { "fileButton_" }, presetDec { "presetDecButton_" }, presetInc { "presetIncButton_" };
    Orvane2StateButton ab { "abButton_" };
    Orvane2StateKickButton abCopy { "abCopyButton_" };
    Orvane4StateButton3PDTLed bypass { "bypassButton_" };
    Orvane2StateButton pingpong { "pingpongOnButton_" }, delaySyncOn { "delaySyncOnButton_" };
    Orvane2StateButton stereoMod { "stereoModOnButton_" }, rateSyncOn { "rateSyncOnButton_" };
    Orvane2msLog25Knob delay { "delayKnob_" };
    OrvaneDelaySyncKnob delaySync { "delaySyncKnob_" };
    OrvaneKnob feedback { "feedbackKnob_" }, wet { "wetLevelKnob_" }, dry { "dryLevelKnob_" };
    OrvaneModRateFreq20HzMaxLog10Knob rate { "rateKnob_" };
    OrvaneModDelaySyncKnob rateSync { "rateSyncKnob_" };
    OrvaneKnob depth { "depthKnob_" };
    OrvaneVantrelKnob type { "delayTypeKnob_" };
    Orvane2StateKickButton about { "aboutShowButton_" };
};

/** A panel as the editor composes it: background, picture, text, buttons. */
juce::Image panelMockup (const char* backgroundName, const char* pictureName, const juce::String& text,
    const std::vector<std::pair<const char*, juce::Rectangle<int>>>& buttons, int pressedButton)
{
    // Has the same 325 x 454 size as FaceMockup, so panels and faces line up on the sheet. The
    // image starts out transparent.
    juce::Image image (juce::Image::ARGB, 325, 454, true);
    juce::Graphics g (image);
    g.drawImageAt (loadAssetImage (backgroundName), 0, 0);

    // A null picture name leaves the picture out; the rest of the panel is drawn the same way.
    if (pictureName != nullptr)
    {
        const auto picture = loadAssetImage (pictureName);
        // Centres the picture on the panel: 325 * 0.5 = 162.5 rounds to the even 162, so a picture
        // 100 pixels wide would start at x = 112.
        g.drawImageAt (picture, juce::roundToInt (325 * 0.5) - picture.getWidth() / 2, 12);
    }

    g.setColour (juce::Colour (211, 211, 211));
    g.setFont (ArtworkFonts::regular (15.0f));
    g.drawFittedText (text, juce::Rectangle<int> (33, 136, 260, 182), juce::Justification::centred, 6);

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // Each button lives for one pass of the loop and has no parent, so nothing paints it
        // unless it is done by hand here.
        Orvane2StateKickButton b ("button");
        b.setImage (loadAssetImage (buttons[i].first));
        b.setBounds (buttons[i].second);
        // An index that matches no button, such as -1, leaves them all up, because `i` starts at
        // 0.
        b.setState ((int) i == pressedButton ? juce::Button::buttonDown : juce::Button::buttonNormal);
        // setOrigin is relative to the current origin, so the state must be restored after each
        // button. Otherwise the offsets would add up: after a button at (16, 307), one meant for
        // (179, 307) would land at (195, 614).
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (buttons[i].second.getPosition());
        b.paintEntireComponent (g, false);
    }

    return image;
}

/** Lays tiles out in rows with a caption above each. */
class Sheet
{
public:
    Sheet (int width, int height)
        : image (juce::Image::RGB, width, height, true)
        , g (image)
    {
        g.fillAll (sheetColour);
    }

    // Places a tile at the cursor and moves the cursor right. The caption takes 14 pixels from y,
    // a one-pixel black frame starts at y + 17 and the tile at y + 18, which is why the row height
    // counts h + 18. `scale` enlarges the finished pixels; it does not select the 2x artwork.
    void add (const juce::Image& tile, const juce::String& caption, int scale = 1)
    {
        const auto w = tile.getWidth() * scale;
        const auto h = tile.getHeight() * scale;

        // Wraps before drawing if the tile would reach into the right margin. On the 1720-pixel
        // sheet the limit is 1706: after three 325-pixel tiles x is 14 + 3 * 339 = 1031, and a
        // 650-pixel tile ends at 1681, so it still fits.
        if (x + w > image.getWidth() - margin)
            newRow();

        g.setColour (captionColour);
        g.setFont (ArtworkFonts::regular (11.0f));
        // Narrow tiles still reserve 60 pixels for the caption, and x advances by the same minimum
        // below, so neighbouring captions do not overlap. Longer text is cut with an ellipsis.
        g.drawText (caption, x, y, juce::jmax (w, 60), 14, juce::Justification::bottomLeft, true);
        g.setColour (juce::Colours::black);
        g.fillRect (x - 1, y + 17, w + 2, h + 2);
        g.setColour (juce::Colour (0xff4a4e55));
        // The grey patch shows through wherever the tile is transparent.
        g.fillRect (x, y + 18, w, h);
        // Low quality takes the nearest source pixel, so at scale 2 each pixel becomes a 2 x 2
        // block instead of being blended with its neighbours.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (tile, x, y + 18, w, h, 0, 0, tile.getWidth(), tile.getHeight());
        x += juce::jmax (w, 60) + margin;
        rowHeight = juce::jmax (rowHeight, h + 18);
    }

    // Moves the cursor to the left margin below the tallest tile of the row. Called on an empty
    // row it still adds one margin. The sheet's height is not checked, and drawing below it is
    // clipped, so adding rows may mean a taller Sheet in main.
    void newRow()
    {
        x = margin;
        y += rowHeight + margin;
        rowHeight = 0;
    }

    const juce::Image& getImage() const { return image; }

private:
    static constexpr int margin = 14;
    // `image` must stay declared before `g`: members are initialised in declaration order, and the
    // Graphics draws into the image.
    juce::Image image;
    juce::Graphics g;
    int x = margin, y = margin, rowHeight = 0;
};

/** A component drawn with `scale` device pixels per editor pixel: above 1
    the controls paint from the 2x artwork. */
juce::Image snapshot (juce::Component& c, float scale = 1.0f)
{
    // Sizes are rounded to whole pixels: at 0.75 the 325-pixel width becomes 243.75 and is stored
    // as 244.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * scale), juce::roundToInt ((float) c.getHeight() * scale), true);
    juce::Graphics g (image);
    // The scale is applied as a transform before painting, so the component draws itself at the
    // final resolution instead of being resized afterwards.
    g.addTransform (juce::AffineTransform::scale (scale));
    c.paintEntireComponent (g, false);
    return image;
}

/** The embedded picture at a scale: the 1x image, or its 2x drawing. */
juce::Image assetAt (const char* resource, int scale)
{
    // Any scale other than 2 returns the 1x image.
    const auto image = loadAssetImage (resource);
    return scale == 2 ? doubleResolutionOf (image) : image;
}

/** Frames of a strip side by side. */
juce::Image framesOf (const char* resource, int frames, std::initializer_list<int> shown, int scale = 1)
{
    // The frame height is the strip's height divided by `frames`, so a wrong count would cut
    // across frame borders. Frame numbers start at 0 and must stay below `frames`: with frames 64
    // pixels high, frame 10 is read from row 640.
    const auto strip = assetAt (resource, scale);
    const auto fw = strip.getWidth();
    const auto fh = strip.getHeight() / frames;
    juce::Image row (juce::Image::ARGB, fw * (int) shown.size(), fh, true);
    juce::Graphics g (row);
    auto x = 0;

    for (auto frame : shown)
    {
        g.drawImage (strip, x, 0, fw, fh, 0, frame * fh, fw, fh);
        x += fw;
    }

    return row;
}

/** A filmstrip shown over a patch of the panel's background, so transparent
    parts read as they will in the editor. */
juce::Image framesOnPanel (const char* resource, int frames, std::initializer_list<int> shown, int scale = 1)
{
    const auto row = framesOf (resource, frames, shown, scale);
    juce::Image tile (juce::Image::RGB, row.getWidth(), row.getHeight(), true);
    juce::Graphics g (tile);
    g.fillAll (juce::Colour (0xff1d2532));
    g.drawImageAt (row, 0, 0);
    return tile;
}

} // namespace

// Returns 2 for wrong arguments, 1 if the fonts do not load or the PNG cannot be written, and 0 on
// success. The sheet is filled from top to bottom in the order of the add calls, so moving a call
// moves its tile.
int main (int argc, char** argv)
{
    // Declared first so that it is destroyed last: the components below need JUCE's GUI set up for
    // as long as they exist.
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc != 2)
    {
        std::cerr << "usage: ze4417_contactsheet <output folder>\n";
        return 2;
    }

    if (! ArtworkFonts::load())
        return 1;

    Sheet sheet (1720, 4620);

    FaceState plain;
    FaceMockup faceA (plain);
    FaceState busy;
    // effectOn keeps its default of true, so this face shows the effect on with the LED lit.
    busy.switchesOn = busy.channelB = busy.ledOn = true;
    busy.delay = 0.0;
    busy.feedback = 0.3;
    busy.wet = 1.0;
    busy.dry = 0.72;
    busy.depth = 0.65;
    busy.type = 0.5;
    FaceMockup faceB (busy);
    FaceState lastType;
    lastType.type = 1.0;
    lastType.effectOn = false;
    lastType.feedback = 0.0;
    lastType.wet = 0.25;
    lastType.dry = 1.0;
    lastType.rate = 1.0;
    FaceMockup faceC (lastType);

    sheet.add (snapshot (faceA), "Editor: defaults, effect on, LED dark");
    sheet.add (snapshot (faceB), "Switches on, B, LED lit, Tape, synced knobs");
    sheet.add (snapshot (faceC), "Effect off, Reverse, extremes");
    sheet.add (snapshot (faceA), "Editor at 1x enlarged to 200 % (soft)", 2);
    sheet.newRow();

    // The last argument is the index of the held button: 1 is the second in the list, CANCEL.
    sheet.add (panelMockup ("panel_dialog_png", "icon_warning_png",
                   "Are you sure you want to overwrite this preset?\n\n\"Factory/Tape Slapback.vzep\"",
                   { { "button_ok_png", { 16, 307, 132, 51 } }, { "button_cancel_png", { 179, 307, 132, 51 } } }, 1),
        "Overwrite panel (CANCEL held)");
    sheet.add (panelMockup ("panel_dialog_png", "icon_error_png", "Couldn't create the folder! Try different name.",
                   { { "button_ok_png", { 97, 307, 132, 51 } } }, -1),
        "Message panel, error icon");
    sheet.add (panelMockup ("panel_browser_png", "title_save_as_png", "(file list)",
                   { { "button_new_folder_png", { 16, 336, 132, 51 } }, { "button_save_png", { 179, 336, 132, 51 } },
                       { "button_cancel_png", { 179, 386, 132, 51 } } },
                   -1),
        "Save browser");

    juce::Image aboutTile (juce::Image::ARGB, 325, 454, true);
    {
        // The inner block ends the Graphics, and with it the drawing, before the tile is passed to
        // the sheet.
        juce::Graphics g (aboutTile);
        g.drawImageAt (loadAssetImage ("about_png"), 0, 0);
        g.setColour (juce::Colour (211, 211, 211));
        g.setFont (ArtworkFonts::regular (15.0f));
        g.drawText ("1.0.0 (64bit)", juce::Rectangle<int> (150, 112, 100, 16), juce::Justification::bottomLeft, false);
    }
    sheet.add (aboutTile, "About panel with its version label");
    sheet.newRow();

    // The 2 here goes to Sheet::add and enlarges the 1x frames. In the later rows captioned 2x,
    // the 2 goes to framesOnPanel instead and selects the 2x drawings, which are then shown pixel
    // for pixel.
    sheet.add (framesOnPanel ("knob_large_png", 101, { 0, 10, 25, 50, 75, 90, 100 }), "knob_large: frames 0 10 25 50 75 90 100", 2);
    sheet.add (framesOnPanel ("knob_delay_sync_png", 17, { 0, 4, 8, 12, 16 }), "knob_delay_sync: 0 4 8 12 16", 2);
    sheet.newRow();
    sheet.add (framesOnPanel ("knob_small_png", 101, { 0, 25, 50, 75, 100 }), "knob_small: 0 25 50 75 100", 2);
    sheet.add (framesOnPanel ("knob_rate_sync_png", 19, { 0, 6, 9, 12, 18 }), "knob_rate_sync: 0 6 9 12 18", 2);
    sheet.add (framesOnPanel ("knob_type_png", 5, { 0, 1, 2, 3, 4 }), "knob_type: 0-4", 1);
    sheet.newRow();
    sheet.add (framesOnPanel ("footswitch_png", 4, { 0, 1, 2, 3 }), "footswitch: 0-3", 2);
    sheet.add (framesOnPanel ("switch_delay_sync_png", 2, { 0, 1 }), "sync", 2);
    sheet.add (framesOnPanel ("switch_pingpong_png", 2, { 0, 1 }), "ping-pong", 2);
    sheet.add (framesOnPanel ("switch_stereo_mod_png", 2, { 0, 1 }), "stereo", 2);
    sheet.add (framesOnPanel ("switch_rate_sync_png", 2, { 0, 1 }), "rate sync", 2);
    sheet.add (framesOnPanel ("switch_ab_png", 2, { 0, 1 }), "A/B", 2);
    sheet.add (framesOnPanel ("button_file_png", 2, { 0, 1 }), "file", 2);
    sheet.add (framesOnPanel ("button_preset_prev_png", 2, { 0, 1 }), "prev", 2);
    sheet.add (framesOnPanel ("button_preset_next_png", 2, { 0, 1 }), "next", 2);
    sheet.add (framesOnPanel ("button_copy_a_to_b_png", 2, { 0, 1 }), "copy A>B", 2);
    sheet.add (framesOnPanel ("button_copy_b_to_a_png", 2, { 0, 1 }), "copy B>A", 2);
    sheet.add (framesOnPanel ("button_ok_png", 2, { 0, 1 }), "OK");
    sheet.add (framesOnPanel ("button_cancel_png", 2, { 0, 1 }), "CANCEL");
    sheet.add (framesOnPanel ("button_save_png", 2, { 0, 1 }), "SAVE");
    sheet.add (framesOnPanel ("button_new_folder_png", 2, { 0, 1 }), "NEW FOLDER");
    sheet.newRow();

    // The 2x set, pixel for pixel.
    sheet.add (snapshot (faceA, 2), "2x: editor at 200 % from the 2x artwork (sharp)");
    sheet.add (snapshot (faceB, 2), "2x: switches on, B, LED lit, Tape, synced knobs");
    sheet.newRow();
    // The same face is painted again at each zoom; the snapshot's scale is the only thing that
    // changes.
    sheet.add (snapshot (faceC, 0.75f), "Zoom 75 % (1x artwork)");
    sheet.add (snapshot (faceC, 1.25f), "Zoom 125 % (2x artwork)");
    sheet.add (snapshot (faceC, 1.5f), "Zoom 150 % (2x artwork)");
    sheet.newRow();
    sheet.add (framesOnPanel ("knob_large_png", 101, { 0, 25, 50, 75, 100 }, 2), "2x knob_large: 0 25 50 75 100");
    sheet.add (framesOnPanel ("knob_type_png", 5, { 0, 1, 2, 3, 4 }, 2), "2x knob_type: 0-4");
    sheet.newRow();
    sheet.add (framesOnPanel ("knob_small_png", 101, { 0, 50, 100 }, 2), "2x knob_small: 0 50 100");
    sheet.add (framesOnPanel ("knob_delay_sync_png", 17, { 0, 8, 16 }, 2), "2x knob_delay_sync: 0 8 16");
    sheet.add (framesOnPanel ("knob_rate_sync_png", 19, { 0, 9, 18 }, 2), "2x knob_rate_sync: 0 9 18");
    sheet.add (framesOnPanel ("footswitch_png", 4, { 0, 1, 2, 3 }, 2), "2x footswitch: 0-3");
    sheet.newRow();
    // Captions come from the resource names: "switch_ab_png" becomes "2x switch_ab". No row breaks
    // are needed inside the loop, since Sheet::add wraps by itself.
    for (const auto* strip : { "switch_delay_sync_png", "switch_pingpong_png", "switch_stereo_mod_png", "switch_rate_sync_png", "switch_ab_png",
             "button_file_png", "button_preset_prev_png", "button_preset_next_png", "button_copy_a_to_b_png", "button_copy_b_to_a_png" })
        sheet.add (framesOnPanel (strip, 2, { 0, 1 }, 2), juce::String ("2x ") + juce::String (strip).upToLastOccurrenceOf ("_png", false, false));
    for (const auto* strip : { "button_ok_png", "button_cancel_png", "button_save_png", "button_new_folder_png" })
        sheet.add (framesOnPanel (strip, 2, { 0, 1 }, 2), juce::String ("2x ") + juce::String (strip).upToLastOccurrenceOf ("_png", false, false));

    // A relative argument is resolved against the working directory, while an absolute path is
    // taken as it is.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();
    const auto file = folder.getChildFile ("contact_sheet.png");
    // FileOutputStream opens an existing file at its end, so without the deletion a new PNG would
    // be appended to the bytes of the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (sheet.getImage(), out))
    {
        std::cerr << "Cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    std::cout << file.getFullPathName() << "\n";
    return 0;
}
