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

TEST (AudioSettingsPanel, OffersAudioDevicesAndMidiInputsButNoMidiOutput)
{
    juce::AudioDeviceManager devices;
    juce::Value mute (true);
    ze4417::AudioSettingsPanel panel (devices, mute, 2, 2);

    juce::StringArray texts;
    collectTexts (panel, texts);

    EXPECT_TRUE (texts.contains ("Mute audio input")) << texts.joinIntoString (" | ");
    EXPECT_TRUE (texts.joinIntoString (" | ").containsIgnoreCase ("MIDI input")) << texts.joinIntoString (" | ");
    EXPECT_FALSE (texts.joinIntoString (" | ").containsIgnoreCase ("MIDI Output")) << texts.joinIntoString (" | ");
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

/** The lowest bottom edge of any visible control in `component`, in its coordinates. */
int lowestControlBottom (juce::Component& root, juce::Component& component)
{
    int bottom = 0;
    for (auto* child : component.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (child->getNumChildComponents() == 0 || dynamic_cast<juce::ListBox*> (child) != nullptr)
            bottom = juce::jmax (bottom, root.getLocalArea (&component, child->getBounds()).getBottom());
        else
            bottom = juce::jmax (bottom, lowestControlBottom (root, *child));
    }
    return bottom;
}

} // namespace

namespace
{

/** A device type whose one device appears when `plugged` is set, as JACK's
    do when its server starts after the program. */
class PluggableDevices final : public juce::AudioIODeviceType
{
public:
    PluggableDevices()
        : juce::AudioIODeviceType ("Pluggable")
    {
    }

    void scanForDevices() override { scanned = plugged; }
    juce::StringArray getDeviceNames (bool) const override
    {
        return scanned ? juce::StringArray ("Interface") : juce::StringArray();
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice*, bool) const override { return -1; }
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override { return nullptr; }

    bool plugged = false;

private:
    bool scanned = false;
};

// With no device anywhere the panel says what to do instead of showing an
// empty list; Rescan finds a device that came later.
TEST (AudioSettingsPanel, SaysWhenThereIsNoDeviceAndRescanFindsOneThatCameLater)
{
    juce::AudioDeviceManager devices;
    auto pluggable = std::make_unique<PluggableDevices>();
    auto& type = *pluggable;
    devices.addAudioDeviceType (std::move (pluggable));
    juce::Value mute (true);
    ze4417::AudioSettingsPanel panel (devices, mute, 2, 2);

    EXPECT_FALSE (panel.hasAnyDevice());
    EXPECT_TRUE (panel.getNoDeviceLabel().isVisible());
    EXPECT_EQ (panel.getNoDeviceLabel().getText(), ze4417::AudioSettingsPanel::noDeviceText);
    EXPECT_TRUE (panel.getRescanButton().isVisible());
    EXPECT_TRUE (panel.getLocalBounds().contains (panel.getNoDeviceLabel().getBounds()));

    type.plugged = true;
    panel.rescan();
    EXPECT_TRUE (panel.hasAnyDevice());
    EXPECT_FALSE (panel.getNoDeviceLabel().isVisible());
}

// The panel ends just below its last control, with no empty band, with and
// without a device, and the last control is whole.
TEST (AudioSettingsPanel, EndsBelowItsLastControl)
{
    for (const bool withDevice : { false, true })
    {
        juce::AudioDeviceManager devices;
        auto pluggable = std::make_unique<PluggableDevices>();
        pluggable->plugged = withDevice;
        pluggable->scanForDevices();
        devices.addAudioDeviceType (std::move (pluggable));
        devices.addAudioDeviceType (std::make_unique<PluggableDevices>()); // a type menu, as with ALSA and JACK
        juce::Value mute (true);
        ze4417::AudioSettingsPanel panel (devices, mute, 2, 2);

        const int bottom = lowestControlBottom (panel, panel);
        const int itemHeight = panel.getDeviceSelector().getItemHeight();
        EXPECT_LE (bottom, panel.getHeight()) << "the last control is cut off, with a device: " << withDevice;
        EXPECT_LE (panel.getHeight() - bottom, itemHeight / 2) << "an empty band, with a device: " << withDevice;
    }
}

} // namespace
