#pragma once

#include "editor/OrvaneOptionMenuTree.h"
#include "processor/PatchLoadResult.h"

namespace ze4417
{

class VantrelZE4417AudioProcessor;

/** The preset display: shows the current preset's name, with a trailing "*"
    while the settings differ from the file, and pops up the preset tree when
    pressed. A pick from the menu changes the text with a notification, which
    the editor takes as the order to load the preset; every other change of
    the text is silent. */
class OrvanePresetMenu final : public OrvaneOptionMenuTree
{
public:
    explicit OrvanePresetMenu (const juce::String& name);

    void mouseDown (const juce::MouseEvent& e) override;
    /** Enter or Space opens the menu, as a click does; the menu then takes
        the arrow keys, Enter and Escape. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** Read out as a choice: the preset's name, and "changed" with the "*". */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Pops up the preset tree; a pick arrives later through menuItemChosen. */
    void showMenu();
    void setCurrentFile (const juce::String& path) override;
    void selectIndex (int id) override;
    void paint (juce::Graphics& g) override;

    /** Adds the "*" once. */
    virtual void markModified();
    /** Marks the name when the processor's settings differ from the file. */
    virtual void checkModified (VantrelZE4417AudioProcessor* processor);
    /** Applies a preset file to the active set; the processor's load result,
        notAPatch when nothing could be read. */
    virtual PatchLoadResult loadPreset (VantrelZE4417AudioProcessor* processor, const juce::String& path);
    /** Writes the active set as a preset file and makes it the current file. */
    virtual void savePreset (VantrelZE4417AudioProcessor* processor, const juce::String& path);
    virtual void setModifiedShown (bool shown) { modifiedShown = shown; }

    bool isModifiedShown() const noexcept { return modifiedShown; }

    /** The text as drawn: the name, cut short with an ellipsis where it is
        too long for the display, and the modified mark kept whole. */
    juce::String getDrawnText();

    /** Shows `message` in place of the name until the millisecond counter
        passes `untilMs` (a tapped time, say). */
    void showMessage (const juce::String& message, double untilMs);
    /** Ends a message whose time is up. */
    void expireMessage (double nowMs);

    /** A choice from the pop-up menu; 0 (dismissed) does nothing. */
    void menuItemChosen (int id);

private:
    juce::Rectangle<int> getTextArea();

    /** The current preset is the built-in Init, which has no file. */
    bool isBuiltInInit() const;

    /** Relative paths lie in the root folder, as do paths naming it. */
    juce::File presetFileFor (const juce::String& path) const;

    bool modifiedShown = false;
    juce::String message;
    double messageUntilMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvanePresetMenu)
};

} // namespace ze4417
