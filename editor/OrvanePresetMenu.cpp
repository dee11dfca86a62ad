/*
 * Shows the current preset's name as a label and opens the preset tree as a menu on a click,
 * Return or Space. A choice travels from showMenu to menuItemChosen, whose text change notifies
 * the label's listeners; the other ways to change the current file set the text silently.
 * modifiedShown goes with the "*" at the end of the text: checkModified adds it when the settings
 * differ from the preset, and choosing or setting a preset that is found takes it away. A timed
 * message can cover the name without touching the label's text.
 */
#include "editor/OrvanePresetMenu.h"

#include "editor/FontFallback.h"
#include "editor/ValueAccessibilityHandler.h"
#include "processor/PresetFiles.h"
#include "processor/PresetSlot.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

OrvanePresetMenu::OrvanePresetMenu (const juce::String& name)
    : OrvaneOptionMenuTree (name)
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
}

void OrvanePresetMenu::mouseDown (const juce::MouseEvent&)
{
    showMenu();
}

bool OrvanePresetMenu::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown()
        || ! (key.isKeyCode (juce::KeyPress::returnKey) || key.isKeyCode (juce::KeyPress::spaceKey)))
        return false;
    showMenu();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> OrvanePresetMenu::createAccessibilityHandler()
{
    // The mark is turned into words for screen readers: "Soft Pad*" is read as "Soft Pad,
    // changed".
    return std::make_unique<ValueAccessibilityHandler> (
        *this, juce::AccessibilityRole::comboBox,
        [this] { return getText().trimCharactersAtEnd ("*").trimEnd() + (modifiedShown ? ", changed" : ""); },
        [this] { showMenu(); });
}

void OrvanePresetMenu::showMenu()
{
    rebuildMenu();

    // Plug-ins may not run a modal loop (hosts deadlock in them): the choice
    // arrives later, or never if the menu is dismissed.
    juce::Component::SafePointer<OrvanePresetMenu> safeThis (this);
    auto menu = getRootMenu();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
        [safeThis] (int id) {
            if (safeThis != nullptr)
                safeThis->menuItemChosen (id);
        });
}

void OrvanePresetMenu::menuItemChosen (int id)
{
    // 0 means the menu was dismissed; ids start at 1, so id 3 stands for filePaths[2].
    if (id <= 0 || id > filePaths.size())
        return;

    currentIndex = id;
    currentFile = relativeToRoot (filePaths[id - 1]);
    // Only a changed text notifies: picking the shown, unmodified preset
    // again does nothing, picking it while it shows "*" reloads it.
    setText (fileNames[id - 1], juce::sendNotificationSync);
    modifiedShown = false;
}

void OrvanePresetMenu::selectIndex (int id)
{
    // The base class makes the same test but reports nothing; without it here, a refused id would
    // clear the flag while the "*" stays in the text.
    if (id <= 0 || id > nextItemId - 1 || filePaths.isEmpty())
        return;

    OrvaneOptionMenuTree::selectIndex (id);
    modifiedShown = false;
}

void OrvanePresetMenu::setCurrentFile (const juce::String& path)
{
    OrvaneOptionMenuTree::setCurrentFile (path);

    if (rebuildMenu())
    {
        // rebuildMenu has just set currentIndex to the ticked file, so the index is in range.
        setText (fileNames[currentIndex - 1], juce::dontSendNotification);
        modifiedShown = false;
    }
    else if (isBuiltInInit())
    {
        // The Init preset needs no file: its values are the defaults, which
        // checkModified compares with.
        setText (resolve (currentFile).getFileNameWithoutExtension(), juce::dontSendNotification);
        modifiedShown = false;
    }
    else
    {
        // Outside the tree or missing: there is no file the settings match.
        setText (resolve (currentFile).getFileNameWithoutExtension() + "*", juce::dontSendNotification);
        modifiedShown = true;
    }
}

bool OrvanePresetMenu::isBuiltInInit() const
{
    // A file at the Init path takes precedence over the built-in defaults.
    return currentFile == PresetSlot::initPresetPath && ! resolve (currentFile).existsAsFile();
}

void OrvanePresetMenu::markModified()
{
    // Keeps repeated checks from adding a second "*" to the name.
    if (modifiedShown)
        return;

    setText (getText() + "*", juce::dontSendNotification);
    modifiedShown = true;
}

