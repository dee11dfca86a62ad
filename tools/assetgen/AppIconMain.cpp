// Draws the standalone program's icon at the sizes desktops look for, each
// from the same vector drawing (never scaled from another size, so the small
// ones stay sharp).
//
//   ze4417_appicon <folder>          write <folder>/hicolor/<n>x<n>/apps/vantrel-ze4417.png
//   ze4417_appicon --check <folder>  redraw in memory and compare the pixels
//                                    (exit 1 on a difference)

#include "ArtworkPrimitives.h"
#include "PictureCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdlib>
#include <iostream>

namespace
{

namespace palette = ze4417::assetgen::palette;
using ze4417::assetgen::encodePng;
using ze4417::assetgen::pixelTolerance;
using ze4417::assetgen::showsTheSamePicture;

// Both writing and checking go through this list, so after adding a size the icons must be written
// again before --check can pass.
constexpr std::array<int, 7> iconSizes { 16, 24, 32, 48, 64, 128, 256 };
const char* const iconName = "vantrel-ze4417.png";

/** The enclosure: a rounded box lit from above, with a bright top edge. */
void drawEnclosure (juce::Graphics& g, juce::Rectangle<float> box, float size)
{
    // In proportion to the icon: about 41 pixels at 256, about 2.6 at 16.
    const auto corner = size * 0.16f;
    g.setGradientFill (juce::ColourGradient (palette::enclosureTop.brighter (0.25f), box.getX(), box.getY(),
        palette::enclosureBottom, box.getX(), box.getBottom(), false));
    g.fillRoundedRectangle (box, corner);

    g.setColour (juce::Colours::white.withAlpha (0.22f));
    // The edge is 4 pixels wide at 256 but stays at 1 from 64 downwards, where a thinner line
    // would fade away.
    g.drawRoundedRectangle (box.reduced (0.5f), corner, juce::jmax (1.0f, size / 64.0f));
}

/** A dark knob with a cream pointer at about two o'clock. */
void drawIconKnob (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    // The shadow goes first and a little lower, so the knob then covers all of it but a rim at the
    // bottom.
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre.translated (0.0f, radius * 0.12f)));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5b606a), centre.x - radius, centre.y - radius,
        juce::Colour (0xff0b0c0e), centre.x + radius * 0.7f, centre.y + radius, false));
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));

    // JUCE measures this angle clockwise from twelve o'clock, so 60 degrees is two o'clock.
    const auto angle = juce::degreesToRadians (60.0f);
    const auto tip = centre.getPointOnCircumference (radius * 0.9f, angle);
    const auto base = centre.getPointOnCircumference (radius * 0.25f, angle);
    g.setColour (palette::print);
    juce::Path pointer;
    pointer.startNewSubPath (base);
    pointer.lineTo (tip);
    // At 16 pixels the radius is 2.72 and a fifth of that is 0.54, so the minimum of 1 applies.
    const auto thickness = juce::jmax (1.0f, radius * 0.2f);
    g.strokePath (pointer, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

/** The echo train: a strike and its repeats, each fainter and lower. */
void drawEchoes (juce::Graphics& g, float size)
{
    // Heights and opacities belong together by index and must stay the same length, as the loop
    // below counts only the heights.
    const std::array<float, 4> heights { 0.28f, 0.20f, 0.14f, 0.10f };
    const std::array<float, 4> alphas { 1.0f, 0.78f, 0.58f, 0.42f };
    const auto baseline = size * 0.85f;
    const auto width = juce::jmax (1.5f, size * 0.09f);

    for (size_t i = 0; i < heights.size(); ++i)
    {
        // The bars are centred at 0.24, 0.415, 0.59 and 0.765 of the width and all stand on the
        // same baseline.
        const auto x = size * (0.24f + 0.175f * (float) i);
        const juce::Rectangle<float> bar (x - width * 0.5f, baseline - size * heights[i], width, size * heights[i]);
        g.setColour (palette::accent.withAlpha (alphas[i]));
        g.fillRoundedRectangle (bar, width * 0.3f);
    }
}

juce::Image drawIcon (int pixels)
{
    const auto size = (float) pixels;
    // The last argument clears the image, so the corners outside the enclosure stay transparent.
    juce::Image image (juce::Image::ARGB, pixels, pixels, true);
    juce::Graphics g (image);

    // At least one whole pixel: 5 percent of 16 would be only 0.8.
    const auto margin = juce::jmax (1.0f, size * 0.05f);
    drawEnclosure (g, image.getBounds().toFloat().reduced (margin), size);
    drawIconKnob (g, { size * 0.40f, size * 0.32f }, size * 0.17f);

    // The delay LED, lit.
    const auto led = juce::Rectangle<float> (size * 0.11f, size * 0.11f).withCentre ({ size * 0.77f, size * 0.24f });
    // The faint halo, 0.17 of the size across, goes under the solid light of 0.11.
    g.setColour (palette::ledRed.withAlpha (0.35f));
    g.fillEllipse (led.expanded (size * 0.03f));
    g.setColour (palette::ledRed);
    g.fillEllipse (led);

    drawEchoes (g, size);
    return image;
}

// Writing and checking both get their paths here, so they cannot look in different places.
juce::File iconFile (const juce::File& folder, int pixels)
{
    const auto sizeName = juce::String (pixels) + "x" + juce::String (pixels);
    return folder.getChildFile ("hicolor").getChildFile (sizeName).getChildFile ("apps").getChildFile (iconName);
}

int writeIcons (const juce::File& folder)
{
    for (const auto pixels : iconSizes)
    {
        const auto file = iconFile (folder, pixels);
        const auto png = encodePng (drawIcon (pixels));

        // Creates missing parent folders too, and succeeds when the folder is already there. The
        // first failure ends the run, and icons written before it stay on disk.
        if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (png.getData(), png.getSize()))
        {
            std::cerr << "Cannot write " << file.getFullPathName() << "\n";
            return 1;
        }

        std::cout << file.getFullPathName() << "\n";
    }

    return 0;
}

int checkIcons (const juce::File& folder)
{
    // Differences are counted instead of returning at the first, so one run reports every icon
    // that needs redrawing.
    auto differences = 0;

    for (const auto pixels : iconSizes)
    {
        const auto file = iconFile (folder, pixels);
        juce::String difference;

        if (! showsTheSamePicture (drawIcon (pixels), file, pixelTolerance, difference))
        {
            std::cerr << file.getFullPathName() << " differs from what the generator draws: " << difference << "\n";
            ++differences;
        }
    }

    if (differences == 0)
        std::cout << "All icons match the generator.\n";

    return differences == 0 ? 0 : 1;
}

} // namespace

// Exits with 0 on success, 1 when an icon cannot be written or differs, and 2 on wrong usage.
int main (int argc, char** argv)
{
    // Keeps JUCE initialised until main returns. The variable may share the namespace's name
    // because a lookup before :: ignores variables.
    juce::ScopedJuceInitialiser_GUI juce;

    const auto check = argc == 3 && juce::String (argv[1]) == "--check";

    if (argc != 2 && ! check)
    {
        std::cerr << "usage: ze4417_appicon [--check] <icons folder>\n";
        return 2;
    }

    // The folder is the last argument in both forms. A relative name is taken from the working
    // folder, while getChildFile uses an absolute path as it stands.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[argc - 1]);
    return check ? checkIcons (folder) : writeIcons (folder);
}
