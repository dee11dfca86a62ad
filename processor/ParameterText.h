#pragma once

#include <juce_core/juce_core.h>

namespace ze4417::parameters
{

/** What the host shows for a value of a parameter: "On"/"Off", the delay
    type's name, whole milliseconds, note labels, or two decimals. All the
    arithmetic is single precision. "" for an unknown index. */
juce::String displayText (int index, float value);

/** The normalised value a host's text stands for (the inverse of
    displayText where there is one); the default when the text means nothing. */
float valueForText (int index, const juce::String& text);

} // namespace ze4417::parameters
