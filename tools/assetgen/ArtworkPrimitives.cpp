/*
 * Paints knobs, scales, switches, buttons, screws and lettering with vector calls, and adds grain
 * to pixels that are already drawn. Nothing is kept between calls except what they leave set on
 * the Graphics, such as its colour. Overlapping layers are painted from back to front, so the
 * order of statements matters. Angles are in radians clockwise from twelve o'clock. sweepAngle
 * turns a proportion into such an angle and drawScale places its marks with it, so a knob drawn at
 * a sweepAngle with the same sweep points at the matching mark.
 */
#include "ArtworkPrimitives.h"

#include <cmath>

namespace ze4417::assetgen
{

namespace
{
    juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
    {
        return centre.getPointOnCircumference (radius, angle);
    }

    juce::Path circle (juce::Point<float> centre, float radius)
    {
        juce::Path p;
        p.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
        return p;
    }

    /** A soft shadow of a path: blurred copies drawn with falling opacity,
        offset down and to the right (the light comes from the upper left). */
    void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset, float spread, float opacity)
    {
        constexpr int steps = 8;

        // The widest copy comes first. Near the middle all eight overlap and at the rim only one
        // is left, which makes the soft edge. With an opacity of 0.75 each copy has about 0.09,
        // and eight on top of each other reach about 0.55.
        for (int i = steps; i >= 1; --i)
        {
            const auto grow = spread * (float) i / (float) steps;
            juce::Path p (shape);
            const auto bounds = p.getBounds();
            const auto centre = bounds.getCentre();
            // Turns the growth in pixels into a factor: a circle of radius 20 that grows by 4 is
            // scaled by 1.2. The factor comes from the width alone and also serves the height, so
            // the rim is even only for shapes as wide as they are tall, like the circles passed
            // here. The width must not be zero.
            const auto scale = (bounds.getWidth() * 0.5f + grow) / (bounds.getWidth() * 0.5f);
            p.applyTransform (juce::AffineTransform::scale (scale, scale, centre.x, centre.y)
                                  .translated (offset.x, offset.y));
            g.setColour (juce::Colours::black.withAlpha (opacity / (float) steps));
            g.fillPath (p);
        }
    }
} // namespace

// The noise depends only on the seed, the strength and the clipped area, so the same call on the
// same image repeats the same grain. Adding, dropping or reordering a random draw changes every
// pixel after it.
void addGrain (juce::Image& image, juce::Rectangle<int> area, int strength, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // Pixels are accessed directly below, so the area must not reach outside the image. If nothing
    // is left, the loops do not run.
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            // Mostly fine grain, with an occasional brighter fleck of the coating.
            auto delta = random.nextInt (2 * strength + 1) - strength;

            // With a strength of 3 the shift lies between -3 and 3; about one pixel in 97 gets 3
            // more and ends between 0 and 6.
            if (random.nextInt (97) == 0)
                delta += strength;

            // All three channels move by the same amount, so the grain changes brightness and adds
            // no tint of its own. The limit matters because 254 + 5 would otherwise wrap round to
            // 3.
            auto shift = [delta] (juce::uint8 c) { return (juce::uint8) juce::jlimit (0, 255, (int) c + delta); };
            pixels.setPixelColour (x, y, juce::Colour (shift (colour.getRed()), shift (colour.getGreen()), shift (colour.getBlue()), colour.getAlpha()));
        }
    }
}

juce::Font spaced (juce::Font font, float kerning)
{
    // JUCE takes the extra spacing as a proportion of the font's height, so it grows with the
    // lettering.
    return font.withExtraKerningFactor (kerning);
}

void printText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
    const juce::Font& font, juce::Justification justification, juce::Colour colour)
{
    g.setFont (font);
    // A dark copy one pixel lower goes under the text to set it off from the panel. The final
    // false in both calls turns off the ellipsis for text that is too wide.
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawText (text, area.translated (0.0f, 1.0f), justification, false);
    g.setColour (colour);
    g.drawText (text, area, justification, false);
}

// Centres the sweep on twelve o'clock: over 270 degrees, 0 gives -135, 0.5 gives 0 and 1 gives
// +135 degrees. A proportion outside 0 to 1 is not limited and lands beyond the ends.
float sweepAngle (float proportion, float sweepDegrees)
{
    const auto sweep = juce::degreesToRadians (sweepDegrees);
    return -0.5f * sweep + proportion * sweep;
}

