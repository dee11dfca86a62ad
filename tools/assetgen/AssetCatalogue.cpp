/*
 * Paints the editor's artwork at a chosen scale and lists each picture with its file name, size,
 * frame count and use. The catalogue rows hold lambdas that take the scale, so a picture is
 * painted when its lambda is called, not when the list is built. Controls with several states go
 * through paintStrip, which stacks the frames vertically and calls a painter for each slot; button
 * painters receive their lettering as a Caption callback. The background and the panels are
 * painted in two passes with grain added to the pixels in between, and the about screen is drawn
 * on top of a finished panel.
 */
#include "AssetCatalogue.h"

#include "ArtworkFonts.h"
#include "ArtworkPrimitives.h"
#include "PanelLayout.h"
#include "processor/ParameterTable.h"

namespace ze4417::assetgen
{

namespace
{
    using Caption = std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>;

    /** A cleared image of `width` x `height` editor pixels, `scale` image
        pixels to each. */
    juce::Image blankImage (juce::Image::PixelFormat format, int width, int height, int scale)
    {
        // The last argument clears the pixels. Without it the image could start with leftover
        // memory, which would show wherever nothing is painted. At scale 2 a 60 x 58 strip becomes
        // 120 x 116 image pixels.
        return juce::Image (format, width * scale, height * scale, true);
    }

    // Strips and overlays need the alpha channel so that what lies behind them shows around the
    // drawing. The background and the panels fill their whole area and use RGB instead.
    juce::Image transparentImage (int width, int height, int scale)
    {
        return blankImage (juce::Image::ARGB, width, height, scale);
    }

    /** Every picture is drawn in editor pixels; at scale 2 the same drawing
        lands on four times the pixels instead of being enlarged afterwards.
        Scale 1 adds no transform, so the 1x images stay byte for byte as
        they were. */
    void drawInEditorPixels (juce::Graphics& g, int scale)
    {
        // The transform belongs to the Graphics object and not to the image, so every new Graphics
        // on the same image needs this call again, before any clipping or drawing. Code that works
        // on the pixels directly, such as addGrain, is not affected by it and needs image pixels.
        if (scale != 1)
            g.addTransform (juce::AffineTransform::scale ((float) scale));
    }

    /** Draws each frame of a strip into its own slot. */
    juce::Image paintStrip (int width, int height, int frames, int scale,
        const std::function<void (juce::Graphics&, int frame, juce::Rectangle<float> area)>& paintFrame)
    {
        // `height` is that of the whole strip, not of one frame. The returned juce::Image is a
        // reference-counted handle, so returning it does not copy the pixels.
        auto image = transparentImage (width, height, scale);
        juce::Graphics g (image);
        drawInEditorPixels (g, scale);
        // Integer division: `height` must be a multiple of `frames`, or the rows left over at the
        // bottom stay transparent. The callers ensure this by passing frame height times frame
        // count, as in 64 * 101 = 6464. `frames` must not be zero.
        const auto frameHeight = height / frames;

        for (int frame = 0; frame < frames; ++frame)
        {
            // Restores the clip after each frame. Clip regions intersect, so without this the
            // second frame's slot would be cut with the first one's and nothing more would be
            // drawn.
            juce::Graphics::ScopedSaveState state (g);
            // Keeps shadows and glows from spilling into the neighbouring frame, where they would
            // show up as stray marks in another state of the control. The rectangle is in editor
            // pixels because the scale is already set; frame 2 of a 64 px knob covers y 128 to
            // 192.
            g.reduceClipRegion (0, frame * frameHeight, width, frameHeight);
            // The painter gets the slot in strip coordinates, so it must place everything relative
            // to `area`. Drawing at y 0 would be visible in frame 0 and clipped away in the
            // others.
            paintFrame (g, frame, juce::Rectangle<int> (0, frame * frameHeight, width, frameHeight).toFloat());
        }

        return image;
    }

    Caption textCaption (const juce::String& text, float height)
    {
        // Text and height are captured by value because the lambda is called after this function
        // has returned. The colour is left to the caller, drawPushButton, which passes it in with
        // the face to write on.
        return [text, height] (juce::Graphics& g, juce::Rectangle<float> face, juce::Colour colour) {
            g.setColour (colour);
            g.setFont (spaced (ArtworkFonts::bold (height), 0.06f));
            g.drawText (text, face, juce::Justification::centred, false);
        };
    }

    //==========================================================================
    // Knobs

    juce::Image knobStrip (int size, int frames, float radius, int scale)
    {
        return paintStrip (size, size * frames, frames, scale, [=] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
            // Dividing by frames - 1 puts the first frame at one end of the sweep and the last at
            // the other. With 101 frames, frame 50 gives 0.5, the middle of the sweep, and frame
            // 100 gives 1.0. At least two frames are needed, since a single one would divide zero
            // by zero.
            const auto angle = sweepAngle ((float) frame / (float) (frames - 1), layout::knobSweepDegrees);
            drawKnob (g, area.getCentre(), radius, angle);
        });
    }

