/*
 * Saves the current settings to the chosen preset file when the question is answered with OK, then
 * closes the question.
 */
#include "editor/OrvaneOverwriteComponent.h"

#include "editor/OrvanePresetMenu.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

OrvaneOverwriteComponent::OrvaneOverwriteComponent (const juce::String& name, VantrelZE4417AudioProcessor* processorToUse, OrvanePresetMenu* presetMenuToUse)
    : OrvaneAlertComponent (name)
    , processor (processorToUse)
    , presetMenu (presetMenuToUse)
{
}

void OrvaneOverwriteComponent::saveToTarget()
{
    if (presetMenu == nullptr || processor == nullptr)
        return;

    presetMenu->savePreset (processor, targetPath);
    // Has to follow savePreset, which makes the target the menu's current file, relative to the
    // root folder when inside it.
    processor->setCurrentPresetPath (presetMenu->getCurrentFile());
    processor->updateHostDisplay();
}

void OrvaneOverwriteComponent::okClicked()
{
    saveToTarget();
    hide();
}

} // namespace ze4417
