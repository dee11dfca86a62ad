/*
 * Turns incoming MIDI into clicks on the pedal's own buttons. A message passes from the MIDI
 * callback to `handle` on the message thread, which selects a program, stores a CC being learned,
 * or calls `press` to find the button by its component name in the editor showing now. The table
 * of learned CCs is read from the settings at construction and written back whenever it changes.
 */
#include "MidiFootController.h"

#include "FindButton.h"

namespace ze4417
{

namespace
{
    /** The pedal's control each action presses, by component name. */
    constexpr std::array<const char*, MidiFootController::numActions> controlNames {
        "bypassButton_", "tapButton_", "abButton_", "presetIncButton_", "presetDecButton_"
    };

    constexpr std::array<const char*, MidiFootController::numActions> names {
        "Footswitch", "Tap", "A/B", "Next preset", "Previous preset"
    };

    // The key comes from the component name, as in "midiController_tapButton", so renaming a
    // control there also orphans its saved CC.
    juce::String settingsKey (int action)
    {
        return "midiController_" + juce::String (controlNames[(size_t) action]).trimCharactersAtEnd ("_");
    }
} // namespace

MidiFootController::MidiFootController (juce::AudioProcessor& p, std::function<juce::Component*()> pedalNow, juce::PropertySet* keep)
    : processor (p)
    , pedal (std::move (pedalNow))
    , settings (keep)
{
    // Set before `load`, which leaves the table as it is when there are no settings.
    controllers.fill (-1);
    lastValues.fill (0);
    load();
}

// Messages still queued check this flag and are dropped once it is false or gone.
MidiFootController::~MidiFootController()
{
    *alive = false;
}

const char* MidiFootController::actionName (Action action) noexcept
{
    return action >= 0 && action < numActions ? names[(size_t) action] : "";
}

void MidiFootController::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (! message.isController() && ! message.isProgramChange())
        return;

    // Off the MIDI thread: what a message asks for is what a click would do.
    std::weak_ptr<bool> stillAlive = alive;
    juce::MessageManager::callAsync ([this, stillAlive, message] {
        if (auto flag = stillAlive.lock(); flag != nullptr && *flag)
            handle (message);
    });
}

void MidiFootController::handle (const juce::MidiMessage& message)
{
    if (message.isProgramChange())
    {
        const int program = message.getProgramChangeNumber();
        if (program < processor.getNumPrograms())
            processor.setCurrentProgram (program);
        return;
    }

    if (! message.isController())
        return;

    const int number = message.getControllerNumber();
    const int value = message.getControllerValue();
    // Only the step from below 64 to 64 or more presses: 0, 127, 127, 0 gives one press, at the
    // first 127.
    const bool pressed = value >= 64 && lastValues[(size_t) number] < 64;
    lastValues[(size_t) number] = value;

    if (learning >= 0)
    {
        // One CC does one thing: learning it for an action frees it elsewhere.
        for (auto& controller : controllers)
            if (controller == number)
                controller = -1;
        // Any value is learned, even a release. As the value was noted above, a CC learned at 127
        // must drop below 64 before it can press.
        controllers[(size_t) learning] = number;
        learning = -1;
        save();
        return;
    }

    if (pressed)
        for (int action = 0; action < numActions; ++action)
            if (controllers[(size_t) action] == number)
                press (static_cast<Action> (action));
}

void MidiFootController::press (Action action)
{
    // With no editor showing, the press is dropped.
    if (auto* editor = pedal != nullptr ? pedal() : nullptr)
    {
        const juce::String name (controlNames[(size_t) action]);
        if (auto* button = findButton (*editor, [&name] (juce::Button& b) { return b.getName() == name; }))
            button->triggerClick();
    }
}

void MidiFootController::forgetAll()
{
    controllers.fill (-1);
    learning = -1;
    save();
}

void MidiFootController::load()
{
    if (settings == nullptr)
        return;
    for (int action = 0; action < numActions; ++action)
    {
        const int number = settings->getIntValue (settingsKey (action), -1);
        // A stored number outside 0 to 127 counts as unmapped.
        controllers[(size_t) action] = number >= 0 && number < 128 ? number : -1;
    }
}

void MidiFootController::save()
{
    if (settings == nullptr)
        return;
    for (int action = 0; action < numActions; ++action)
        settings->setValue (settingsKey (action), controllers[(size_t) action]);
}

} // namespace ze4417
