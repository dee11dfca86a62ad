/*
 * Keeps label and menu text readable in any script. Each text first gets a font chosen for its
 * characters; if that face covers them all, the framework draws as usual, otherwise the text is
 * drawn in runs with the framework's layout copied here. The framework asks for the menu font
 * without saying for which item, so the menu methods put the item's text in menuText before
 * calling it.
 */
#include "editor/OrvaneLookAndFeel.h"

#include "editor/FontFallback.h"

namespace ze4417
{

juce::Font OrvaneLookAndFeel::getLabelFont (juce::Label& label)
{
    return FontFallback::fontShowing (juce::LookAndFeel_V3::getLabelFont (label), label.getText());
}

void OrvaneLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto font = getLabelFont (label);
    // During editing the label's editor shows the text, so the framework's drawing is enough.
    if (label.isBeingEdited() || FontFallback::covers (font, label.getText()))
    {
        juce::LookAndFeel_V3::drawLabel (g, label);
        return;
    }

    // No one face has every character: the text is drawn in runs.
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // A disabled label has its text and outline at half strength, but not its background. The
    // outline comes last, over the text.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    FontFallback::drawText (g, label.getText(), font, getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()),
        label.getJustificationType(), label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

juce::Font OrvaneLookAndFeel::getPopupMenuFont()
{
    // Depends on menuText, so the answer is right for an item only while one of the two methods
    // below has set it.
    return FontFallback::fontShowing (juce::LookAndFeel_V3::getPopupMenuFont(), menuText);
}

void OrvaneLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
    int& idealWidth, int& idealHeight)
{
    // The framework measures with getPopupMenuFont(), so the width is taken in the face the item
    // is drawn in. The old text comes back when the method returns.
    const juce::ScopedValueSetter<juce::String> forText (menuText, text);
    juce::LookAndFeel_V3::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

void OrvaneLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
    bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
    const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour)
{
    const juce::ScopedValueSetter<juce::String> forText (menuText, text);
    auto font = getPopupMenuFont();
    // A separator has no text to cover, so the framework draws it whole.
    if (isSeparator || FontFallback::covers (font, text))
    {
        juce::LookAndFeel_V3::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
            shortcutKeyText, icon, textColour);
        return;
    }

    // No one face has every character: the framework draws the item
    // without its text, which is then drawn in runs where it would be.
    juce::LookAndFeel_V3::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, {},
        shortcutKeyText, icon, textColour);

    // From here the layout follows the framework's. In a row 26 high the font is at most 20 high,
    // and the inner area, 24 high, gives up 24 * 5 / 4 = 30 pixels on the left for the tick or
    // icon.
    font.setHeight (juce::jmin (font.getHeight(), (float) area.getHeight() / 1.3f));
    auto r = area.reduced (1);
    r.removeFromLeft ((r.getHeight() * 5) / 4);
    // Room for the sub-menu arrow.
    if (hasSubMenu)
        r.removeFromRight ((int) (0.6f * font.getAscent()));
    r.removeFromRight (3);

    // The highlight colour wins over an item's own colour, which wins over the default; an
    // inactive item fades whichever was picked.
    auto colour = isHighlighted ? findColour (juce::PopupMenu::highlightedTextColourId)
                                : (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));
    if (! isActive)
        colour = colour.withMultipliedAlpha (0.3f);
    FontFallback::drawText (g, text, font, r, juce::Justification::centredLeft, colour);
}

} // namespace ze4417
