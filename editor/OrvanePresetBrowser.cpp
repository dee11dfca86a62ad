/*
 * Keeps saving within one folder tree and turns the typed name into a preset file. A timer greys
 * the buttons, browserRootChanged pulls the browser back inside, and okClicked checks the place
 * again before it writes. A new file is saved at once; for an existing one the overwrite child
 * asks and does the saving itself.
 */
#include "editor/OrvanePresetBrowser.h"

#include "editor/OrvanePresetMenu.h"
#include "editor/PanelSupport.h"
#include "processor/PresetFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

OrvanePresetBrowser::OrvanePresetBrowser (const juce::String& name, const juce::File& folder, const juce::String& pattern,
    VantrelZE4417AudioProcessor* processorToUse, OrvanePresetMenu* presetMenuToUse)
    : OrvaneFileBrowser (name, folder, pattern, saveMode, 1, panels::saveKind)
    , presetFolder (folder)
    , processor (processorToUse)
    , presetMenu (presetMenuToUse)
    , overwriteComponent ("overwriteComponent_", processorToUse, presetMenuToUse)
{
    overwriteComponent.setParentModal (true);
    overwriteComponent.setBounds (0, 0, panels::width, panels::height);
    addChildComponent (overwriteComponent);
}

bool OrvanePresetBrowser::isInPresetFolder (const juce::File& file) const
{
    // A child test on resolved paths, not a text search: a sibling folder
    // whose name starts like the preset folder's, or a name with "..", is
    // outside.
    return file == presetFolder || file.isAChildOf (presetFolder);
}

void OrvanePresetBrowser::browserRootChanged (const juce::File& newRoot)
{
    auto* fileBrowser = getBrowser();
    // A preset folder that does not exist gives nothing to return to, so the new root is then
    // accepted.
    if (fileBrowser != nullptr && presetFolder.isDirectory() && ! isInPresetFolder (newRoot))
    {
        fileBrowser->setRoot (presetFolder); // comes back here, inside
        return;
    }

    OrvaneFileBrowser::browserRootChanged (newRoot);
}

juce::String OrvanePresetBrowser::initialFileName() const
{
    if (processor == nullptr)
        return {};

    // Either separator is understood: "Leads\Soft Pad.vzep" gives "Soft Pad". Only the last dot
    // ends the name, so "Pad 1.2.vzep" gives "Pad 1.2".
    const auto path = processor->getCurrentPresetPath().replaceCharacter ('\\', '/');
    return path.fromLastOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false);
}

void OrvanePresetBrowser::timerCallback()
{
    auto* fileBrowser = getBrowser();
    if (fileBrowser == nullptr)
        return;

    const auto selected = fileBrowser->getSelectedFile (0);
    const bool inside = isInPresetFolder (selected);
    // NEW FOLDER needs only a place inside the preset folder; SAVE also needs a name the browser
    // accepts.
    const bool canSave = inside && fileBrowser->currentFileIsValid();

    getOkButton().setAlpha (canSave ? 1.0f : 0.5f);
    getOkButton().setEnabled (canSave);
    getNewFolderButton().setAlpha (inside ? 1.0f : 0.5f);
    getNewFolderButton().setEnabled (inside);
}

void OrvanePresetBrowser::okClicked()
{
    auto* fileBrowser = getBrowser();
    if (getMode() != saveMode || presetMenu == nullptr || processor == nullptr || fileBrowser == nullptr)
        return;

    auto file = fileBrowser->getSelectedFile (0);
    // With no name typed the selection is the browser's root itself, which is no file to save to.
    if (! isInPresetFolder (file) || file == fileBrowser->getRoot() || file.isDirectory())
        return;

    // The extension is appended, not swapped in: "Pad 1.2" becomes "Pad 1.2.vzep". This comes
    // before the exists test, which has to look at the file that will be written.
    if (! file.getFileName().endsWith (presets::fileExtension))
        file = file.getSiblingFile (file.getFileName() + presets::fileExtension);

    if (file.exists())
        askToOverwrite (file);
    else
        saveNewFile (file);

    processor->updateHostDisplay();
}

// Relies on okClicked having checked the browser, the menu and the processor for null.
void OrvanePresetBrowser::saveNewFile (const juce::File& file)
{
    presetMenu->savePreset (processor, file.getFullPathName());
    processor->setCurrentPresetPath (presetMenu->getCurrentFile());
    getBrowser()->refresh();
    hide();
}

void OrvanePresetBrowser::askToOverwrite (const juce::File& file)
{
    overwriteComponent.setBounds (0, 0, panels::width, panels::height);
    overwriteComponent.setTargetPath (file.getFullPathName());
    overwriteComponent.setMessage ("Are you sure you want to overwrite this preset?\n\n\""
        + file.getRelativePathFrom (presetFolder) + "\"");
    overwriteComponent.show (panels::okAndCancel, panels::warningIcon);
}

} // namespace ze4417
