#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** The first button below `parent`, depth first, for which `matches` holds;
    nullptr when there is none. */
template <typename Predicate>
juce::Button* findButton (juce::Component& parent, Predicate&& matches)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && matches (*button))
            return button;

        if (auto* found = findButton (*child, matches))
            return found;
    }

    return nullptr;
}

} // namespace ze4417
