#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ze4417::parameters
{

/** What the host, the pedal and the renderer show for a value of a
    parameter: "On"/"Off", the delay type's name, whole milliseconds, note
    labels, or two decimals (the rate never below the 0.01 Hz it runs at).
    All the arithmetic is single precision. "" for an unknown index. */
juce::String displayText (int index, float value);

/** The label of step k of a stepped parameter: "Off"/"On", the type's name,
    the note ("1/8D"). "" for a continuous parameter. */
juce::String stepLabel (int index, int step);

/** The normalised value a host's text stands for (the inverse of
    displayText where there is one); the default when the text means nothing. */
float valueForText (int index, const juce::String& text);

/** The unit a value's text is in: "ms" for the delay time, "Hz" for the
    rate, "" for the rest (levels, notes, types and switches need none). */
juce::String unitLabel (int index);

/** The text with its unit, as the pedal shows a value ("350 ms", "Tape"). */
juce::String displayTextWithUnit (int index, float value);

/** What a person typed, as the value it means; nothing when it means
    nothing (a note or type name that does not exist, a number missing).
    The same reading as valueForText, which hosts get, but it never falls
    back to a default: a typo must not move a knob. */
std::optional<float> parseTypedText (int index, const juce::String& text);

} // namespace ze4417::parameters
