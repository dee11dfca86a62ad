#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ze4417
{

/** A parameter value as a user types it on the command line or in an
    automation file, read strictly so a typo is an error and not a silently
    different sound:

    - a plain number from 0 to 1 is the normalised value;
    - a number with the parameter's unit ("350ms", "350 ms", "2.5Hz") is in
      that unit, within its range (delay 0..2000 ms, rate 0..20 Hz); for the
      delay and the rate a plain number above 1 is taken in the unit too
      ("delay=350"); to mean 1 ms, write "1ms";
    - a word the parameter shows: "On"/"Off" for a switch, the delay type's
      name ("Tape"), a note ("1/8D"); case does not matter;
    - anything else, and a plain number outside 0..1 for the other
      parameters, is an error that says what the parameter takes. */
namespace parameterText
{
    /** The normalised value for `text`, or nothing with `error` set. */
    std::optional<float> parse (int index, const juce::String& text, juce::String& error);

    /** A whole text that is a finite decimal number, nothing else (no
        trailing junk, no words such as "inf"). */
    std::optional<double> plainNumber (const juce::String& text);

    /** "onBypass, delayType, ..." for messages and help. */
    juce::String identifierList();
} // namespace parameterText

} // namespace ze4417
