#include "ParameterValueText.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"
#include "processor/ParameterUnits.h"

#include <cmath>
#include <cstdlib>

namespace ze4417::parameterText
{

namespace
{
    using parameters::Kind;

    /** Every text the parameter shows for its steps; empty for continuous ones. */
    juce::StringArray wordsOf (int index)
    {
        juce::StringArray words;
        for (int k = 0; k < parameters::numSteps (index); ++k)
            words.add (parameters::stepLabel (index, k));
        return words;
    }

    juce::String whatItTakes (int index)
    {
        const auto unit = parameters::unitLabel (index);
        juce::String takes = "a normalised number from 0 to 1";
        if (unit.isNotEmpty())
            takes << ", or " << unit << " from 0 to " << juce::String (parameters::unitTop (index), 0) << " (such as 350" << unit << ")";
        const auto words = wordsOf (index);
        if (! words.isEmpty())
            takes << ", or one of " << words.joinIntoString (" ");
        return takes;
    }

    bool showsAsTyped (Kind kind, double number)
    {
        const double step = kind == Kind::delayTime ? 1.0 : 0.01;
        return std::abs (number / step - std::round (number / step)) < 1.0e-6;
    }

    /** The value the pedal plays at a number in its unit, as the editor's
        typed entry and a host's control port take it. */
    std::optional<float> inUnit (int index, double number)
    {
        if (number < 0.0 || number > parameters::unitTop (index))
            return std::nullopt;
        return parameters::normalisedValue (index, static_cast<float> (number));
    }
} // namespace

std::optional<float> parse (int index, const juce::String& text, juce::String& error)
{
    if (! parameters::isValidIndex (index))
        return std::nullopt;

    const auto kind = parameters::kindOf (index);
    const auto unit = parameters::unitLabel (index);
    const auto trimmed = text.trim();
    const auto fail = [&] {
        error = juce::String ("the value of ") + parameters::identifier (index) + " is " + whatItTakes (index) + ", not '" + text + "'";
        return std::nullopt;
    };

    if (const auto number = plainNumber (trimmed))
    {
        if (*number >= 0.0 && *number <= 1.0)
            return static_cast<float> (*number);
        // Above 1, only a number the parameter itself shows: whole ms for
        // the delay, hundredths of a Hz for the rate. "delay=1.5" is far
        // likelier a slip than one and a half milliseconds.
        if (unit.isNotEmpty() && showsAsTyped (kind, *number))
            if (const auto value = inUnit (index, *number))
                return value;
        return fail();
    }

    if (unit.isNotEmpty() && trimmed.endsWithIgnoreCase (unit))
    {
        const auto number = plainNumber (trimmed.dropLastCharacters (unit.length()).trimEnd());
        if (const auto value = number ? inUnit (index, *number) : std::nullopt)
            return value;
        return fail();
    }

    for (int k = 0; k < parameters::numSteps (index); ++k)
        if (trimmed.equalsIgnoreCase (parameters::stepLabel (index, k)))
            return parameters::stepValue (index, k);

    return fail();
}

std::optional<double> plainNumber (const juce::String& text)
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

juce::String identifierList()
{
    juce::StringArray ids;
    for (int i = 0; i < parameters::count; ++i)
        ids.add (parameters::identifier (i));
    return ids.joinIntoString (", ");
}

} // namespace ze4417::parameterText
