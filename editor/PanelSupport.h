#pragma once

#include "editor/PanelLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** What every in-window panel shares: its images by kind, its text colour,
    and the way it takes and gives back the editor's input while shown. */
namespace panels
{
    inline constexpr int width = layout::panelWidth;
    inline constexpr int height = layout::panelHeight;

    /** Button picture kinds, by the numbers the panels are built with (a
        number that names none draws OK). */
    enum ButtonKind : int
    {
        okKind = 1,
        cancelKind = 3,
        saveKind = 5,
        newFolderKind = 8
    };

    /** Icon kinds (any number but the error's draws the warning). */
    enum IconKind : int
    {
        warningIcon = 1,
        errorIcon = 4
    };

    /** How many buttons an alert shows. */
    enum AlertButtons : int
    {
        okOnly = 1,
        okAndCancel = 2
    };

    /** The typeface of every live text, the artwork's own. */
    inline constexpr const char* typefaceName = "DejaVu Sans";

    /** Light grey of every panel text. */
    inline const juce::Colour textColour { 211, 211, 211 };

    /** The two-frame button picture of a kind: CANCEL for 3 and 4, SAVE for
        5, NEW FOLDER for 8, OK for any other. */
    juce::Image buttonImage (int kind);

    /** The overlay picture of an icon kind: the error cross for 4, the
        warning triangle for any other. */
    juce::Image iconImage (int kind);

    /** Makes DejaVu Sans the typeface of every text drawn in the default
        sans-serif font. The framework resolves that font through the default
        look-and-feel only, never through a component's own, and otherwise
        takes the first of its preferred families present (Liberation Sans,
        for one, comes before DejaVu Sans). Within the plug-in's binary every
        window is ours, so the setting reaches nothing else. */
    void useArtworkTypefaceForLiveTexts();

    /** Makes the panel modal and visible. With `parentModal`, a modal parent
        first gives up its modal state, so the inner panel takes the input. */
    void showModal (juce::Component& panel, bool parentModal);

    /** Gives up the modal state and hides; with `parentModal`, the parent
        becomes modal again. */
    void hideModal (juce::Component& panel, bool parentModal);

    /** A panel as assistive technology announces it: a dialog, titled by
        the panel's title (its message, or what it is for). */
    std::unique_ptr<juce::AccessibilityHandler> dialogHandler (juce::Component& panel);
} // namespace panels

} // namespace ze4417
