#include "AutomationScript.h"

#include "processor/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace ze4417
{

namespace
{
    std::optional<double> wholeNumber (const juce::String& text)
    {
        if (text.isEmpty() || ! text.containsOnly ("0123456789.-+eE"))
            return std::nullopt;
        const auto* start = text.toRawUTF8();
        char* end = nullptr;
        const double value = std::strtod (start, &end);
        if (end == start || *end != '\0' || ! std::isfinite (value))
            return std::nullopt;
        return value;
    }

    /** "1.5", "1.5s" or "72000smp". */
    bool parseTime (const juce::String& text, AutomationScript::Change& change)
    {
        if (text.endsWith ("smp"))
        {
            const auto value = wholeNumber (text.dropLastCharacters (3));
            if (! value || *value < 0.0 || *value != std::floor (*value) || *value > 1.0e15)
                return false;
            change.samples = static_cast<juce::int64> (*value);
            change.seconds = 0.0;
            return true;
        }

        const auto value = wholeNumber (text.endsWith ("s") ? text.dropLastCharacters (1) : text);
        if (! value || *value < 0.0 || *value > 1.0e7)
            return false;
        change.seconds = *value;
        change.samples = -1;
        return true;
    }

    juce::String parameterList()
    {
        juce::StringArray ids;
        for (int i = 0; i < parameters::count; ++i)
            ids.add (parameters::identifier (i));
        return ids.joinIntoString (", ");
    }
} // namespace

std::optional<AutomationScript> AutomationScript::parse (const juce::String& text, juce::String& error)
{
    AutomationScript script;
    juce::StringArray lines;
    lines.addLines (text);

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto where = "line " + juce::String (i + 1) + ": ";
        const auto content = lines[i].upToFirstOccurrenceOf ("#", false, false).trim();
        if (content.isEmpty())
            continue;

        juce::StringArray words;
        words.addTokens (content, " \t", "");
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

        const auto value = wholeNumber (words[2]);
        if (words[1] == "program")
        {
            if (! value || *value != std::floor (*value) || *value < 0.0 || *value > 11.0)
            {
                error = where + "a program number runs from 0 to 11, not '" + words[2] + "'";
                return std::nullopt;
            }
        }
        else
        {
            change.parameter = parameters::indexOf (words[1].toRawUTF8());
            if (change.parameter < 0)
            {
                error = where + "unknown parameter '" + words[1] + "' (one of: " + parameterList() + ", or program)";
                return std::nullopt;
            }
            if (! value || *value < 0.0 || *value > 1.0)
            {
                error = where + "the value of " + words[1] + " is a normalised number from 0 to 1, not '" + words[2] + "'";
                return std::nullopt;
            }
        }

        change.value = static_cast<float> (*value);
        script.changes.push_back (change);
    }

    return script;
}

juce::int64 AutomationScript::sampleOf (const Change& change, double sampleRate) noexcept
{
    return change.samples >= 0 ? change.samples : static_cast<juce::int64> (std::llround (change.seconds * sampleRate));
}

juce::String AutomationScript::describe()
{
    return "Automation file (--automate): one change per line, TIME PARAMETER VALUE,\n"
           "applied at that very sample. TIME is in seconds (1.5 or 1.5s) or samples\n"
           "(72000smp); VALUE is normalised (0..1) as with --set; 'program N' selects\n"
           "a program. Blank lines and text after '#' are ignored. Offline, a delay\n"
           "type change switches 50 ms of audio after its line. Example:\n"
           "    0      delay      0.2\n"
           "    2.5    delay      0.8\n"
           "    4s     delayType  0.5    # Tape\n";
}

} // namespace ze4417
