#include "AudioSettingsPanel.h"

namespace ze4417
{

AudioSettingsPanel::AudioSettingsPanel (juce::AudioDeviceManager& devices, juce::Value& muteInput,
    int maxInputChannels, int maxOutputChannels)
    : deviceSelector (devices,
        0, maxInputChannels,
        0, maxOutputChannels,
        true,  // MIDI inputs, for foot controllers (see MidiFootController)
        false, // nor a MIDI output
        true,  // channels as stereo pairs
        false)
    , deviceManager (devices)
{
    setOpaque (true);
    addAndMakeVisible (deviceSelector);

    muteButton.setClickingTogglesState (true);
    muteButton.getToggleStateValue().referTo (muteInput);
    addAndMakeVisible (muteButton);
    muteLabel.attachToComponent (&muteButton, true);

    rescanButton.onClick = [this] { rescan(); };
    addAndMakeVisible (rescanButton);
    noDeviceLabel.setJustificationType (juce::Justification::centred);
    addChildComponent (noDeviceLabel);

    setSize (500, 400);
    showWhetherThereAreDevices();
    fitToSelector();
}

bool AudioSettingsPanel::hasAnyDevice() const
{
    for (auto* type : deviceManager.getAvailableDeviceTypes())
        if (! type->getDeviceNames (false).isEmpty() || ! type->getDeviceNames (true).isEmpty())
            return true;
    return false;
}

void AudioSettingsPanel::rescan()
{
    for (auto* type : deviceManager.getAvailableDeviceTypes())
        type->scanForDevices();

    // The selector rebuilds its lists when the manager reports a change.
    if (deviceManager.getCurrentAudioDevice() == nullptr)
        deviceManager.initialiseWithDefaultDevices (0, 2);
    deviceManager.sendChangeMessage();
    showWhetherThereAreDevices();
}

void AudioSettingsPanel::showWhetherThereAreDevices()
{
    noDeviceLabel.setVisible (! hasAnyDevice());
    resized();
}

void AudioSettingsPanel::showDialog (juce::AudioDeviceManager& devices, juce::Value& muteInput,
    int maxInputChannels, int maxOutputChannels, std::function<void()> onClosed)
{
    auto panel = std::make_unique<AudioSettingsPanel> (devices, muteInput, maxInputChannels, maxOutputChannels);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = dialogTitle;
    options.dialogBackgroundColour = panel->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    options.content.setOwned (panel.release());
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    auto* dialog = options.launchAsync();

    // Told when the dialog goes, so that the window it covered repaints.
    struct Closing final : juce::ComponentListener
    {
        explicit Closing (std::function<void()> action)
            : onClosed (std::move (action))
        {
        }
        void componentVisibilityChanged (juce::Component& c) override
        {
            if (! c.isVisible())
                run (c);
        }
        void componentBeingDeleted (juce::Component& c) override { run (c); }
        void run (juce::Component& c)
        {
            c.removeComponentListener (this);
            if (onClosed)
                onClosed();
            delete this;
        }
        std::function<void()> onClosed;
    };
    if (dialog != nullptr && onClosed)
        dialog->addComponentListener (new Closing (std::move (onClosed)));
}

void AudioSettingsPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

int AudioSettingsPanel::muteRowHeight() const
{
    const auto itemHeight = deviceSelector.getItemHeight();
    return itemHeight + itemHeight / 2;
}

void AudioSettingsPanel::resized()
{
    const juce::ScopedValueSetter<bool> scope (laying, true);

    auto area = getLocalBounds();
    const auto itemHeight = deviceSelector.getItemHeight();
    auto muteRow = area.removeFromTop (muteRowHeight());
    muteButton.setBounds (muteRow.getProportion (juce::Rectangle<float> (0.35f, 0.0f, 0.4f, 1.0f))
                              .withTrimmedTop (itemHeight / 2));
    rescanButton.setBounds (muteRow.getProportion (juce::Rectangle<float> (0.78f, 0.0f, 0.18f, 1.0f))
                                .withTrimmedTop (itemHeight / 2));
    if (noDeviceLabel.isVisible())
        noDeviceLabel.setBounds (area.removeFromTop (itemHeight * 3).reduced (itemHeight / 2, 0));
    // The selector sizes itself, with an empty row below its last control
    // that the panel leaves out (see fitToSelector). Never squeezed below its
    // own height, it lays out its lists as it would in a taller window.
    deviceSelector.setBounds (area.withHeight (juce::jmax (area.getHeight(), deviceSelector.getHeight())));
}

void AudioSettingsPanel::childBoundsChanged (juce::Component* child)
{
    // The selector grows and shrinks as devices are chosen; the panel follows.
    if (! laying && child == &deviceSelector)
        fitToSelector();
}

int AudioSettingsPanel::selectorContentBottom() const
{
    int bottom = 0;
    for (auto* child : deviceSelector.getChildren())
        if (child->isVisible())
            bottom = juce::jmax (bottom, child->getBottom());
    return bottom;
}

void AudioSettingsPanel::fitToSelector()
{
    // The panel ends half a row below the selector's last control: the
    // selector's own height adds a whole empty row there.
    const auto noDeviceHeight = noDeviceLabel.isVisible() ? deviceSelector.getItemHeight() * 3 : 0;
    const auto selectorHeight = selectorContentBottom() + deviceSelector.getItemHeight() / 2;
    setSize (getWidth(), muteRowHeight() + noDeviceHeight + selectorHeight);
}

} // namespace ze4417
