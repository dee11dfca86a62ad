#include "AudioSettingsPanel.h"

#include <gtest/gtest.h>

namespace
{

/** Every text a user can read in `component` and below it. */
void collectTexts (juce::Component& component, juce::StringArray& texts)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        texts.add (label->getText());
    if (auto* button = dynamic_cast<juce::Button*> (&component))
        texts.add (button->getButtonText());
    if (auto* list = dynamic_cast<juce::ListBox*> (&component))
        texts.add ("list box " + list->getName());

    for (auto* child : component.getChildren())
        collectTexts (*child, texts);
}

juce::ToggleButton* findToggle (juce::Component& component)
{
    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&component))
        return toggle;

    for (auto* child : component.getChildren())
        if (auto* found = findToggle (*child))
            return found;

    return nullptr;
}

TEST (AudioSettingsPanel, OffersAudioDevicesButNoMidiForAnEffectWithoutMidi)
{
    juce::AudioDeviceManager devices;
    juce::Value mute (true);
    ze4417::AudioSettingsPanel panel (devices, mute, 2, 2);

    juce::StringArray texts;
    collectTexts (panel, texts);

    EXPECT_TRUE (texts.contains ("Mute audio input")) << texts.joinIntoString (" | ");
    EXPECT_FALSE (texts.joinIntoString (" | ").containsIgnoreCase ("MIDI")) << texts.joinIntoString (" | ");
    EXPECT_GT (panel.getHeight(), 0);
}

TEST (AudioSettingsPanel, TheToggleIsThePlayersInputMute)
{
    juce::AudioDeviceManager devices;
    juce::Value mute (true);
    ze4417::AudioSettingsPanel panel (devices, mute, 2, 2);

    auto* toggle = findToggle (panel);
    ASSERT_NE (toggle, nullptr);
    EXPECT_TRUE (toggle->getToggleState());

    toggle->setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE ((bool) mute.getValue());

    mute = true;
    EXPECT_TRUE (toggle->getToggleState());
}

} // namespace