    juce::Image selectorStrip (int scale)
    {
        // The size of this area sets the frame size, while its position is not used here;
        // printTypeLegend adds the position when it works out where the knob sits on the
        // background.
        const auto area = layout::selectorKnobArea;
        return paintStrip (area.getWidth(), area.getHeight() * 5, 5, scale, [] (juce::Graphics& g, int frame, juce::Rectangle<float> slot) {
            // selectorCentre is measured from the top left of the knob area, so it is added to the
            // slot's corner instead of using the slot's centre. The angle comes from
            // selectorAngle, as do the legend's leaders, which keeps pointer and print in line for
            // each type.
            drawSelectorKnob (g, slot.getTopLeft() + layout::selectorCentre, layout::selectorRadius, layout::selectorAngle (frame));
        });
    }

    //==========================================================================
    // Switches and buttons

    juce::Image slideSwitchStrip (int width, int frameHeight, bool showsLight, int scale)
    {
        // Frame 0 is off and frame 1 is on. The amber window needs both `showsLight` and the on
        // frame; the A/B switch passes false because its two positions are a choice of channel,
        // not a function being on.
        return paintStrip (width, frameHeight * 2, 2, scale, [=] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
            drawSlideSwitch (g, area, frame == 1, showsLight && frame == 1);
        });
    }

    juce::Image pushButtonStrip (int width, int frameHeight, float inset, float corner, const Caption& caption, int scale)
    {
        // The inset leaves a margin inside the frame around the button: a 60 x 29 frame with an
        // inset of 2 leaves 56 x 25. Frame 1 is the pressed state. Capturing with [=] copies the
        // Caption although it arrives as a reference.
        return paintStrip (width, frameHeight * 2, 2, scale, [=] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
            drawPushButton (g, area.reduced (inset), frame == 1, corner, caption);
        });
    }

    Caption arrowCaption (int direction)
    {
        return [direction] (juce::Graphics& g, juce::Rectangle<float> face, juce::Colour colour) {
            drawArrow (g, face.getCentre(), 9.0f, direction, colour);
        };
    }

    Caption fileCaption()
    {
        return [] (juce::Graphics& g, juce::Rectangle<float> face, juce::Colour colour) {
            g.setColour (colour);
            g.setFont (spaced (ArtworkFonts::bold (11.0f), 0.1f));
            // Trimming 10 px on the right moves the centred word 5 px to the left, which makes
            // room for the chevron centred 12 px from the right edge.
            g.drawText ("FILE", face.withTrimmedRight (10.0f), juce::Justification::centred, false);
            juce::Path chevron;
            const auto c = juce::Point<float> (face.getRight() - 12.0f, face.getCentreY() + 1.0f);
            chevron.addTriangle (c.x - 4.0f, c.y - 2.5f, c.x + 4.0f, c.y - 2.5f, c.x, c.y + 2.5f);
            g.fillPath (chevron);
        };
    }

    Caption copyCaption (const juce::String& from, const juce::String& to)
    {
        return [from, to] (juce::Graphics& g, juce::Rectangle<float> face, juce::Colour colour) {
            g.setColour (colour);
            g.setFont (spaced (ArtworkFonts::bold (9.0f), 0.08f));
            // "COPY" takes the left half of the face and the two letters with their arrow the
            // right half. On a face 67 px wide starting at x 0, the word's box runs from 5 to 35
            // and the tail starts at 33.5 + 2 = 35.5, so they just clear each other. A narrower
            // face would make them overlap.
            const auto centre = face.getCentre();
            g.drawText ("COPY", juce::Rectangle<float> (face.getX() + 5.0f, face.getY(), 30.0f, face.getHeight()), juce::Justification::centredLeft, false);
            const auto tail = juce::Rectangle<float> (centre.x + 2.0f, face.getY(), face.getRight() - centre.x - 6.0f, face.getHeight());
            // The tail is laid out as cells of 10 px: the source letter at 0 to 10, the arrow
            // centred at 15 and the target letter at 20 to 30. The letters are centred in their
            // cells, so the arrow keeps the same distance from both.
            g.drawText (from, tail.withWidth (10.0f), juce::Justification::centred, false);
            drawArrow (g, { tail.getX() + 15.0f, centre.y }, 6.0f, 1, palette::accent);
            // The arrow is drawn in the accent colour, so the caption colour is set again for the
            // second letter to match the first.
            g.setColour (colour);
            g.drawText (to, tail.withTrimmedLeft (20.0f).withWidth (10.0f), juce::Justification::centred, false);
        };
    }

    //==========================================================================
    // Footswitch with the delay-time LED

    void drawLed (juce::Graphics& g, juce::Point<float> centre, bool lit)
    {
        // The glow has to come first so that the bezel and lens cover its bright middle. It fades
        // to nothing at 15 px, the radius of the filled circle, so no edge shows. footswitchStrip
        // puts the LED 15 px below the top of the frame, which is just enough for the glow not to
        // be clipped.
        if (lit)
        {
            // The glow spills over the enclosure around the lens.
            juce::ColourGradient glow (palette::ledRed.withAlpha (0.55f), centre.x, centre.y,
                palette::ledRed.withAlpha (0.0f), centre.x + 15.0f, centre.y, true);
            g.setGradientFill (glow);
            g.fillEllipse (centre.x - 15.0f, centre.y - 15.0f, 30.0f, 30.0f);
        }

        // The lens is built from the outside in, each disc leaving a ring of the one below: a
        // metal bezel of 6.5 px radius, a dark gap of 5 px and the coloured lens of 4.2 px. The
        // order matters, as each larger disc would hide the smaller ones.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe4e6e9), centre.x - 6.0f, centre.y - 6.0f,
            juce::Colour (0xff4d5057), centre.x + 6.0f, centre.y + 6.0f, false));
        g.fillEllipse (centre.x - 6.5f, centre.y - 6.5f, 13.0f, 13.0f);
        g.setColour (juce::Colour (0xff14161a));
        g.fillEllipse (centre.x - 5.0f, centre.y - 5.0f, 10.0f, 10.0f);

        const auto core = lit ? juce::Colour (0xffff6a4a) : juce::Colour (0xff5a1712);
        const auto rim = lit ? juce::Colour (0xffd01a10) : juce::Colour (0xff2c0907);
        // The radial gradient starts a little up and to the left of the centre, matching the small
        // white highlight drawn last, so the lens looks lit from the upper left.
        g.setGradientFill (juce::ColourGradient (core, centre.x - 1.0f, centre.y - 1.5f, rim, centre.x + 4.0f, centre.y + 4.0f, true));
        g.fillEllipse (centre.x - 4.2f, centre.y - 4.2f, 8.4f, 8.4f);
        g.setColour (juce::Colours::white.withAlpha (lit ? 0.85f : 0.35f));
        g.fillEllipse (centre.x - 2.4f, centre.y - 2.8f, 2.2f, 1.6f);
    }

    void drawFootswitch (juce::Graphics& g, juce::Point<float> centre, bool down)
    {
        // Hexagonal nut.
        juce::Path nut;
        // Turning the hexagon by 30 degrees puts flat sides at the top and bottom and corners at
        // the left and right. With a corner radius of 21 the nut is 42 px wide and about 36 px
        // high.
        nut.addPolygon (centre, 6, 21.0f, juce::MathConstants<float>::pi / 6.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillPath (nut, juce::AffineTransform::translation (1.0f, 2.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeef0f2), centre.x - 18.0f, centre.y - 18.0f,
            juce::Colour (0xff5d6169), centre.x + 16.0f, centre.y + 18.0f, false));
        g.fillPath (nut);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.strokePath (nut, juce::PathStrokeType (0.8f));

        // Chrome plunger: travels down and loses its shine when pressed.
        const auto cap = centre.translated (0.0f, down ? 1.5f : 0.0f);
        // The pressed cap is 1 px smaller in radius as well as 1.5 px lower. Its shadow is also
        // fainter and moves out by 1 px instead of 2.5, so the cap seems closer to the nut.
        const auto r = down ? 12.5f : 13.5f;
        g.setColour (juce::Colours::black.withAlpha (down ? 0.35f : 0.55f));
        g.fillEllipse (cap.x - r + 0.5f, cap.y - r + (down ? 1.0f : 2.5f), r * 2.0f, r * 2.0f);
        // A radial gradient whose bright point lies up and to the left of the cap's centre. The
        // stops added below must lie between 0 and 1; the one at 0.35 is darker when pressed,
        // which dulls the metal around the highlight.
        juce::ColourGradient chrome (juce::Colour (0xffffffff), cap.x - r * 0.4f, cap.y - r * 0.5f,
            juce::Colour (0xff3e4249), cap.x + r * 0.8f, cap.y + r, true);
        chrome.addColour (0.35, juce::Colour (down ? 0xffa6aab1 : 0xffc9ccd2));
        chrome.addColour (0.7, juce::Colour (0xff6f747c));
        g.setGradientFill (chrome);
        g.fillEllipse (cap.x - r, cap.y - r, r * 2.0f, r * 2.0f);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.drawEllipse (cap.x - r, cap.y - r, r * 2.0f, r * 2.0f, 0.8f);
    }

    juce::Image footswitchStrip (int scale)
    {
        const auto box = layout::footswitch;
        return paintStrip (box.getWidth(), box.getHeight() * 4, 4, scale, [] (juce::Graphics& g, int frame, juce::Rectangle<float> area) {
            // 0 off (or on with the LED dark), 1 off held, 2 on with the LED lit, 3 on held.
            const auto lit = frame >= 2;
            // The frame number works as two bits: add 2 for the LED and 1 for being held. Frame 3
            // = 2 + 1 is therefore lit and pressed. Code that picks a frame depends on this order.
            const auto down = frame == 1 || frame == 3;
            drawLed (g, { area.getCentreX(), area.getY() + 15.0f }, lit);
            drawFootswitch (g, { area.getCentreX(), area.getY() + 62.0f }, down);
        });
    }

    //==========================================================================
    // The panel

    void fillEnclosure (juce::Graphics& g, juce::Rectangle<float> area, float corner)
    {
        g.setGradientFill (juce::ColourGradient (palette::enclosureTop, 0.0f, area.getY(),
            palette::enclosureBottom, 0.0f, area.getBottom(), false));
        g.fillRoundedRectangle (area, corner);
    }

    // Places each caption from the layout box of its control, so moving a box in the layout moves
    // its print as well. The background has to be regenerated for that to show.
    void printBackgroundLabels (juce::Graphics& g)
    {
        // Captions at 10 px (caps 7 px high), a little narrowed so that
        // SYNC and PING-PONG still fit side by side over their switches.
        const auto caption = spaced (ArtworkFonts::bold (10.0f).withHorizontalScale (0.88f), 0.05f);
        const auto knobName = spaced (ArtworkFonts::bold (10.5f), 0.12f);

        // The caption box is 12 px high and starts 14 px above the control, which leaves a gap of
        // 2 px. It is widened by 14 px on each side because a caption may be wider than its
        // switch; being centred, it stays over the middle.
        auto above = [&] (juce::Rectangle<int> box, const juce::String& text) {
            printText (g, text, box.toFloat().withY ((float) box.getY() - 14.0f).withHeight (12.0f).expanded (14.0f, 0.0f),
                caption, juce::Justification::centred, palette::print);
        };
        above (layout::delaySyncSwitch, "SYNC");
        above (layout::pingpongSwitch, "PING-PONG");
        above (layout::stereoModSwitch, "STEREO");
        above (layout::rateSyncSwitch, "SYNC");

        auto below = [&] (juce::Rectangle<int> box, const juce::String& text, float gap) {
            printText (g, text, box.toFloat().withY ((float) box.getBottom() + gap).withHeight (13.0f).expanded (12.0f, 0.0f),
                knobName, juce::Justification::centred, palette::print);
        };
        below (layout::delayKnob, "TIME", 3.0f);
        below (layout::feedbackKnob, "FEEDBACK", 3.0f);
        below (layout::wetLevelKnob, "WET", 3.0f);
        below (layout::dryLevelKnob, "DRY", 3.0f);
        below (layout::rateKnob, "RATE", 3.0f);
        below (layout::depthKnob, "DEPTH", 3.0f);

        // The A/B marks beside the channel switch.
        const auto ab = layout::abSwitch.toFloat();
        const auto mark = ArtworkFonts::bold (12.0f);
        printText (g, "A", { ab.getX() - 14.0f, ab.getY(), 12.0f, ab.getHeight() }, mark, juce::Justification::centred, palette::print);
        printText (g, "B", { ab.getRight() + 2.0f, ab.getY(), 12.0f, ab.getHeight() }, mark, juce::Justification::centred, palette::print);
    }

    /** A thin bracket under a group of switches with its name in the middle. */
    void printGroupBracket (juce::Graphics& g, float x1, float x2, float y, const juce::String& name)
    {
        const auto font = spaced (ArtworkFonts::bold (9.5f).withHorizontalScale (0.92f), 0.08f);
        // The 8 px added to the measured text leave 4 px of air on each side of the name, where
        // the line is interrupted. For a name 32 px wide between x 6 and 90, the middle is 48 and
        // the line runs from 6 to 28 and from 68 to 90. The group must be wider than textWidth, or
        // the two pieces would cross under the name.
        const auto textWidth = font.getStringWidthFloat (name) + 8.0f;
        const auto mid = (x1 + x2) * 0.5f;
        g.setColour (palette::printDim);
        g.drawLine (x1, y - 4.0f, x1, y, 1.0f);
        g.drawLine (x2, y - 4.0f, x2, y, 1.0f);
        g.drawLine (x1, y, mid - textWidth * 0.5f, y, 1.0f);
        g.drawLine (mid + textWidth * 0.5f, y, x2, y, 1.0f);
        printText (g, name, { mid - textWidth * 0.5f, y - 6.5f, textWidth, 13.0f }, font, juce::Justification::centred, palette::printDim);
    }

    void printScales (juce::Graphics& g)
    {
        // The marks form a ring from 4 to 8.5 px outside the knob's edge and use the same sweep as
        // knobStrip, so the pointer and the scale agree.
        auto scaleAround = [&] (juce::Rectangle<int> box, float knobRadius, int marks, int majorEvery) {
            drawScale (g, box.toFloat().getCentre(), knobRadius + 4.0f, knobRadius + 8.5f, marks, layout::knobSweepDegrees, majorEvery);
        };

        // The delay and rate places also hold the synced knobs: one mark per note value.
        scaleAround (layout::delayKnob, layout::largeKnobRadius, 17, 4);
        scaleAround (layout::feedbackKnob, layout::largeKnobRadius, 11, 5);
        scaleAround (layout::wetLevelKnob, layout::largeKnobRadius, 11, 5);
        scaleAround (layout::dryLevelKnob, layout::largeKnobRadius, 11, 5);
        // The 19 marks here equal the frame count of knob_rate_sync.png, just as the 17 around the
        // delay knob equal that of knob_delay_sync.png. Change a count in both places, or the
        // synced pointer will stop between marks.
        scaleAround (layout::rateKnob, layout::smallKnobRadius, 19, 3);
        scaleAround (layout::depthKnob, layout::smallKnobRadius, 11, 5);
    }

    void printTypeLegend (juce::Graphics& g)
    {
        const auto selector = layout::typeSelector;
        // Three offsets add up to the knob centre on the panel: the selector's position, the knob
        // area inside it and the centre inside that area. selectorStrip uses the last one alone,
        // so the image lands on this print if it is drawn at the knob area's position.
        const auto knobOrigin = selector.getPosition().toFloat() + layout::selectorKnobArea.getPosition().toFloat();
        const auto centre = knobOrigin + layout::selectorCentre;
        // The names in the regular face: in bold at this size the dots of
        // the i merge with their stems ("Digital" read "Dlgltal").
        const auto nameFont = spaced (ArtworkFonts::regular (11.5f), 0.02f);

        printText (g, "TYPE", { centre.x - 40.0f, centre.y + layout::selectorRadius + 9.0f, 80.0f, 13.0f },
            spaced (ArtworkFonts::bold (10.5f), 0.12f), juce::Justification::centred, palette::print);

        // The index serves as type number, frame of the selector strip and row of selectorNameY,
        // so all three must keep the same order and the same count of five.
        for (int i = 0; i < 5; ++i)
        {
            const auto row = juce::Rectangle<float> ((float) (selector.getX() + layout::selectorNameX), (float) (selector.getY() + layout::selectorNameY[i]),
                (float) layout::selectorNameWidth, (float) layout::selectorNameHeight);
            const auto angle = layout::selectorAngle (i);

            // A leader from the knob's rim towards the name, ending in a dot.
            const auto start = centre.getPointOnCircumference (layout::selectorRadius + 9.0f, angle);
            const auto end = juce::Point<float> (row.getX() - 3.0f, row.getCentreY());
            g.setColour (palette::printDim);
            g.drawLine (juce::Line<float> (start, end), 1.0f);
            g.setColour (palette::print);
            g.fillEllipse (start.x - 1.6f, start.y - 1.6f, 3.2f, 3.2f);

            // The names come from the parameter table, so a renamed type is picked up here when
            // the images are regenerated.
            printText (g, parameters::delayTypeName (i), row.withTrimmedLeft (1.0f).translated (0.0f, -0.5f), nameFont,
                juce::Justification::centredLeft, palette::print);
        }
    }

    void printMakerAndProduct (juce::Graphics& g)
    {
        // Mark and lettering are all placed from the corner of this box. The bottom line is
        // allowed 40 px more than the box's width, so its print may reach beyond the hot spot.
        const auto spot = layout::aboutHotSpot.toFloat();
        drawMakerMark (g, { spot.getX() + 9.0f, spot.getY() + 9.0f }, 6.5f, palette::accent);
        printText (g, "ORVANE", { spot.getX() + 21.0f, spot.getY() + 2.0f, 80.0f, 14.0f },
            spaced (ArtworkFonts::bold (11.0f), 0.32f), juce::Justification::centredLeft, palette::accent);
        printText (g, "Vantrel", { spot.getX(), spot.getY() + 17.0f, spot.getWidth(), 24.0f },
            spaced (ArtworkFonts::bold (23.0f), 0.0f), juce::Justification::centredLeft, palette::print);
        printText (g, "ZE4417  STEREO DELAY", { spot.getX() + 1.0f, spot.getY() + 42.0f, spot.getWidth() + 40.0f, 12.0f },
            spaced (ArtworkFonts::bold (9.5f).withHorizontalScale (0.92f), 0.06f), juce::Justification::centredLeft, palette::printDim);
    }

    void drawPresetDisplay (juce::Graphics& g)
    {
        const auto display = layout::presetDisplay.toFloat();
        // This pale shape is 1 px lower than the black one drawn over it, so only a thin light
        // edge stays visible below the display.
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (display.expanded (1.0f).translated (0.0f, 1.0f), 4.0f);
        g.setColour (juce::Colour (0xff030405));
        g.fillRoundedRectangle (display.expanded (1.0f), 4.0f);

        // A backlit window: the editor writes the preset name on it in black.
        const auto window = display.reduced (2.0f);
        juce::ColourGradient backlight (juce::Colour (0xffd6dfb8), window.getX(), window.getY(),
            juce::Colour (0xffa7b786), window.getX(), window.getBottom(), false);
        g.setGradientFill (backlight);
        g.fillRoundedRectangle (window, 2.5f);
        // A shadow cast by the frame onto the top 5 px of the window. The gradient stays
        // transparent past its end, so filling the whole window again leaves the rest unchanged
        // and keeps the rounded corners.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.28f), window.getX(), window.getY(),
            juce::Colours::transparentBlack, window.getX(), window.getY() + 5.0f, false));
        g.fillRoundedRectangle (window, 2.5f);
    }

    juce::Image backgroundImage (int scale)
    {
        // Painted in two passes: first the surfaces that should carry grain, then, after addGrain,
        // the display, scales, labels and screws, which stay smooth and sharp on top.
        auto image = blankImage (juce::Image::RGB, layout::panelWidth, layout::panelHeight, scale);
        const auto bounds = juce::Rectangle<float> ((float) layout::panelWidth, (float) layout::panelHeight);
        {
            // The inner block ends this Graphics before addGrain changes the pixels, so that
            // drawing and direct pixel access do not overlap.
            juce::Graphics g (image);
            drawInEditorPixels (g, scale);
            // An RGB image has no transparency, so the corners outside the rounded enclosure need
            // a colour of their own.
            g.fillAll (palette::outside);
            fillEnclosure (g, bounds, 10.0f);

            // Header strip behind the preset controls.
            g.setColour (palette::headerBar);
            g.fillRoundedRectangle (0.0f, 0.0f, (float) layout::panelWidth, 35.0f, 10.0f);
            // Squares off the lower corners of the rounded strip, whose curves lie between y 25
            // and 35, while the top corners stay rounded like the enclosure's.
            g.fillRect (0.0f, 20.0f, (float) layout::panelWidth, 15.0f);
            g.setColour (juce::Colours::white.withAlpha (0.08f));
            g.drawLine (0.0f, 35.5f, (float) layout::panelWidth, 35.5f, 1.0f);
        }

        // The grain covers the whole image and takes its bounds in image pixels, so no scaling is
        // needed here. The fixed seed gives the same pattern on every run.
        addGrain (image, image.getBounds(), 5, 0x4417);

        juce::Graphics g (image);
        drawInEditorPixels (g, scale);

        // Bevelled edge of the enclosure.
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.drawRoundedRectangle (bounds.reduced (1.0f), 9.0f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        // The dark edge covers the outer pixel and overlaps the light line, which is centred 1 px
        // in. Drawing it second lets it win where they meet, leaving a thin light rim inside.
        g.drawRoundedRectangle (bounds.reduced (0.5f), 10.0f, 1.0f);

        drawPresetDisplay (g);

        // Divider between the delay and the modulation/selector halves.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.drawLine (12.0f, 219.0f, (float) layout::panelWidth - 12.0f, 219.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.drawLine (12.0f, 220.0f, (float) layout::panelWidth - 12.0f, 220.0f, 1.0f);

        printScales (g);
        printBackgroundLabels (g);
        // The bracket ends are fixed numbers and do not come from the layout, so they must be
        // adjusted by hand when the switches above them move.
        printGroupBracket (g, 6.0f, 90.0f, 95.0f, "DELAY");
        printGroupBracket (g, 230.0f, 320.0f, 95.0f, "MODULATION");
        printTypeLegend (g);
        printMakerAndProduct (g);

        drawScrew (g, { 9.0f, 445.0f }, 4.5f, 0.4f);
        drawScrew (g, { 316.0f, 445.0f }, 4.5f, 1.1f);
        // The middle screw stands halfway between the outer two: (9 + 316) / 2 = 162.5. The slots
        // have different angles so the screws do not look like copies.
        drawScrew (g, { 162.5f, 445.0f }, 4.5f, 0.8f);

        return image;
    }

    //==========================================================================
    // Panels, overlays and the about screen

    juce::Image panelImage (bool withTitleRule, int scale)
    {
        auto image = blankImage (juce::Image::RGB, layout::panelWidth, layout::panelHeight, scale);
        const auto panel = juce::Rectangle<float> ((float) layout::panelWidth, (float) layout::panelHeight).reduced (6.0f);
        {
            juce::Graphics g (image);
            drawInEditorPixels (g, scale);
            g.fillAll (palette::outside);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1f2631), 0.0f, panel.getY(),
                juce::Colour (0xff121720), 0.0f, panel.getBottom(), false));
            g.fillRoundedRectangle (panel, 12.0f);
        }

        // addGrain works in image pixels, so the panel's rectangle is scaled by hand: the 6 px
        // margin becomes 12 at scale 2. The margin itself stays plain. Each variant has its own
        // seed, so the two panels differ in grain.
        addGrain (image, (panel * (float) scale).toNearestInt(), 3, withTitleRule ? 0x5a5 : 0xa1e);

        juce::Graphics g (image);
        drawInEditorPixels (g, scale);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (panel.reduced (0.5f), 12.0f, 1.0f);

        if (withTitleRule)
        {
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.drawLine (16.0f, 50.0f, (float) layout::panelWidth - 16.0f, 50.0f, 1.0f);
            g.setColour (palette::accent.withAlpha (0.7f));
            g.drawLine (16.0f, 51.0f, (float) layout::panelWidth - 16.0f, 51.0f, 1.0f);
        }

        return image;
    }

    // The overlay has the full panel size although the icon fills a small part of it. Its position
    // is thus part of the image, and it lines up when drawn at the same origin as the panel.
    juce::Image warningIcon (int scale)
    {
        auto image = transparentImage (layout::panelWidth, layout::panelHeight, scale);
        juce::Graphics g (image);
        drawInEditorPixels (g, scale);
        const auto cx = (float) layout::panelWidth * 0.5f;
        juce::Path triangle;
        triangle.addTriangle (cx, 26.0f, cx + 44.0f, 104.0f, cx - 44.0f, 104.0f);
        const auto rounded = triangle.createPathWithRoundedCorners (8.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillPath (rounded, juce::AffineTransform::translation (0.0f, 3.0f));
        g.setGradientFill (juce::ColourGradient (palette::accent.brighter (0.25f), cx, 26.0f, palette::accent.darker (0.3f), cx, 104.0f, false));
        g.fillPath (rounded);
        g.setColour (juce::Colour (0xff17130b));
        // The exclamation mark fits the triangle, which spans y 26 to 104: the bar runs from 50 to
        // 82 and the dot from 86 to 95, with 4 px between them.
        g.fillRoundedRectangle (cx - 3.5f, 50.0f, 7.0f, 32.0f, 3.0f);
        g.fillEllipse (cx - 4.5f, 86.0f, 9.0f, 9.0f);
        return image;
    }

    juce::Image errorIcon (int scale)
    {
        auto image = transparentImage (layout::panelWidth, layout::panelHeight, scale);
        juce::Graphics g (image);
        drawInEditorPixels (g, scale);
        const auto centre = juce::Point<float> ((float) layout::panelWidth * 0.5f, 66.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (centre.x - 38.0f, centre.y - 35.0f, 76.0f, 76.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffee4a3a), centre.x, centre.y - 38.0f,
            juce::Colour (0xff9e1b12), centre.x, centre.y + 38.0f, false));
        g.fillEllipse (centre.x - 38.0f, centre.y - 38.0f, 76.0f, 76.0f);
        g.setColour (palette::print);
        const auto arm = 16.0f;
        const auto stroke = juce::PathStrokeType (8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path cross;
        cross.startNewSubPath (centre.x - arm, centre.y - arm);
        cross.lineTo (centre.x + arm, centre.y + arm);
        // Starting a new sub-path lifts the pen; a lineTo here would add a third stroke along the
        // right side of the cross.
        cross.startNewSubPath (centre.x + arm, centre.y - arm);
        cross.lineTo (centre.x - arm, centre.y + arm);
        g.strokePath (cross, stroke);
        return image;
    }

    juce::Image saveAsTitle (int scale)
    {
        auto image = transparentImage (layout::panelWidth, layout::panelHeight, scale);
        juce::Graphics g (image);
        drawInEditorPixels (g, scale);
        // The title's box ends at y 42, above the rule that panelImage draws at 50 for the browser
        // panel.
        printText (g, "SAVE AS", { 0.0f, 12.0f, (float) layout::panelWidth, 30.0f },
            spaced (ArtworkFonts::bold (21.0f), 0.2f), juce::Justification::centred, palette::print);
        return image;
    }

    juce::Image aboutImage (int scale)
    {
        // Starts from the same panel as panel_dialog.png, grain included. The panel comes back
        // already scaled, but the Graphics made here is new and must be given the scale again.
        auto image = panelImage (false, scale);
        juce::Graphics g (image);
        drawInEditorPixels (g, scale);
        const auto width = (float) layout::panelWidth;

        drawMakerMark (g, { width * 0.5f, 40.0f }, 15.0f, palette::accent);
        printText (g, "ORVANE", { 0.0f, 60.0f, width, 16.0f }, spaced (ArtworkFonts::bold (13.0f), 0.45f),
            juce::Justification::centred, palette::accent);
        printText (g, "Vantrel ZE4417", { 0.0f, 80.0f, width, 30.0f }, ArtworkFonts::bold (26.0f),
            juce::Justification::centred, palette::print);

        // "Version" ends where the editor's version label (x 150) begins.
        printText (g, "Version", { 60.0f, 112.0f, 86.0f, 16.0f }, ArtworkFonts::regular (12.0f),
            juce::Justification::bottomRight, palette::printDim);

        g.setColour (palette::accent.withAlpha (0.6f));
        g.drawLine (60.0f, 146.0f, width - 60.0f, 146.0f, 1.0f);

        printText (g, "STEREO DELAY", { 0.0f, 156.0f, width, 14.0f }, spaced (ArtworkFonts::bold (11.0f), 0.3f),
            juce::Justification::centred, palette::print);
        // These names are written out here and are not read from the parameter table, so they need
        // a change by hand when a delay type is renamed or added.
        printText (g, "Five delay types: Digital, Analog, Tape, Lo-Fi, Reverse", { 0.0f, 174.0f, width, 14.0f },
            ArtworkFonts::regular (10.0f), juce::Justification::centred, palette::printDim);

        const char* const credits[][2] {
            { "DSP and circuit models", "Orvane Audio Lab" },
            { "Interface and artwork", "Orvane Design" },
            { "Testing", "The Orvane team and our beta users" },
            { "Built with", "JUCE" },
        };

        auto y = 212.0f;

        for (const auto& credit : credits)
        {
            printText (g, credit[0], { 0.0f, y, width, 13.0f }, spaced (ArtworkFonts::bold (9.0f), 0.12f),
                juce::Justification::centred, palette::printDim);
            printText (g, credit[1], { 0.0f, y + 14.0f, width, 16.0f }, ArtworkFonts::regular (13.0f),
                juce::Justification::centred, palette::print);
            y += 42.0f;
        }

        printText (g, juce::String (juce::CharPointer_UTF8 ("\xc2\xa9")) + " Orvane. Free software: GNU GPL 3.0 or later.", { 0.0f, 396.0f, width, 13.0f },
            ArtworkFonts::regular (9.5f), juce::Justification::centred, palette::printDim);
        printText (g, "Click anywhere to close", { 0.0f, 418.0f, width, 13.0f },
            ArtworkFonts::regular (9.5f), juce::Justification::centred, palette::printDim.withAlpha (0.8f));
        return image;
    }

    juce::Image dialogButton (const juce::String& text, int scale)
    {
        return pushButtonStrip (132, 51, 4.0f, 6.0f, textCaption (text, 14.0f), scale);
    }
    // Differs from textCaption in its wider letter spacing, 0.08 instead of 0.06, at a size of 9
    // px.
    Caption tapCaption()
    {
        return [] (juce::Graphics& g, juce::Rectangle<float> face, juce::Colour colour) {
            g.setColour (colour);
            g.setFont (spaced (ArtworkFonts::bold (9.0f), 0.08f));
            g.drawText ("TAP", face, juce::Justification::centred, false);
        };
    }

} // namespace

