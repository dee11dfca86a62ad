#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** The framework look of the pedal's menus and live texts, with one change:
    each text is set in a face that has its characters (see FontFallback),
    so a preset or folder named in Chinese, Japanese or Korean reads in the
    preset display, the menus and the panels instead of showing boxes. */
class OrvaneLookAndFeel : public juce::LookAndFeel_V3
{
public:
    juce::Font getLabelFont (juce::Label& label) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
        int& idealWidth, int& idealHeight) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
        bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
        const juce::Drawable* icon, const juce::Colour* textColour) override;

private:
    /** The menu item being measured or drawn: the framework asks for the
        menu font without saying which text it is for. */
    juce::String menuText;
};

} // namespace ze4417
