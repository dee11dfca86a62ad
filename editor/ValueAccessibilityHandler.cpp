/*
 * Gives assistive technology a control's value as read-only text, along with an optional press
 * action and checked state. The text and the checked state come from callbacks run at each query,
 * so nothing is cached here and no update call is needed to refresh them. Those callbacks must
 * stay valid for as long as the handler exists.
 */
#include "editor/ValueAccessibilityHandler.h"

namespace ze4417
{

namespace
{
    class ReadOnlyText final : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit ReadOnlyText (ValueAccessibilityHandler::ReadValue readValue)
            : read (std::move (readValue))
        {
        }

        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return read != nullptr ? read() : juce::String(); }
        // Does nothing, as the value is read-only; changes go through the press action.
        void setValueAsString (const juce::String&) override {}

    private:
        ValueAccessibilityHandler::ReadValue read;
    };

    // An empty callback yields no actions at all, even for a checkable control. For a checkable
    // one, press and toggle run the same callback.
    juce::AccessibilityActions actionsFor (const std::function<void()>& press, bool checkable)
    {
        juce::AccessibilityActions actions;
        if (press == nullptr)
            return actions;
        actions.addAction (juce::AccessibilityActionType::press, press);
        if (checkable)
            actions.addAction (juce::AccessibilityActionType::toggle, press);
        return actions;
    }
} // namespace

ValueAccessibilityHandler::ValueAccessibilityHandler (juce::Component& component, juce::AccessibilityRole role,
    ReadValue readValue, std::function<void()> press, bool checkable, std::function<bool()> isChecked)
    : juce::AccessibilityHandler (component, role, actionsFor (press, checkable),
        juce::AccessibilityHandler::Interfaces { std::unique_ptr<juce::AccessibilityValueInterface> (new ReadOnlyText (std::move (readValue))) })
    , checked (checkable ? std::move (isChecked) : nullptr)
{
}

// Both the button and stateText are captured by reference, so the caller's function object must
// outlive the handler; a temporary passed here would dangle. An empty stateText falls back to "On"
// and "Off".
std::unique_ptr<juce::AccessibilityHandler> ValueAccessibilityHandler::forToggle (juce::Button& button,
    const std::function<juce::String (bool)>& stateText)
{
    return std::make_unique<ValueAccessibilityHandler> (
        button, juce::AccessibilityRole::toggleButton,
        [&button, &stateText] {
            const bool on = button.getToggleState();
            return stateText != nullptr ? stateText (on) : juce::String (on ? "On" : "Off");
        },
        [&button] { button.triggerClick(); }, true, [&button] { return button.getToggleState(); });
}

juce::AccessibleState ValueAccessibilityHandler::getCurrentState() const
{
    auto state = juce::AccessibilityHandler::getCurrentState();
    if (checked != nullptr)
    {
        // Checkable is reported even when the control is off, so that off reads as unchecked and
        // not as having no such state.
        state = state.withCheckable();
        if (checked())
            state = state.withChecked();
    }
    return state;
}

juce::String ValueAccessibilityHandler::getHelp() const
{
    // The framework's tooltip getter is not const, though it reads only.
    if (auto* tooltipped = dynamic_cast<juce::SettableTooltipClient*> (&const_cast<juce::Component&> (getComponent())))
        return tooltipped->getTooltip();
    return {};
}

} // namespace ze4417
