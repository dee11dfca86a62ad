/*
 * Finds typefaces that can show a given text. On Linux and BSD, hasCharacter and familyFor take
 * their answers from static maps, filled on demand by match, which does the talking to fontconfig.
 * fontShowing and fitTextEditor settle on one face for a whole text, while drawText may change
 * face from one character to the next. On other platforms hasCharacter says yes to everything, so
 * the preferred face stays. The maps have no lock and are never emptied: calls must stay on one
 * thread, and a font installed later goes unnoticed for characters already asked about.
 */
#include "editor/FontFallback.h"

#include <map>
#include <utility>

#if JUCE_LINUX || JUCE_BSD
    #include <fontconfig/fontconfig.h>
#endif

namespace ze4417
{

namespace
{
#if JUCE_LINUX || JUCE_BSD
    /** The family fontconfig matches for a pattern with `family` (or none)
        and `character`, and whether that match has the character. */
    std::pair<juce::String, bool> match (const juce::String& family, juce::juce_wchar character)
    {
        // A failure here reads as "no family, no character", and the callers' maps remember that
        // answer like any other.
        if (FcInit() == FcFalse)
            return { {}, false };

        auto* pattern = FcPatternCreate();
        if (family.isNotEmpty())
            FcPatternAddString (pattern, FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8()));

        // The pattern keeps its own reference to the set, so both this one and the pattern have to
        // be destroyed at the end.
        auto* charset = FcCharSetCreate();
        FcCharSetAddChar (charset, (FcChar32) character);
        FcPatternAddCharSet (pattern, FC_CHARSET, charset);
        // Both substitutions have to run before FcFontMatch: they apply the configured rules and
        // fill in the properties the pattern leaves open.
        FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute (pattern);

        juce::String found;
        bool has = false;
        FcResult result = FcResultNoMatch;
        // The match is the closest font, not an exact one: it can bear another family name or lack
        // the character. That is why both its name and its character set are read back.
        if (auto* matched = FcFontMatch (nullptr, pattern, &result))
        {
            FcChar8* name = nullptr;
            // The name belongs to `matched`, so it is copied into a juce::String before that
            // pattern is destroyed. The character set below is borrowed in the same way.
            if (FcPatternGetString (matched, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
                found = juce::String::fromUTF8 (reinterpret_cast<const char*> (name));

            FcCharSet* matchedSet = nullptr;
            if (FcPatternGetCharSet (matched, FC_CHARSET, 0, &matchedSet) == FcResultMatch && matchedSet != nullptr)
                has = FcCharSetHasChar (matchedSet, (FcChar32) character) == FcTrue;
            FcPatternDestroy (matched);
        }

        FcCharSetDestroy (charset);
        FcPatternDestroy (pattern);
        return { found, has };
    }
#endif

    /** The family the preferred font resolves to (the default sans-serif
        name stands for the face the look-and-feel picked). */
    juce::String familyOf (const juce::Font& font)
    {
        // The default sans-serif name is a placeholder, not a real family. Passed on as it is, it
        // would fail the name comparison in hasCharacter, and characters would count as missing.
        if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName() && font.getTypefacePtr() != nullptr)
            return font.getTypefacePtr()->getName();
        return font.getTypefaceName();
    }

