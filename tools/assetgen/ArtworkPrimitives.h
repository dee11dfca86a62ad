#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ze4417::assetgen
{

/** Colours of the enclosure and its print. */
namespace palette
{
    const juce::Colour enclosureTop { 0xff232c3a };
    const juce::Colour enclosureBottom { 0xff161c26 };
    const juce::Colour headerBar { 0xff0e1218 };
    const juce::Colour print { 0xffebe6da };
    const juce::Colour printDim { 0xff9aa3b2 };
    const juce::Colour accent { 0xffe0a94a };
    const juce::Colour ledRed { 0xffff3322 };
    const juce::Colour panelDark { 0xff1a202a };
    const juce::Colour outside { 0xff07090c };
} // namespace palette

/** Drawing pieces shared by the images: every one is deterministic (fixed
    seeds, no clock), so regenerating gives byte-identical files. */

/** Adds a fine powder-coat grain to the image inside `area`; `strength` is
    the largest brightness change in 8-bit steps. */
void addGrain (juce::Image& image, juce::Rectangle<int> area, int strength, juce::int64 seed);

/** Prints text in the label colour, with a faint dark edge below it so it
    reads as printed on the enclosure. */
void printText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
    const juce::Font& font, juce::Justification justification, juce::Colour colour);

/** Spaces the letters of a caption a little apart, as panel print often is. */
juce::Font spaced (juce::Font font, float kerning = 0.08f);

/** Angle (radians, clockwise from straight up) of the knob pointer at a
    normalised position of a sweep of `sweepDegrees` centred on the top. */
float sweepAngle (float proportion, float sweepDegrees);

/** A dark knurled knob with a cream pointer line at `angle`, its drop shadow
    and a fixed light from the upper left. */
void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** A chicken-head selector knob pointing at `angle`. */
void drawSelectorKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** Scale marks around a knob: `count` marks over the sweep, every
    `majorEvery`-th one longer. */
void drawScale (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
    int count, float sweepDegrees, int majorEvery);

/** A miniature slide switch centred in `area`; `on` moves the lever to the
    right, `lit` shows the amber window of a switched-on function. */
void drawSlideSwitch (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool lit);

/** A rounded push button with a caption drawn by `drawCaption`; `down`
    shows it pressed in. */
void drawPushButton (juce::Graphics& g, juce::Rectangle<float> area, bool down, float cornerSize,
    const std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>& drawCaption);

/** A small filled triangle pointing left (-1) or right (+1). */
void drawArrow (juce::Graphics& g, juce::Point<float> centre, float size, int direction, juce::Colour colour);

/** A cross-head screw. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

/** The maker's mark: a ring crossed by one period of a wave. */
void drawMakerMark (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour);

} // namespace ze4417::assetgen