void OrvanePresetMenu::checkModified (VantrelZE4417AudioProcessor* processor)
{
    if (processor == nullptr || currentFile.isEmpty())
        return;

    if (isBuiltInInit())
    {
        if (processor->differsFromInit())
            markModified();
        return;
    }

    // A difference only adds the mark: settings turned back to the preset's values do not remove
    // it here, and a file that cannot be read leaves the text as it is.
    if (const auto text = presets::readPresetText (resolve (currentFile)))
        if (processor->differsFromPreset (juce::parseXML (*text)))
            markModified();
}

void OrvanePresetMenu::paint (juce::Graphics& g)
{
    const auto font = getLookAndFeel().getLabelFont (*this);
    const auto text = getDrawnText();
    const auto colour = findColour (juce::Label::textColourId);
    g.setColour (colour);

    if (FontFallback::covers (font, text))
    {
        g.setFont (font);
        g.drawText (text, getTextArea(), getJustificationType(), false);
    }
    else
    {
        FontFallback::drawText (g, text, font, getTextArea(), getJustificationType(), colour);
    }
}

juce::Rectangle<int> OrvanePresetMenu::getTextArea()
{
    return getLookAndFeel().getLabelBorderSize (*this).subtractedFrom (getLocalBounds());
}

void OrvanePresetMenu::showMessage (const juce::String& text, double untilMs)
{
    message = text;
    messageUntilMs = untilMs;
    repaint();
}

void OrvanePresetMenu::expireMessage (double nowMs)
{
    // nowMs has to come from the same clock as the untilMs given to showMessage.
    if (message.isNotEmpty() && nowMs >= messageUntilMs)
    {
        message.clear();
        repaint();
    }
}

juce::String OrvanePresetMenu::getDrawnText()
{
    if (message.isNotEmpty())
        return message;

    // A long name is cut short with an ellipsis before its end, never the
    // modified mark: the mark is what the musician needs to see.
    const auto font = getLookAndFeel().getLabelFont (*this);
    const auto width = (float) getTextArea().getWidth();
    // A trailing "*" counts as the mark only while modifiedShown is set; otherwise it belongs to
    // the name.
    const auto mark = juce::String (modifiedShown && getText().endsWith ("*") ? "*" : "");
    auto name = mark.isEmpty() ? getText() : getText().dropLastCharacters (1);

    if (font.getStringWidthFloat (name + mark) <= width)
        return name + mark;

    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    // Characters go one at a time from the end, so "Glass Pad*" may become "Glass…*", with no
    // space before the ellipsis. An empty name ends the loop even if the rest is still too wide.
    while (name.isNotEmpty() && font.getStringWidthFloat (name.trimEnd() + ellipsis + mark) > width)
        name = name.dropLastCharacters (1);
    return name.trimEnd() + ellipsis + mark;
}

juce::File OrvanePresetMenu::presetFileFor (const juce::String& path) const
{
    const auto native = toNativeSeparators (path);

    // A path without the root folder in it goes to resolve, which joins a relative one to the
    // root. Any other must be absolute, or the result is an empty File, which savePreset refuses
    // to write to.
    if (rootFolder.isNotEmpty() && ! native.contains (rootFolder))
        return resolve (native);

    return juce::File::isAbsolutePath (native) ? juce::File (native) : juce::File();
}

PatchLoadResult OrvanePresetMenu::loadPreset (VantrelZE4417AudioProcessor* processor, const juce::String& path)
{
    if (processor == nullptr || path.trim().isEmpty())
        return PatchLoadResult::notAPatch;

    const auto file = presetFileFor (path);

    // Reads only regular files of a sane size: a path from someone's project
    // may name anything.
    if (const auto text = presets::readPresetText (file))
        return processor->loadPatchXml (juce::parseXML (*text), true);

    return PatchLoadResult::notAPatch;
}

void OrvanePresetMenu::savePreset (VantrelZE4417AudioProcessor* processor, const juce::String& path)
{
    if (processor == nullptr || path.trim().isEmpty())
        return;

    const auto file = presetFileFor (path);

    if (file == juce::File())
        return;

    presets::savePreset (*processor, file);
    // Re-reads the tree, so that the saved file is listed and ticked, and clears the mark once it
    // is found there.
    setCurrentFile (relativeToRoot (file.getFullPathName()));
}

} // namespace ze4417
