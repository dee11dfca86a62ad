/*
 * Draws a small plate with a value above a control and turns the same component into a text field
 * when a value is to be typed. The entering flag decides which of the two is active: while it is
 * set, requests to show or hide the plate are ignored and the plate is not painted. An entry
 * starts in beginEntry and ends in cancelEntry, whether the text was accepted, Escape was pressed
 * or the focus went elsewhere.
 */
#include "editor/OrvaneValueReadout.h"

#include "editor/PanelSupport.h"

namespace ze4417
{

namespace
{
    const juce::Colour plate { 0xf01e2024 };
    const juce::Colour rim { 0xff5a6270 };
    constexpr int plateHeight = 18;
    constexpr int entryWidth = 84;
    constexpr int gap = 2;

    juce::Font plateFont()
    {
        return juce::Font (panels::typefaceName, 12.0f, juce::Font::bold);
    }
} // namespace

OrvaneValueReadout::OrvaneValueReadout()
    : juce::Component ("valueReadout_")
{
    // The plate itself lets clicks through to what lies beneath it; beginEntry changes this while
    // the field is open.
    setInterceptsMouseClicks (false, true);
    entry.setFont (plateFont());
    entry.setJustification (juce::Justification::centred);
    entry.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1e2024));
    entry.setColour (juce::TextEditor::textColourId, panels::textColour);
    entry.setColour (juce::TextEditor::outlineColourId, rim);
    entry.setColour (juce::TextEditor::focusedOutlineColourId, panels::textColour);
    entry.setColour (juce::TextEditor::highlightColourId, rim);
    entry.setColour (juce::CaretComponent::caretColourId, panels::textColour);
    entry.setIndents (2, 1);
    entry.setSelectAllWhenFocused (true);
    entry.addListener (this);
    addChildComponent (entry);
}

// A target at (16, 122) sized 64 x 64 with a width of 84 gives x = 48 - 42 = 6 and y = 122 - 18 -
// 2 = 102. A target too near the top has its plate pushed down to y = 0, where it may overlap the
// target.
void OrvaneValueReadout::placeAbove (juce::Rectangle<int> target, int width)
{
    auto bounds = juce::Rectangle<int> (width, plateHeight)
                      .withCentre ({ target.getCentreX(), 0 })
                      .withY (target.getY() - plateHeight - gap);

    // Kept inside the pedal.
    if (auto* parent = getParentComponent())
        bounds = bounds.constrainedWithin (parent->getLocalBounds());
    setBounds (bounds);
}

void OrvaneValueReadout::showAbove (juce::Rectangle<int> target, const juce::String& newText)
{
    if (entering)
        return;

    text = newText;
    // The 14 extra pixels leave about 7 on each side of the text, and short texts still get a
    // plate 40 wide.
    placeAbove (target, juce::jmax (40, juce::roundToInt (plateFont().getStringWidthFloat (text)) + 14));
    setVisible (true);
    repaint();
}

void OrvaneValueReadout::hideReadout()
{
    if (! entering)
        setVisible (false);
}

void OrvaneValueReadout::beginEntry (juce::Rectangle<int> target, const juce::String& startText, Commit onCommit)
{
    // Opening an entry over one still open replaces its callback, and the earlier one is never
    // called.
    commit = std::move (onCommit);
    entering = true;
    text = startText;
    placeAbove (target, entryWidth);
    entry.setBounds (getLocalBounds());
    entry.setText (startText, false);
    entry.setVisible (true);
    setInterceptsMouseClicks (true, true);
    setVisible (true);
    toFront (false);

    // Keyboard focus can only be taken by a component that is on screen.
    if (isShowing())
        entry.grabKeyboardFocus();
    entry.selectAll();
}

void OrvaneValueReadout::cancelEntry()
{
    if (! entering)
        return;

    // With the flag cleared, a focus loss that follows from hiding the field returns at the check
    // above.
    entering = false;
    commit = nullptr;
    entry.setVisible (false);
    setInterceptsMouseClicks (false, true);
    setVisible (false);
}

void OrvaneValueReadout::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // The entry closes only after the callback has returned, because cancelEntry clears that
    // callback. Without a callback the text counts as refused and stays selected, ready to be
    // typed over.
    if (commit && commit (entry.getText()))
        cancelEntry();
    else
        entry.selectAll();
}

void OrvaneValueReadout::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    cancelEntry();
}

void OrvaneValueReadout::textEditorFocusLost (juce::TextEditor&)
{
    cancelEntry();
}

void OrvaneValueReadout::paint (juce::Graphics& g)
{
    if (entering)
        return;

    // Half a pixel inwards puts the one-pixel rim on pixel centres, so it draws sharp and is not
    // clipped.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (plate);
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (rim);
    g.drawRoundedRectangle (area, 4.0f, 1.0f);
    g.setColour (panels::textColour);
    g.setFont (plateFont());
    g.drawText (text, getLocalBounds(), juce::Justification::centred, false);
}

} // namespace ze4417
