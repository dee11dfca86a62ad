#pragma once

#include "editor/OrvaneFileBrowser.h"
#include "editor/OrvaneOverwriteComponent2.h"

namespace ze4417
{

class OrvanePresetMenu;
class VantrelZE4417AudioProcessor;

/** The SAVE AS browser of the preset folder. SAVE writes the current
    settings as a preset (adding ".vzep" when the name lacks it) and asks
    before writing over a file; nothing can be saved outside the preset
    folder, where SAVE and NEW FOLDER are greyed out. */
class OrvanePresetBrowser final : public OrvaneFileBrowser
{
public:
    OrvanePresetBrowser (const juce::String& name, const juce::File& presetFolder, const juce::String& pattern,
        VantrelZE4417AudioProcessor* processor, OrvanePresetMenu* presetMenu);

    void okClicked() override;
    /** Keeps SAVE and NEW FOLDER enabled only inside the preset folder. */
    void timerCallback() override;
    /** The up arrow and the path list stop at the preset folder. */
    void browserRootChanged (const juce::File& newRoot) override;

    OrvaneOverwriteComponent2& getOverwriteComponent() noexcept { return overwriteComponent; }

protected:
    /** The current preset's name: saving a variation starts from it. */
    juce::String initialFileName() const override;

private:
    /** True for the preset folder and anything inside it (at any depth). */
    bool isInPresetFolder (const juce::File& file) const;
    void saveNewFile (const juce::File& file);
    void askToOverwrite (const juce::File& file);

    juce::File presetFolder;
    VantrelZE4417AudioProcessor* processor;
    OrvanePresetMenu* presetMenu;
    OrvaneOverwriteComponent2 overwriteComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvanePresetBrowser)
};

} // namespace ze4417
