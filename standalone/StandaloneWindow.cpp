/*
 * Builds the standalone program's window, puts its own settings button over the banner's, and
 * answers the Options menu, the tempo prompt and MIDI learning. The constructor calls
 * takeOverBannerButton, which starts listening to the current content and to the banner's button;
 * from then on their moves and resizes drive followZoom and the button's bounds. A state reset
 * replaces the content, so the take-over has to run again after it. The menu and the settings
 * dialog answer later, through callbacks that hold safe pointers to the window.
 */
#include "StandaloneWindow.h"

#include "AudioSettingsPanel.h"
#include "FindButton.h"
#include "StandaloneIcon.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

namespace
{
    /** The widest channel layout the processor's main bus takes by default. */
    int defaultBusChannels (juce::AudioProcessor* processor, bool isInput)
    {
        // A missing processor or main bus falls through to stereo, whereas a bus whose default
        // layout is empty gives 0 channels.
        if (processor != nullptr)
            if (auto* bus = processor->getBus (isInput, 0))
                return juce::jmax (0, bus->getDefaultLayout().size());

        return 2;
    }
} // namespace

StandaloneWindow::StandaloneWindow (const juce::String& title, juce::PropertySet* settings)
    : juce::StandaloneFilterWindow (title,
        juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
        settings,
        false)
{
    settingsButton.onClick = [this] { openAudioSettings(); };
    setIcon (programIcon());
    // The window is the pedal's size at its zoom; a window manager's resize
    // would only show grey beside it.
    setResizable (false, false);
    takeOverBannerButton();

    if (auto* processor = getAudioProcessor())
    {
        // The controller gets a function rather than a pointer to the content, because a reset
        // replaces the content while the controller lives on.
        footController = std::make_unique<MidiFootController> (
            *processor, [this] { return getContentComponent(); }, settings);
        // The device manager keeps a plain pointer to the controller, which the destructor has to
        // take out again with the same arguments.
        pluginHolder->deviceManager.addMidiInputDeviceCallback ({}, footController.get());
    }
}

StandaloneWindow::~StandaloneWindow()
{
    // This must come before the members are destroyed: MIDI arrives on another thread and would
    // otherwise reach a freed controller.
    if (footController != nullptr)
        pluginHolder->deviceManager.removeMidiInputDeviceCallback ({}, footController.get());

    // The base class tears down the content after this part of the object is gone, so both
    // listeners go now. A component that was deleted earlier has already turned its safe pointer
    // null.
    if (bannerButton != nullptr)
        bannerButton->removeComponentListener (this);
    if (watchedContent != nullptr)
        watchedContent->removeComponentListener (this);
}

juce::Image StandaloneWindow::programIcon()
{
    return juce::ImageCache::getFromMemory (StandaloneIcon::vantrelze4417_png, StandaloneIcon::vantrelze4417_pngSize);
}

void StandaloneWindow::show()
{
    setVisible (true);

    // A native title bar takes the icon from the window system.
    if (auto* peer = getPeer())
        peer->setIcon (programIcon());
}

// Builds the menu afresh at each click, so the MIDI Learn entries show the mappings of that
// moment. The item ids are MenuItem values, which start at 1 because a dismissed menu answers 0.
void StandaloneWindow::buttonClicked (juce::Button*)
{
    juce::PopupMenu menu;
    menu.addItem (audioSettings, "Audio Settings...");
    menu.addSeparator();
    menu.addItem (saveState, "Save current state...");
    menu.addItem (loadState, "Load a saved state...");
    menu.addSeparator();
    menu.addItem (resetState, "Reset to default state");
    menu.addSeparator();
    menu.addItem (tempo, "Tempo...");
    menu.addSubMenu ("MIDI Learn", midiLearnMenu(), footController != nullptr);

    // The menu outlasts this call, and the window may be closed before an item is chosen.
    juce::Component::SafePointer<StandaloneWindow> safeThis (this);
    menu.showMenuAsync (juce::PopupMenu::Options(), [safeThis] (int item) {
        if (safeThis != nullptr)
            safeThis->handleMenuItem (item);
    });
}

// A dismissed menu's 0 matches no case and lies below firstMidiLearn, so nothing happens. The MIDI
// cases use footController unchecked; they rely on midiLearnMenu offering their items only when it
// exists.
void StandaloneWindow::handleMenuItem (int item)
{
    switch (item)
    {
        case audioSettings: openAudioSettings(); break;
        case tempo: askForTempo(); break;
        case forgetMidi: footController->forgetAll(); break;
        case saveState: pluginHolder->askUserToSaveState(); break;
        case loadState: pluginHolder->askUserToLoadState(); break;
        case resetState:
            resetToDefaultState();
            takeOverBannerButton(); // the reset builds the window's content anew
            break;
        default:
            // firstMidiLearn is 7, so item 9 is action 2. A new MenuItem has to stand before
            // firstMidiLearn, or its id would collide with an action's.
            if (item >= firstMidiLearn && item < firstMidiLearn + MidiFootController::numActions)
                footController->learn (static_cast<MidiFootController::Action> (item - firstMidiLearn));
            break;
    }
}

juce::PopupMenu StandaloneWindow::midiLearnMenu() const
{
    // Each entry says what it is mapped to; choosing one waits for the next
    // controller to move.
    juce::PopupMenu menu;
    if (footController == nullptr)
        return menu;

    for (int i = 0; i < MidiFootController::numActions; ++i)
    {
        const auto action = static_cast<MidiFootController::Action> (i);
        const int number = footController->getController (action);
        juce::String text (MidiFootController::actionName (action));
        // Waiting for a controller takes precedence over the mapping the action still has.
        // Otherwise controller 64 shows as "(CC 64)", and a negative number as no mapping.
        if (footController->isLearning (action))
            text << " (move a controller...)";
        else if (number >= 0)
            text << " (CC " << number << ")";
        menu.addItem (firstMidiLearn + i, text);
    }
    menu.addSeparator();
    menu.addItem (forgetMidi, "Forget MIDI Mappings");
    return menu;
}