void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
{
    const auto body = circle (centre, radius);
    drawSoftShadow (g, body, { radius * 0.06f, radius * 0.16f }, radius * 0.2f, 0.75f);

    // Skirt: a dark ring lit from the upper left.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5b606a), centre.x - radius, centre.y - radius,
        juce::Colour (0xff0b0c0e), centre.x + radius * 0.7f, centre.y + radius, false));
    g.fillPath (body);

    // Knurling: fine grooves that turn with the knob.
    const auto grooves = (int) std::round (radius * 2.2f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));

    for (int i = 0; i < grooves; ++i)
    {
        const auto a = angle + juce::MathConstants<float>::twoPi * (float) i / (float) grooves;
        g.drawLine (juce::Line<float> (onCircle (centre, radius * 0.8f, a), onCircle (centre, radius - 0.4f, a)), 0.8f);
    }

    // Cap: a soft dome with its highlight at the upper left.
    const auto capRadius = radius * 0.76f;
    // A slightly larger and lower dark disc leaves a thin shadow line round the cap once the cap
    // is painted over it.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (circle (centre.translated (0.0f, 0.6f), capRadius + 0.8f));
    // The true makes this gradient radial: it starts at the highlight, and the second point sets
    // how far it reaches.
    juce::ColourGradient dome (juce::Colour (0xff4c525d), centre.x - capRadius * 0.45f, centre.y - capRadius * 0.55f,
        juce::Colour (0xff131519), centre.x + capRadius * 0.5f, centre.y + capRadius, true);
    dome.addColour (0.55, juce::Colour (0xff262a31));
    g.setGradientFill (dome);
    g.fillPath (circle (centre, capRadius));
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawEllipse (centre.x - capRadius + 0.5f, centre.y - capRadius + 0.5f, capRadius * 2.0f - 1.0f, capRadius * 2.0f - 1.0f, 0.8f);

    // Pointer: a cream line from near the centre across the skirt.
    const auto pointerWidth = juce::jmax (2.2f, radius * 0.12f);
    juce::Path pointer;
    pointer.startNewSubPath (onCircle (centre, radius * 0.3f, angle));
    pointer.lineTo (onCircle (centre, radius - 1.2f, angle));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The dark stroke is 1.2 wider, so 0.6 of it shows on each side of the cream one.
    g.strokePath (pointer, juce::PathStrokeType (pointerWidth + 1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (palette::print);
    g.strokePath (pointer, juce::PathStrokeType (pointerWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawSelectorKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
{
    // The knob of the other controls, larger, with an arrow on its skirt
    // that points at the selected name.
    drawKnob (g, centre, radius, angle);

    juce::Path arrow;
    // Drawn round the origin and pointing up, so that the rotation turns it about the knob's
    // centre before it is moved there. The tip reaches 5.5 beyond the knob, and the base sits 1.5
    // inside its edge so that no gap shows.
    arrow.addTriangle (0.0f, -radius - 5.5f, -4.0f, -radius + 1.5f, 4.0f, -radius + 1.5f);
    arrow.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The offset is applied after the rotation, so the shadow falls the same way at every angle.
    g.fillPath (arrow, juce::AffineTransform::translation (0.5f, 1.2f));
    g.setColour (palette::print);
    g.fillPath (arrow);
}

void drawScale (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
    int count, float sweepDegrees, int majorEvery)
{
    for (int i = 0; i < count; ++i)
    {
        // Both ends of the sweep get a mark: 11 marks over 270 degrees are 27 degrees apart. The
        // division needs a count of at least 2.
        const auto a = sweepAngle ((float) i / (float) (count - 1), sweepDegrees);
        // A majorEvery of 0 makes all marks minor, and testing it first avoids a division by zero.
        // The last mark is major even off the rhythm: 11 marks with every fourth major gives 0, 4,
        // 8 and 10.
        const auto major = majorEvery > 0 && (i % majorEvery == 0 || i == count - 1);
        // Minor marks start 40 percent further out: between radii 30 and 40 they run from 34 to
        // 40.
        const auto inner = major ? innerRadius : innerRadius + (outerRadius - innerRadius) * 0.4f;
        g.setColour (major ? palette::print : palette::print.withAlpha (0.7f));
        g.drawLine (juce::Line<float> (onCircle (centre, inner, a), onCircle (centre, outerRadius, a)), major ? 1.4f : 1.0f);
    }
}

void drawSlideSwitch (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool lit)
{
    // The slot is never wider than 28: an area 30 wide gives 26, one 60 wide gives 28.
    const auto slot = area.withSizeKeepingCentre (juce::jmin (area.getWidth() - 4.0f, 28.0f), 10.0f);

    // A recessed slot with a bright bezel line under it.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 3.0f);
    g.setColour (juce::Colour (0xff050608));
    g.fillRoundedRectangle (slot, 3.0f);

    if (lit)
    {
        // The uncovered half of the slot glows amber while the function is on.
        const auto window = slot.reduced (1.5f).withWidth (slot.getWidth() * 0.5f);
        g.setGradientFill (juce::ColourGradient (palette::accent.brighter (0.3f), window.getCentreX(), window.getY(),
            palette::accent.darker (0.6f), window.getCentreX(), window.getBottom(), false));
        g.fillRoundedRectangle (window, 2.0f);
    }

    // In a slot 28 wide the lever takes 12.88 and, when on, starts at 15.12. The glow ends at
    // 15.5, so the lever painted later covers its edge and no dark gap is left.
    const auto leverWidth = slot.getWidth() * 0.46f;
    const auto lever = juce::Rectangle<float> (leverWidth, slot.getHeight() + 3.0f)
                           .withCentre ({ on ? slot.getRight() - leverWidth * 0.5f : slot.getX() + leverWidth * 0.5f, slot.getCentreY() });

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (lever.translated (0.6f, 1.4f), 2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff2f2f0), lever.getX(), lever.getY(),
        juce::Colour (0xff8d9096), lever.getX(), lever.getBottom(), false));
    g.fillRoundedRectangle (lever, 2.0f);

    // Grip ribs across the lever.
    g.setColour (juce::Colours::black.withAlpha (0.35f));

    for (int i = -1; i <= 1; ++i)
    {
        const auto x = lever.getCentreX() + (float) i * 2.5f;
        g.drawLine (x, lever.getY() + 3.0f, x, lever.getBottom() - 3.0f, 0.8f);
    }
}

void drawPushButton (juce::Graphics& g, juce::Rectangle<float> area, bool down, float cornerSize,
    const std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>& drawCaption)
{
    // A pressed button is slightly smaller and one pixel lower, and it loses its shadow and top
    // highlight, so it looks pushed into the panel.
    const auto face = down ? area.reduced (0.5f).translated (0.0f, 1.0f) : area;

    if (! down)
    {
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRoundedRectangle (area.translated (0.0f, 1.5f).expanded (0.5f), cornerSize);
    }

    g.setColour (juce::Colour (0xff050608));
    g.fillRoundedRectangle (face, cornerSize);
    const auto top = down ? juce::Colour (0xff23272e) : juce::Colour (0xff4a505b);
    const auto bottom = down ? juce::Colour (0xff171a1f) : juce::Colour (0xff1f232a);
    g.setGradientFill (juce::ColourGradient (top, face.getX(), face.getY(), bottom, face.getX(), face.getBottom(), false));
    // The corner is smaller by the same pixel as the inset, which keeps the dark rim evenly wide
    // round the bends.
    g.fillRoundedRectangle (face.reduced (1.0f), cornerSize - 1.0f);

    if (! down)
    {
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.drawLine (face.getX() + cornerSize, face.getY() + 1.5f, face.getRight() - cornerSize, face.getY() + 1.5f, 0.8f);
    }

    // The caption gets the moved face, not the original area, so it sinks with the button.
    // drawCaption must hold a function, as calling an empty std::function throws.
    drawCaption (g, face, down ? palette::print.darker (0.25f) : palette::print);
}

void drawArrow (juce::Graphics& g, juce::Point<float> centre, float size, int direction, juce::Colour colour)
{
    juce::Path p;
    const auto d = (float) direction;
    // A direction of 1 points right and -1 points left. With a size of 10 the tip lies 5.5 from
    // the centre, the base 4.5 behind it, and the base is 12 high.
    p.addTriangle (centre.x + d * size * 0.55f, centre.y,
        centre.x - d * size * 0.45f, centre.y - size * 0.6f,
        centre.x - d * size * 0.45f, centre.y + size * 0.6f);
    g.setColour (colour);
    g.fillPath (p);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    drawSoftShadow (g, circle (centre, radius), { 0.4f, 1.0f }, 1.0f, 0.6f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd9dbde), centre.x - radius, centre.y - radius,
        juce::Colour (0xff5c6068), centre.x + radius, centre.y + radius, false));
    g.fillPath (circle (centre, radius));
    g.setColour (juce::Colour (0xff2a2d33));

    // Two slots at right angles make a cross. The negative radius gives the point opposite, so
    // each line runs through the centre.
    for (auto a : { slotAngle, slotAngle + juce::MathConstants<float>::halfPi })
        g.drawLine (juce::Line<float> (onCircle (centre, radius * 0.7f, a), onCircle (centre, -radius * 0.7f, a)), 1.1f);
}

void drawMakerMark (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    g.setColour (colour);
    g.drawEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f, juce::jmax (1.2f, radius * 0.16f));

    juce::Path wave;
    constexpr int points = 32;

    for (int i = 0; i <= points; ++i)
    {
        const auto t = (float) i / (float) points;
        // The wave is 2.7 radii long, so it sticks out of the ring by 0.35 of a radius on both
        // sides.
        const auto x = centre.x - radius * 1.35f + t * radius * 2.7f;
        // Screen y grows downwards, so subtracting makes the single sine period rise first and
        // then dip, by half a radius each way.
        const auto y = centre.y - std::sin (t * juce::MathConstants<float>::twoPi) * radius * 0.5f;

        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }

    g.strokePath (wave, juce::PathStrokeType (juce::jmax (1.2f, radius * 0.16f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

} // namespace ze4417::assetgen