    // Looks the pair up and calls `ask` only on a miss. Callers name Answer explicitly because a
    // lambda does not deduce to a function pointer; the lambda must also capture nothing.
    template <typename Answer>
    auto remembered (std::map<std::pair<juce::String, juce::juce_wchar>, Answer>& memory, const juce::String& family,
        juce::juce_wchar character, Answer (*ask) (const juce::String&, juce::juce_wchar))
    {
        const auto key = std::make_pair (family, character);
        if (const auto found = memory.find (key); found != memory.end())
            return found->second;
        // Negative answers are stored too, so a character that no font has costs one search, not
        // one per repaint.
        return memory[key] = ask (family, character);
    }
} // namespace

bool FontFallback::hasCharacter (const juce::String& family, juce::juce_wchar character)
{
    // Line breaks and other controls are layout, not glyphs: every face
    // "has" them.
    if (character < 0x20)
        return true;

#if JUCE_LINUX || JUCE_BSD
    static std::map<std::pair<juce::String, juce::juce_wchar>, bool> memory;
    return remembered<bool> (memory, family, character, [] (const juce::String& f, juce::juce_wchar c) {
        const auto [name, has] = match (f, c);
        // The face itself must have it, not a substitute fontconfig chose.
        return has && name.equalsIgnoreCase (f);
    });
#else
    juce::ignoreUnused (family, character);
    return true;
#endif
}

juce::String FontFallback::familyFor (juce::juce_wchar character)
{
#if JUCE_LINUX || JUCE_BSD
    // The family half of the key stays empty here, since the question depends on the character
    // alone.
    static std::map<std::pair<juce::String, juce::juce_wchar>, juce::String> memory;
    return remembered<juce::String> (memory, {}, character, [] (const juce::String&, juce::juce_wchar c) {
        const auto [name, has] = match ({}, c);
        // The closest font may still lack the character. The empty name then tells fontShowing and
        // drawText to stay with the preferred face.
        return has ? name : juce::String();
    });
#else
    juce::ignoreUnused (character);
    return {};
#endif
}

void FontFallback::fitTextEditor (juce::TextEditor& editor)
{
    // Starts from the default face at the field's height, not from the field's current font, so a
    // field that went to a fallback returns to the default once its text no longer needs one.
    const auto font = fontShowing (juce::Font (editor.getFont().getHeight()), editor.getText());
    // Comparing names first avoids setting the whole text again when the face is already right.
    // The `true` makes the font current for newly typed text as well, which is what getFont()
    // reports next time.
    if (font.getTypefaceName() != editor.getFont().getTypefaceName())
        editor.applyFontToAllText (font, true);
}

// Stops at the first missing character. An empty text counts as covered.
bool FontFallback::covers (const juce::Font& font, const juce::String& text)
{
    const auto family = familyOf (font);
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto character = p.getAndAdvance();
        if (! hasCharacter (family, character))
            return false;
    }
    return true;
}

juce::Font FontFallback::fontShowing (const juce::Font& preferred, const juce::String& text)
{
    if (covers (preferred, text))
        return preferred;

    // A face for the first character the preferred one lacks; it serves the
    // whole text when it has the rest too (most faces for other scripts
    // carry Latin letters).
    const auto family = familyOf (preferred);
    juce::String fallback;
    // A missing character that no face has leaves `fallback` empty, so the search moves on to the
    // next missing one instead of giving up.
    for (auto p = text.getCharPointer(); fallback.isEmpty() && ! p.isEmpty();)
        if (const auto character = p.getAndAdvance(); ! hasCharacter (family, character))
            fallback = familyFor (character);

    if (fallback.isEmpty())
        return preferred;

    auto font = preferred;
    font.setTypefaceName (fallback);
    return font;
}

void FontFallback::drawText (juce::Graphics& g, const juce::String& text, const juce::Font& preferred,
    juce::Rectangle<int> area, juce::Justification justification, juce::Colour colour)
{
    // Runs of one face each: the preferred face wherever it has the
    // character (spaces and marks included), the system's face elsewhere.
    const auto family = familyOf (preferred);
    juce::AttributedString runs;
    runs.setJustification (justification);
    runs.setWordWrap (juce::AttributedString::byWord);

    juce::String run;
    juce::Font runFont = preferred;
    // Appends the collected characters in the face they were collected for. It must run before
    // runFont changes; an empty run adds nothing.
    auto flush = [&] {
        if (run.isNotEmpty())
            runs.append (run, runFont, colour);
        run.clear();
    };

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto character = p.getAndAdvance();
        auto font = preferred;
        // Each character is tested against the preferred family, not the current run's face, so
        // the text returns to the preferred face as soon as it can.
        if (! hasCharacter (family, character))
            if (const auto other = familyFor (character); other.isNotEmpty())
                font.setTypefaceName (other);

        // Both fonts are copies of `preferred`, so only the typeface name can differ. For a
        // Japanese name followed by "*", the first character switches to the fallback with nothing
        // to flush, and the "*" flushes the name and switches back.
        if (font.getTypefaceName() != runFont.getTypefaceName())
        {
            flush();
            runFont = font;
        }
        run += juce::String::charToString (character);
    }
    // The last run has no change of face after it to flush it.
    flush();

    juce::TextLayout layout;
    layout.createLayout (runs, (float) area.getWidth());
    const auto height = layout.getHeight();
    auto top = (float) area.getY();
    // The attributed string handles only horizontal justification, so the vertical place is worked
    // out here. A layout 20 high in an area 50 high starts 15 below the top; one 60 high starts 5
    // above it.
    if (justification.testFlags (juce::Justification::verticallyCentred))
        top += ((float) area.getHeight() - height) * 0.5f;
    else if (justification.testFlags (juce::Justification::bottom))
        top += (float) area.getHeight() - height;

    layout.draw (g, { (float) area.getX(), top, (float) area.getWidth(), height });
}

} // namespace ze4417
