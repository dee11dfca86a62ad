#include "AudioSettingsPanel.h"

namespace ze4417
{

AudioSettingsPanel::AudioSettingsPanel (juce::AudioDeviceManager& devices, juce::Value& muteInput,
    int maxInputChannels, int maxOutputChannels)
    : deviceSelector (devices,
        0, maxInputChannels,
        0, maxOutputChannels,
        false, // no MIDI inputs: the effect does not read MIDI
        false, // nor a MIDI output
        true,  // channels as stereo pairs
        false)
{
    setOpaque (true);
    addAndMakeVisible (deviceSelector);

    muteButton.setClickingTogglesState (true);
    muteButton.getToggleStateValue().referTo (muteInput);
    addAndMakeVisible (muteButton);
    muteLabel.attachToComponent (&muteButton, true);

    setSize (500, 400);
    fitToSelector();
}

void AudioSettingsPanel::showDialog (juce::AudioDeviceManager& devices, juce::Value& muteInput,
    int maxInputChannels, int maxOutputChannels)
{
    auto panel = std::make_unique<AudioSettingsPanel> (devices, muteInput, maxInputChannels, maxOutputChannels);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = dialogTitle;
    options.dialogBackgroundColour = panel->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    options.content.setOwned (panel.release());
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.launchAsync();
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
    muteButton.setBounds (muteRow.getProportion (juce::Rectangle<float> (0.35f, 0.0f, 0.6f, 1.0f))
                              .withTrimmedTop (itemHeight / 2));
    deviceSelector.setBounds (area);
}

void AudioSettingsPanel::childBoundsChanged (juce::Component* child)
{
    // The selector grows and shrinks as devices are chosen; the panel follows.
    if (! laying && child == &deviceSelector)
        fitToSelector();
}

void AudioSettingsPanel::fitToSelector()
{
    setSize (getWidth(), deviceSelector.getHeight() + muteRowHeight());
}

} // namespace ze4417
