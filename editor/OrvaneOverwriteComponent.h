#pragma once

#include "editor/OrvaneAlertComponent.h"

namespace ze4417
{

class OrvanePresetMenu;
class VantrelZE4417AudioProcessor;

/** Asks before a preset file is written over; OK saves the current settings
    to `targetPath` and makes it the current preset. */
class OrvaneOverwriteComponent : public OrvaneAlertComponent
{
public:
    OrvaneOverwriteComponent (const juce::String& name, VantrelZE4417AudioProcessor* processor, OrvanePresetMenu* presetMenu);

    void setTargetPath (const juce::String& path) { targetPath = path; }
    juce::String getTargetPath() const { return targetPath; }

    void okClicked() override;

protected:
    /** Saves to the target and tells the host the preset name changed. */
    void saveToTarget();

private:
    juce::String targetPath;
    VantrelZE4417AudioProcessor* processor;
    OrvanePresetMenu* presetMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneOverwriteComponent)
};

} // namespace ze4417
