#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ze4417::assetgen
{

/** The two faces the artwork is printed in, read from the font files
    themselves (DejaVu Sans from Debian's fonts-dejavu-core) so the result
    never depends on which font the system's font configuration would pick. */
class ArtworkFonts final
{
public:
    /** Loads both files; false (and a message on stderr) when one is missing. */
    static bool load();

    static juce::Font regular (float height);
    static juce::Font bold (float height);

private:
    static juce::Typeface::Ptr loadTypeface (const char* path);

    static juce::Typeface::Ptr regularFace;
    static juce::Typeface::Ptr boldFace;
};

} // namespace ze4417::assetgen
