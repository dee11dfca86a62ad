#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>

namespace ze4417
{

/** The standalone program's audio settings: device type, devices, channels,
    rate and buffer, the MIDI inputs (for foot controllers) and the input
    mute. The effect sends no MIDI, so there is no MIDI output.
    Rescan looks for devices again (JACK started after the program, an
    interface plugged in), and with no device at all the panel says so
    instead of showing an empty list. */
class AudioSettingsPanel final : public juce::Component
{
public:
    /** `muteInput` is the player's input mute, shown as a toggle. */
    AudioSettingsPanel (juce::AudioDeviceManager& devices, juce::Value& muteInput,
        int maxInputChannels, int maxOutputChannels);

    /** Opens a panel in a dialog window of its own (not modal);
        `onClosed` runs when the dialog goes. */
    static void showDialog (juce::AudioDeviceManager& devices, juce::Value& muteInput,
        int maxInputChannels, int maxOutputChannels, std::function<void()> onClosed = {});

    /** Looks for devices again and shows what it found. */
    void rescan();
    /** Whether any device type has a device to open. */
    bool hasAnyDevice() const;

    juce::Label& getNoDeviceLabel() noexcept { return noDeviceLabel; }
    juce::AudioDeviceSelectorComponent& getDeviceSelector() noexcept { return deviceSelector; }
    juce::Button& getRescanButton() noexcept { return rescanButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    static constexpr const char* dialogTitle = "Audio Settings";

    static constexpr const char* noDeviceText = "No audio device was found. Connect an audio interface, or start JACK or PipeWire, then press Rescan.";

private:
    void fitToSelector();
    void showWhetherThereAreDevices();
    int muteRowHeight() const;
    /** Where the selector's last visible control ends. */
    int selectorContentBottom() const;

    juce::AudioDeviceSelectorComponent deviceSelector;
    juce::Label muteLabel { {}, "Feedback Loop:" };
    juce::ToggleButton muteButton { "Mute audio input" };
    juce::TextButton rescanButton { "Rescan" };
    juce::Label noDeviceLabel { "noDevice_", noDeviceText };
    juce::AudioDeviceManager& deviceManager;
    bool laying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsPanel)
};

} // namespace ze4417
