#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** Space and Enter press a focused button, as on every desktop. */
inline bool pressOnKey (juce::Button& button, const juce::KeyPress& key)
{
    if (! button.isEnabled() || key.getModifiers().isAnyModifierKeyDown()
        || ! (key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey)))
        return false;
    button.triggerClick();
    return true;
}

} // namespace ze4417
