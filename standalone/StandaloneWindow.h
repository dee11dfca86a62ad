#pragma once

#include "MidiFootController.h"
#include "StandaloneJuce.h"

#include <memory>

namespace ze4417
{

/** The standalone program's window: the framework's window with the
    program's own icon, and its Options menu and input-muted banner opening
    the program's audio settings instead of the framework's. Having no host,
    the program keeps a tempo of its own (tapped, or typed in the Options
    menu) and takes foot controllers over MIDI (MidiFootController). */
class StandaloneWindow final : public juce::StandaloneFilterWindow,
                               private juce::ComponentListener
{
public:
    StandaloneWindow (const juce::String& title, juce::PropertySet* settings);
    ~StandaloneWindow() override;

    /** Shows the window and gives it the program's icon. */
    void show();

    static juce::Image programIcon();

private:
    enum MenuItem
    {
        audioSettings = 1,
        saveState,
        loadState,
        resetState,
        tempo,
        forgetMidi,
        firstMidiLearn // then one item per MidiFootController::Action
    };

    void buttonClicked (juce::Button*) override;
    void handleMenuItem (int item);
    void openAudioSettings();
    /** Asks for the tempo the synced times play at (a tapped tempo, kept with the state). */
    void askForTempo();
    juce::PopupMenu midiLearnMenu() const;

    // The banner shown while the input is muted has its own "Settings..."
    // button; ours takes its place, at its bounds.
    void takeOverBannerButton();
    void componentMovedOrResized (juce::Component&, bool, bool) override;

    /** The title bar and the input-muted banner at the pedal's zoom: at
        75 % the title stays clear of Options and the banner's text fits. */
    void followZoom();
    static juce::Component* findChildNamed (juce::Component& parent, const juce::String& name);
    void componentBeingDeleted (juce::Component&) override;

    juce::Component::SafePointer<juce::Button> bannerButton;
    juce::Component::SafePointer<juce::Component> watchedContent;
    juce::TextButton settingsButton { "Settings..." };
    std::unique_ptr<MidiFootController> footController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneWindow)
};

} // namespace ze4417
