#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ze4417
{

/** What assistive technology reads of a bitmap control that the framework
    would describe too thinly: its role (a toggle, a choice), its value as
    the words the pedal uses ("On", "B", "Tape", a preset's name) and what
    pressing it does. The title and help are the component's own (setTitle,
    setTooltip). */
class ValueAccessibilityHandler final : public juce::AccessibilityHandler
{
public:
    using ReadValue = std::function<juce::String()>;

    ValueAccessibilityHandler (juce::Component& component, juce::AccessibilityRole role, ReadValue readValue,
        std::function<void()> press, bool checkable = false, std::function<bool()> isChecked = nullptr);

    /** A switch read as a toggle: its state in `stateText`'s words ("Off" and
        "On" without them), pressed and toggled by a click. The words are read
        each time: `stateText` is the button's own member, alive as long as it. */
    static std::unique_ptr<juce::AccessibilityHandler> forToggle (juce::Button& button,
        const std::function<juce::String (bool)>& stateText);

    juce::AccessibleState getCurrentState() const override;
    juce::String getHelp() const override;

private:
    std::function<bool()> checked;
};

} // namespace ze4417
