#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

namespace ze4417
{

/** Foot controllers in the standalone program, which has no host to map
    MIDI for it: a program change selects one of the twelve programs, and a
    controller (CC) learned for an action presses that control of the pedal:
    the footswitch, TAP, the A/B switch or the next and previous preset
    buttons. A CC value of 64 or more is a press (foot switches send 127
    when pressed, 0 when released). The learned CCs are kept in the
    program's settings.

    MIDI arrives on the MIDI thread; what it asks for is done on the message
    thread, as a click on the pedal would be. */
class MidiFootController final : public juce::MidiInputCallback
{
public:
    enum Action
    {
        footswitch = 0,
        tap,
        abSwitch,
        nextPreset,
        previousPreset,
        numActions
    };

    /** `pedal` gives the editor showing now (or nullptr); `settings` keeps
        the learned CCs (nullptr: nothing is kept). */
    MidiFootController (juce::AudioProcessor& processor, std::function<juce::Component*()> pedal, juce::PropertySet* settings);
    ~MidiFootController() override;

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    /** The same on the message thread. */
    void handle (const juce::MidiMessage& message);

    /** The next CC to arrive is mapped to `action`. */
    void learn (Action action) noexcept { learning = action; }
    bool isLearning (Action action) const noexcept { return learning == action; }
    /** The CC mapped to an action, -1 for none. */
    int getController (Action action) const noexcept { return controllers[(size_t) action]; }
    void forgetAll();

    static const char* actionName (Action action) noexcept;

private:
    void press (Action action);
    void load();
    void save();

    juce::AudioProcessor& processor;
    std::function<juce::Component*()> pedal;
    juce::PropertySet* settings;
    std::array<int, numActions> controllers;
    std::array<int, 128> lastValues;
    int learning = -1;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiFootController)
};

} // namespace ze4417
