#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace ze4417
{

/** The standalone program's audio settings: device type, devices, channels,
    rate and buffer, and the input mute. The effect takes no MIDI, so unlike
    the framework's own dialog this one offers no MIDI inputs or outputs. */
class AudioSettingsPanel final : public juce::Component
{
public:
    /** `muteInput` is the player's input mute, shown as a toggle. */
    AudioSettingsPanel (juce::AudioDeviceManager& devices, juce::Value& muteInput,
        int maxInputChannels, int maxOutputChannels);

    /** Opens a panel in a dialog window of its own (not modal). */
    static void showDialog (juce::AudioDeviceManager& devices, juce::Value& muteInput,
        int maxInputChannels, int maxOutputChannels);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    static constexpr const char* dialogTitle = "Audio Settings";

private:
    void fitToSelector();
    int muteRowHeight() const;

    juce::AudioDeviceSelectorComponent deviceSelector;
    juce::Label muteLabel { {}, "Feedback Loop:" };
    juce::ToggleButton muteButton { "Mute audio input" };
    bool laying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsPanel)
};

} // namespace ze4417