// The table tying each file name to its size, frame count, use and painter. Width and height are
// those of the whole strip at scale 1 and are stated separately from the painter's own numbers, so
// both must be changed together: knob_type.png is 101 x 545 for 5 frames, which requires a knob
// area of 101 x 109 in the layout, and footswitch.png requires a box of 55 x 96.
std::vector<AssetSpec> assetCatalogue()
{
    using namespace layout;
    // The lambdas capture nothing: the scale arrives as an argument and the layout values are
    // reached by name. Overlays share the panel's size so that they can be laid straight over it.
    return {
        { "background.png", panelWidth, panelHeight, 1, "editor background", [] (int s) { return backgroundImage (s); } },
        { "button_file.png", 60, 58, 2, "fileButton_", [] (int s) { return pushButtonStrip (60, 29, 2.0f, 4.0f, fileCaption(), s); } },
        { "button_preset_prev.png", 29, 58, 2, "presetDecButton_", [] (int s) { return pushButtonStrip (29, 29, 2.0f, 4.0f, arrowCaption (-1), s); } },
        { "button_preset_next.png", 30, 58, 2, "presetIncButton_", [] (int s) { return pushButtonStrip (30, 29, 2.0f, 4.0f, arrowCaption (1), s); } },
        { "switch_ab.png", 37, 38, 2, "abButton_ (frame 0 A, frame 1 B)", [] (int s) { return slideSwitchStrip (37, 19, false, s); } },
        { "button_copy_a_to_b.png", 70, 48, 2, "abCopyButton_ while A is active", [] (int s) { return pushButtonStrip (70, 24, 1.5f, 4.0f, copyCaption ("A", "B"), s); } },
        { "button_copy_b_to_a.png", 70, 48, 2, "abCopyButton_ while B is active", [] (int s) { return pushButtonStrip (70, 24, 1.5f, 4.0f, copyCaption ("B", "A"), s); } },
        { "button_tap.png", 44, 48, 2, "tapButton_", [] (int s) { return pushButtonStrip (44, 24, 1.5f, 4.0f, tapCaption(), s); } },
        { "footswitch.png", 55, 384, 4, "bypassButton_", [] (int s) { return footswitchStrip (s); } },
        { "switch_pingpong.png", 50, 32, 2, "pingpongOnButton_", [] (int s) { return slideSwitchStrip (50, 16, true, s); } },
        { "switch_delay_sync.png", 41, 32, 2, "delaySyncOnButton_", [] (int s) { return slideSwitchStrip (41, 16, true, s); } },
        { "switch_stereo_mod.png", 51, 32, 2, "stereoModOnButton_", [] (int s) { return slideSwitchStrip (51, 16, true, s); } },
        { "switch_rate_sync.png", 41, 32, 2, "rateSyncOnButton_", [] (int s) { return slideSwitchStrip (41, 16, true, s); } },
        { "knob_large.png", 64, 6464, 101, "delayKnob_, feedbackKnob_, wetLevelKnob_, dryLevelKnob_", [] (int s) { return knobStrip (64, 101, largeKnobRadius, s); } },
        { "knob_delay_sync.png", 64, 1088, 17, "delaySyncKnob_", [] (int s) { return knobStrip (64, 17, largeKnobRadius, s); } },
        { "knob_small.png", 54, 5454, 101, "rateKnob_, depthKnob_", [] (int s) { return knobStrip (54, 101, smallKnobRadius, s); } },
        { "knob_rate_sync.png", 54, 1026, 19, "rateSyncKnob_", [] (int s) { return knobStrip (54, 19, smallKnobRadius, s); } },
        { "knob_type.png", 101, 545, 5, "delayTypeKnob_ (drawn into its knob area)", [] (int s) { return selectorStrip (s); } },
        { "about.png", panelWidth, panelHeight, 1, "aboutContainer_", [] (int s) { return aboutImage (s); } },
        { "panel_dialog.png", panelWidth, panelHeight, 1, "message, overwrite and new-folder panels", [] (int s) { return panelImage (false, s); } },
        { "panel_browser.png", panelWidth, panelHeight, 1, "save browser", [] (int s) { return panelImage (true, s); } },
        { "icon_warning.png", panelWidth, panelHeight, 1, "panel icon kind 1 (overlay)", [] (int s) { return warningIcon (s); } },
        { "icon_error.png", panelWidth, panelHeight, 1, "panel icon kind 4 (overlay)", [] (int s) { return errorIcon (s); } },
        { "title_save_as.png", panelWidth, panelHeight, 1, "save browser title kind 1 (overlay)", [] (int s) { return saveAsTitle (s); } },
        { "button_ok.png", 132, 102, 2, "panel button kind 1 (and any other kind)", [] (int s) { return dialogButton ("OK", s); } },
        { "button_cancel.png", 132, 102, 2, "panel button kinds 3 and 4", [] (int s) { return dialogButton ("CANCEL", s); } },
        { "button_save.png", 132, 102, 2, "panel button kind 5", [] (int s) { return dialogButton ("SAVE", s); } },
        { "button_new_folder.png", 132, 102, 2, "panel button kind 8", [] (int s) { return dialogButton ("NEW FOLDER", s); } },
    };
}

} // namespace ze4417::assetgen
