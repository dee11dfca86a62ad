/*
 * Turns the text of an automation file into a list of changes, one for each line with content, and
 * stops at the first line it cannot read. A change carries its time either in whole samples or in
 * seconds, because the sample rate is not known while parsing; sampleOf() settles the difference
 * once it is. The changes keep file order, so a caller that needs them by time must sort them.
 */
#include "AutomationScript.h"

#include "ParameterValueText.h"

#include "processor/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace ze4417
{

namespace
{
    /** "1.5", "1.5s" or "72000smp". */
    bool parseTime (const juce::String& text, AutomationScript::Change& change)
    {
        if (text.endsWith ("smp"))
        {
            const auto value = parameterText::plainNumber (text.dropLastCharacters (3));
            // The cap of 1.0e15 lies below 2^53, up to which a double holds every whole number, so
            // the cast below is exact.
            if (! value || *value < 0.0 || *value != std::floor (*value) || *value > 1.0e15)
                return false;
            change.samples = static_cast<juce::int64> (*value);
            change.seconds = 0.0;
            return true;
        }

        const auto value = parameterText::plainNumber (text.endsWith ("s") ? text.dropLastCharacters (1) : text);
        if (! value || *value < 0.0 || *value > 1.0e7)
            return false;
        change.seconds = *value;
        // Minus one marks a time in seconds; zero could not, since it is a valid sample and
        // sampleOf() would take it.
        change.samples = -1;
        return true;
    }

    /** "program N", or a parameter ID and a value as --set takes it. */
    bool parseTarget (const juce::String& name, const juce::String& valueText, AutomationScript::Change& change,
        juce::String& error)
    {
        // The caller has set parameter to -1, and leaving it so is what marks a program change.
        if (name == "program")
        {
            const auto value = parameterText::plainNumber (valueText);
            if (! value || *value != std::floor (*value) || *value < 0.0 || *value > 11.0)
            {
                error = "a program number runs from 0 to 11, not '" + valueText + "'";
                return false;
            }
            change.value = static_cast<float> (*value);
            return true;
        }

        change.parameter = parameters::indexOf (name.toRawUTF8());
        if (change.parameter < 0)
        {
            error = "unknown parameter '" + name + "' (one of: " + parameterText::identifierList() + ", or program)";
            return false;
        }
        const auto value = parameterText::parse (change.parameter, valueText, error);
        if (value)
            change.value = *value;
        return value.has_value();
    }
} // namespace

std::optional<AutomationScript> AutomationScript::parse (const juce::String& text, juce::String& error)
{
    AutomationScript script;
    juce::StringArray lines;
    lines.addLines (text);

    for (int i = 0; i < lines.size(); ++i)
    {
        // Counts blank and comment lines too, so the number matches what an editor shows.
        const auto where = "line " + juce::String (i + 1) + ": ";
        const auto content = lines[i].upToFirstOccurrenceOf ("#", false, false).trim();
        if (content.isEmpty())
            continue;

        juce::StringArray words;
        words.addTokens (content, " \t", "");
        // Columns aligned with several spaces yield empty tokens, which would upset the count of
        // three.
        words.removeEmptyStrings();
        if (words.size() != 3)
        {
            error = where + "expected a time, a parameter and a value, not '" + content + "'";
            return std::nullopt;
        }

        Change change { i + 1, 0.0, -1, -1, 0.0f };
        if (! parseTime (words[0], change))
        {
            error = where + "'" + words[0] + "' is not a time (seconds such as 1.5 or 1.5s, or samples such as 72000smp)";
            return std::nullopt;
        }

        if (! parseTarget (words[1], words[2], change, error))
        {
            // parseTarget() knows only the words, so the line number is put in front here.
            error = where + error;
            return std::nullopt;
        }
        script.changes.push_back (change);
    }

    return script;
}

juce::int64 AutomationScript::sampleOf (const Change& change, double sampleRate) noexcept
{
    // At 48000 Hz, 1.5 seconds gives 72000, the same sample as 72000smp. Rounding goes to the
    // nearest sample, so 0.00002 s (0.96 of a sample) lands on 1, not 0.
    return change.samples >= 0 ? change.samples : static_cast<juce::int64> (std::llround (change.seconds * sampleRate));
}

juce::String AutomationScript::describe()
{
    return "Automation file (--automate): one change per line, TIME PARAMETER VALUE,\n"
           "applied at that very sample. TIME is in seconds (1.5 or 1.5s) or samples\n"
           "(72000smp); VALUE is as with --set (0..1, On, Tape, 1/8D, 350ms; no spaces);\n"
           "'program N' selects a program; 'tap 1' is one press of TAP (two set the\n"
           "delay time, or the tempo when the delay is synced). Blank lines and text\n"
           "after '#' are ignored. Offline, a delay type change switches 50 ms of audio\n"
           "after its line. Example:\n"
           "    0      delay      0.2\n"
           "    2.5    delay      0.8\n"
           "    4s     delayType  0.5    # Tape\n";
}

} // namespace ze4417