void StandaloneWindow::askForTempo()
{
    auto* pedal = dynamic_cast<VantrelZE4417AudioProcessor*> (getAudioProcessor());
    if (pedal == nullptr)
        return;

    auto* window = new juce::AlertWindow ("Tempo", "The tempo the synced times play at, from 30 to 300 bpm (tapping TAP with SYNC on sets it too).",
        juce::MessageBoxIconType::NoIcon, this);
    // A tapped tempo of 0 or less counts as none, and the field then opens with the default.
    const float current = pedal->getTappedTempo() > 0.0f ? pedal->getTappedTempo() : VantrelZE4417AudioProcessor::defaultTempo;
    window->addTextEditor ("bpm", juce::String (current, 1), "bpm:");
    window->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<juce::AlertWindow> safeWindow (window);
    // The last argument hands the window to the modal state, which deletes it on dismissal. Only
    // OK's result of 1 sets the tempo; Cancel and Escape give 0.
    window->enterModalState (true, juce::ModalCallbackFunction::create ([safeWindow, pedal] (int result) {
        if (result == 1 && safeWindow != nullptr)
            pedal->setTappedTempo (safeWindow->getTextEditorContents ("bpm").getFloatValue());
    }),
        true);
}

void StandaloneWindow::openAudioSettings()
{
    auto* processor = getAudioProcessor();
    // The dialog lies over the pedal: when it goes, the pedal is painted
    // again, so that no piece of the dialog stays on it.
    juce::Component::SafePointer<StandaloneWindow> safeThis (this);
    AudioSettingsPanel::showDialog (pluginHolder->deviceManager, pluginHolder->getMuteInputValue(),
        defaultBusChannels (processor, true), defaultBusChannels (processor, false), [safeThis] {
            if (safeThis != nullptr)
                safeThis->repaint();
        });
}

// Can run again at any time: it drops the old listener, moves to the current content, then looks
// for the button in it.
void StandaloneWindow::takeOverBannerButton()
{
    if (bannerButton != nullptr)
        bannerButton->removeComponentListener (this);

    auto* content = getContentComponent();
    if (content != watchedContent.getComponent())
    {
        if (watchedContent != nullptr)
            watchedContent->removeComponentListener (this);
        watchedContent = content;
        if (content != nullptr)
            content->addComponentListener (this);
    }
    // A listener hears only of later changes, so the present size is applied here.
    followZoom();

    bannerButton = content != nullptr ? findButton (*content, [] (juce::Button& b) { return b.getButtonText() == "Settings..."; }) : nullptr;

    // Our button carries the same text, so the search can find it once it is in place; going on
    // would make it hide itself.
    if (bannerButton == nullptr || bannerButton.getComponent() == &settingsButton)
        return;

    // The hidden button is still laid out by its parent, which makes its bounds the guide for
    // ours. Sharing that parent also lets ours appear and vanish with the banner.
    bannerButton->setVisible (false);
    bannerButton->addComponentListener (this);
    bannerButton->getParentComponent()->addAndMakeVisible (settingsButton);
    settingsButton.setBounds (bannerButton->getBounds());
}

// Besides the content, only the banner's button is listened to, and it shares our button's parent,
// so its bounds can be copied unconverted.
void StandaloneWindow::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == watchedContent.getComponent())
        followZoom();
    else
        settingsButton.setBounds (component.getBounds());
}

void StandaloneWindow::followZoom()
{
    auto* content = getContentComponent();
    if (content == nullptr)
        return;

    // The pedal is 325 pixels wide at 100 %.
    const auto scale = juce::jlimit (0.75f, 2.0f, (float) content->getWidth() / 325.0f);
    // A content width of 325 gives 26 pixels and 650 gives 52; anything wider stays at 52.
    const auto titleHeight = juce::roundToInt (26.0f * scale);
    // Resizing below can call back into this method; the height then already matches, which ends
    // the recursion. A native title bar reports height 0 and would never match, hence the second
    // test.
    if (getTitleBarHeight() != titleHeight && ! isUsingNativeTitleBar())
    {
        // The window grows or shrinks with its title bar; the pedal keeps its size.
        const auto width = content->getWidth(), height = content->getHeight();
        // The new bar takes its pixels from the content, so the size is read before and restored
        // after.
        setTitleBarHeight (titleHeight);
        setContentComponentSize (width, height);
    }

    // The banner's message, at a size that fits beside its button.
    if (auto* message = dynamic_cast<juce::Label*> (findChildNamed (*content, "notification")))
    {
        const juce::String full ("Audio input is muted to avoid feedback loop"), brief ("Input muted (feedback guard)");
        // At 75 % the font is 11.25 high; at 200 % the computed 30 is held to 18.
        const juce::Font font (juce::jlimit (11.0f, 18.0f, 15.0f * scale));
        const auto room = (float) message->getWidth() - 10.0f;
        message->setFont (font);
        message->setText (font.getStringWidthFloat (full) <= room ? full : brief, juce::dontSendNotification);
        message->setMinimumHorizontalScale (0.8f);
    }
}

// Searches depth first and returns the first match in child order, or null; the parent's own name
// is not tested.
juce::Component* StandaloneWindow::findChildNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getName() == name)
            return child;
        if (auto* found = findChildNamed (*child, name))
            return found;
    }
    return nullptr;
}

// The safe pointers turn null by themselves, so later clean-up passes over the deleted component.
void StandaloneWindow::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
}

} // namespace ze4417
