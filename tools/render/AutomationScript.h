#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace ze4417
{

/** Parameter changes at given times, read from a small text file, for the
    renderer to apply at those very samples as a host's sample-accurate
    automation would.

    One change per line: a time, then a parameter ID and a value, or
    "program" and a program number. The time is in seconds ("1.5" or
    "1.5s") or in samples ("72000smp"); the value is normalised (0..1) or
    a text the parameter shows, as --set takes it (ParameterValueText.h).
    Blank lines and anything after '#' are ignored. For example:

        0       delay      0.2
        2.5s    delay      0.8     # a sweep up, two and a half seconds in
        96000smp delayType 0.5     # Tape
        4       program    3
*/
class AutomationScript final
{
public:
    struct Change
    {
        int line;            // in the file, from 1
        double seconds;      // when `samples` is negative
        juce::int64 samples; // -1 when the time was given in seconds
        int parameter;       // host index, or -1 for a program change
        float value;         // normalised value, or the program number
    };

    /** Parses the text; on an error names the line and says what is wrong. */
    static std::optional<AutomationScript> parse (const juce::String& text, juce::String& error);

    /** The changes, in file order. */
    const std::vector<Change>& getChanges() const noexcept { return changes; }

    /** The sample a change falls on at a sample rate. */
    static juce::int64 sampleOf (const Change& change, double sampleRate) noexcept;

    /** The format, for --help. */
    static juce::String describe();

private:
    std::vector<Change> changes;
};

} // namespace ze4417
