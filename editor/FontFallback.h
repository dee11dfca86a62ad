#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** The pedal's live texts are set in the artwork's face, which has no
    Chinese, Japanese or Korean characters (among others): a name in those
    scripts showed as empty boxes. These choose a face for a whole text:
    the preferred one where it has every character, otherwise the system's
    best face for the characters it lacks, at the same height and style.

    Platform: fontconfig answers on Linux; elsewhere the preferred font is
    kept. Answers are remembered per character, so a repaint asks nothing
    new. Message thread only. */
class FontFallback final
{
public:
    /** One face for all of `text`: the preferred one where it has every
        character, else the system's face for the first character the
        preferred one lacks (drawText handles texts no one face covers). */
    static juce::Font fontShowing (const juce::Font& preferred, const juce::String& text);

    /** Whether the face named `family` has a glyph for `character`. */
    static bool hasCharacter (const juce::String& family, juce::juce_wchar character);

    /** The family the system would draw `character` with; empty when none
        has it. */
    static juce::String familyFor (juce::juce_wchar character);

    /** Sets a text field's whole text in a face that has its characters,
        keeping the field's height; call it when the text changes. */
    static void fitTextEditor (juce::TextEditor& editor);

    /** Whether `font` has every character of `text` (no other face is
        needed to draw it). */
    static bool covers (const juce::Font& font, const juce::String& text);

    /** Draws `text` in `area` in `colour`: each run of
        characters in `preferred` where it has them, and in the system's face
        for them where it has not (a Japanese name followed by "*"), on one
        line per line break, justified as asked. */
    static void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& preferred,
        juce::Rectangle<int> area, juce::Justification justification, juce::Colour colour);
};

} // namespace ze4417
