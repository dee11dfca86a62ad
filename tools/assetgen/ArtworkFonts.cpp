/*
 * Reads two typefaces from font files into static members and makes fonts of a requested height
 * from them. load() must have succeeded before regular() or bold() is called, as both faces are
 * null until then.
 */
#include "ArtworkFonts.h"

#include <iostream>

namespace ze4417::assetgen
{

juce::Typeface::Ptr ArtworkFonts::regularFace;
juce::Typeface::Ptr ArtworkFonts::boldFace;

bool ArtworkFonts::load()
{
    regularFace = loadTypeface (ZE4417_FONT_REGULAR);
    // Loaded even if the first face failed, so one run reports both missing files.
    boldFace = loadTypeface (ZE4417_FONT_BOLD);
    return regularFace != nullptr && boldFace != nullptr;
}

juce::Font ArtworkFonts::regular (float height)
{
    return juce::Font (regularFace).withHeight (height);
}

juce::Font ArtworkFonts::bold (float height)
{
    return juce::Font (boldFace).withHeight (height);
}

juce::Typeface::Ptr ArtworkFonts::loadTypeface (const char* path)
{
    juce::MemoryBlock data;

    if (! juce::File (path).loadFileAsData (data) || data.isEmpty())
    {
        std::cerr << "Cannot read the font " << path << " (Debian package fonts-dejavu-core)\n";
        return nullptr;
    }

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

} // namespace ze4417::assetgen
