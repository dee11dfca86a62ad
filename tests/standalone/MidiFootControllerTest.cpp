#include "MidiFootController.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace juce
{
// The Linux message loop's own step (juce_Messaging_linux.cpp), declared
// here as the editor tests do, to deliver waiting messages without a loop.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ze4417
{
namespace
{

/** The pedal's controls a foot controller presses, by their names, each
    counting its clicks. */
struct PedalStandIn : juce::Component
{
    PedalStandIn()
    {
        for (const char* name : { "bypassButton_", "tapButton_", "abButton_", "presetIncButton_", "presetDecButton_" })
        {
            auto* button = buttons.add (new juce::TextButton (name));
            button->setName (name);
            button->onClick = [this, name] { ++clicks[name]; };
            addAndMakeVisible (button);
        }
    }

    juce::OwnedArray<juce::TextButton> buttons;
    std::map<juce::String, int> clicks;
};

/** Delivers what is waiting on the message thread. */
void settle()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

struct FootControllerTest : ::testing::Test
{
    VantrelZE4417AudioProcessor processor;
    PedalStandIn pedal;
    juce::PropertySet settings;
    MidiFootController controller { processor, [this] { return &pedal; }, &settings };

    /** A message as a MIDI input hands it over, on the device's thread. */
    void send (const juce::MidiMessage& message)
    {
        controller.handleIncomingMidiMessage (nullptr, message);
        settle();
    }
};

// A learned controller presses its control at each press of the foot
// switch (127), not at its release (0); learning it again for another
// action moves it there. The settings keep what was learned.
TEST_F (FootControllerTest, LearnedControllersPressThePedalsControls)
{
    controller.learn (MidiFootController::tap);
    send (juce::MidiMessage::controllerEvent (1, 64, 127));
    send (juce::MidiMessage::controllerEvent (1, 64, 0));
    EXPECT_EQ (controller.getController (MidiFootController::tap), 64);
    EXPECT_EQ (pedal.clicks["tapButton_"], 0) << "the learning move itself presses nothing";

    for (int press = 0; press < 3; ++press)
    {
        send (juce::MidiMessage::controllerEvent (1, 64, 127));
        send (juce::MidiMessage::controllerEvent (1, 64, 0));
    }
    EXPECT_EQ (pedal.clicks["tapButton_"], 3);

    controller.learn (MidiFootController::footswitch);
    send (juce::MidiMessage::controllerEvent (2, 64, 127));
    send (juce::MidiMessage::controllerEvent (2, 64, 0));
    EXPECT_EQ (controller.getController (MidiFootController::tap), -1);
    EXPECT_EQ (controller.getController (MidiFootController::footswitch), 64);

    const std::pair<MidiFootController::Action, const char*> others[] { { MidiFootController::abSwitch, "abButton_" },
        { MidiFootController::nextPreset, "presetIncButton_" }, { MidiFootController::previousPreset, "presetDecButton_" } };
    int number = 80;
    for (const auto& [action, control] : others)
    {
        controller.learn (action);
        send (juce::MidiMessage::controllerEvent (1, number, 127));
        send (juce::MidiMessage::controllerEvent (1, number, 0));
        send (juce::MidiMessage::controllerEvent (1, number, 100));
        EXPECT_EQ (pedal.clicks[control], 1) << control;
        ++number;
    }
    send (juce::MidiMessage::controllerEvent (1, 64, 127));
    EXPECT_EQ (pedal.clicks["bypassButton_"], 1);

    MidiFootController reopened (
        processor, [this] { return &pedal; }, &settings);
    EXPECT_EQ (reopened.getController (MidiFootController::footswitch), 64);
    EXPECT_EQ (reopened.getController (MidiFootController::nextPreset), 81);

    reopened.forgetAll();
    MidiFootController forgotten (
        processor, [this] { return &pedal; }, &settings);
    EXPECT_EQ (forgotten.getController (MidiFootController::footswitch), -1);
}

// Program changes 0 to 11 select the twelve programs; others change nothing.
TEST_F (FootControllerTest, ProgramChangesSelectThePrograms)
{
    send (juce::MidiMessage::programChange (1, 5));
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    send (juce::MidiMessage::programChange (1, 11));
    EXPECT_EQ (processor.getCurrentProgram(), 11);
    send (juce::MidiMessage::programChange (1, 12));
    EXPECT_EQ (processor.getCurrentProgram(), 11);
}

// A controller nobody learned, and notes, do nothing.
TEST_F (FootControllerTest, UnlearnedControllersAndNotesDoNothing)
{
    send (juce::MidiMessage::controllerEvent (1, 20, 127));
    send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    for (const auto& [name, count] : pedal.clicks)
        EXPECT_EQ (count, 0) << name;
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

} // namespace
} // namespace ze4417
