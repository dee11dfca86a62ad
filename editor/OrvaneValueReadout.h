#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ze4417
{

/** The value of the knob being touched, in a small dark plate above it
    (its caption below stays readable), and the field where a value is
    typed. Drawn in the panels' colours and type, sharp at any zoom. */
class OrvaneValueReadout final : public juce::Component,
                                 private juce::TextEditor::Listener
{
public:
    /** Returns true when the typed text meant a value (the entry closes);
        false leaves the entry open with the text selected. */
    using Commit = std::function<bool (const juce::String&)>;

    OrvaneValueReadout();

    /** Shows `text` centred above `target` (a rectangle of the parent). */
    void showAbove (juce::Rectangle<int> target, const juce::String& text);
    /** Hides the plate, unless a value is being typed. */
    void hideReadout();

    /** Opens the typed entry above `target`, starting from `text` (all
        selected). Return commits, Escape or a click elsewhere cancels. */
    void beginEntry (juce::Rectangle<int> target, const juce::String& text, Commit commit);
    void cancelEntry();

    bool isEntering() const noexcept { return entering; }
    const juce::String& getText() const noexcept { return text; }
    juce::TextEditor& getEntry() noexcept { return entry; }

    void paint (juce::Graphics& g) override;

private:
    void placeAbove (juce::Rectangle<int> target, int width);
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    juce::String text;
    juce::TextEditor entry { "valueEntry_" };
    Commit commit;
    bool entering = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneValueReadout)
};

} // namespace ze4417
