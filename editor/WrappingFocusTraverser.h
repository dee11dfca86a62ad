#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** Tab and Shift+Tab inside one surface (the pedal, a panel): past the last
    control they come round to the first, and from the surface itself they
    enter it, so the keys never wander into the host's window around it. */
class WrappingFocusTraverser final : public juce::KeyboardFocusTraverser
{
public:
    explicit WrappingFocusTraverser (juce::Component& surface);

    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;

private:
    juce::Component* wrapped (juce::Component* current, bool forwards);

    juce::Component& surface;
};

} // namespace ze4417
