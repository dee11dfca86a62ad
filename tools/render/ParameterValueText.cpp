#include "ParameterValueText.h"

#include "dsp/framework/ModelConversions.h"
#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"

#include <cmath>
#include <cstdlib>

namespace ze4417::parameterText
{

namespace
{
    using parameters::Kind;

    struct Unit
    {
        const char* name; // "" when the parameter shows no unit
        double top;       // the unit's range is 0..top
    };

    Unit unitOf (Kind kind)
    {
        switch (kind)
        {
            case Kind::delayTime: return { "ms", 2000.0 };
            case Kind::rateFreq: return { "Hz", 20.0 };
            case Kind::toggle:
            case Kind::type:
            case Kind::delayNote:
            case Kind::rateNote:
            case Kind::level: break;
        }
        return { "", 0.0 };
    }

    /** Every text the parameter shows for its steps; empty for continuous ones. */
    juce::StringArray wordsOf (Kind kind)
    {
        juce::StringArray words;
        switch (kind)
        {
            case Kind::toggle: words.addArray ({ "On", "Off" }); break;
            case Kind::type:
                for (int k = 0; k < parameters::numDelayTypes; ++k)
                    words.add (parameters::delayTypeName (k));
                break;
            case Kind::delayNote:
                for (int k = 0; k < numDelayNoteSteps; ++k)
                    words.add (delayNoteLabel (k));
                break;
            case Kind::rateNote:
                for (int k = 0; k < numRateNoteSteps; ++k)
                    words.add (rateNoteLabel (k));
                break;
            case Kind::delayTime:
            case Kind::rateFreq:
            case Kind::level: break;
        }
        return words;
    }

    juce::String whatItTakes (Kind kind)
    {
        const auto unit = unitOf (kind);
        juce::String takes = "a normalised number from 0 to 1";
        if (*unit.name != '\0')
            takes << ", or " << unit.name << " from 0 to " << juce::String (unit.top, 0) << " (such as 350" << unit.name << ")";
        const auto words = wordsOf (kind);
        if (! words.isEmpty())
            takes << ", or one of " << words.joinIntoString (" ");
        return takes;
    }

    bool showsAsTyped (Kind kind, double number)
    {
        const double step = kind == Kind::delayTime ? 1.0 : 0.01;
        return std::abs (number / step - std::round (number / step)) < 1.0e-6;
    }

    /** The smallest value shown as the number typed (the text truncates or
        rounds, so it is the first value whose text reaches the number). A
        search rather than the inverse curve, whose float result can land a
        few hundred ulps short near zero ("1" ms would show as "0"). */
    std::optional<float> inUnit (int index, Unit unit, double number)
    {
        if (number < 0.0 || number > unit.top)
            return std::nullopt;

        const auto shown = [index] (float v) { return parameters::displayText (index, v).getDoubleValue(); };
        float low = 0.0f, high = 1.0f;
        if (shown (low) >= number)
            return low;
        for (int i = 0; i < 64 && std::nextafter (low, 2.0f) < high; ++i)
        {
            const float middle = low + (high - low) * 0.5f;
            (shown (middle) >= number - 1.0e-9 ? high : low) = middle;
        }
        return high;
    }

    /** A value the parameter shows as `word`: the processor's own reading
        when it shows that word, otherwise the first value on a fine grid
        that does (the float step edges can put a label's own value in the
        next step). */
    float showingWord (int index, const juce::String& word)
    {
        const float value = parameters::valueForText (index, word);
        if (parameters::displayText (index, value) == word)
            return value;
        for (int i = 0; i <= 1000; ++i)
            if (parameters::displayText (index, static_cast<float> (i) / 1000.0f) == word)
                return static_cast<float> (i) / 1000.0f;
        return value;
    }
} // namespace

std::optional<float> parse (int index, const juce::String& text, juce::String& error)
{
    if (! parameters::isValidIndex (index))
        return std::nullopt;

    const auto kind = parameters::table()[(size_t) index].kind;
    const auto unit = unitOf (kind);
    const auto trimmed = text.trim();
    const auto fail = [&] {
        error = juce::String ("the value of ") + parameters::identifier (index) + " is " + whatItTakes (kind) + ", not '" + text + "'";
        return std::nullopt;
    };

    if (const auto number = plainNumber (trimmed))
    {
        if (*number >= 0.0 && *number <= 1.0)
            return static_cast<float> (*number);
        // Above 1, only a number the parameter itself shows: whole ms for
        // the delay, hundredths of a Hz for the rate. "delay=1.5" is far
        // likelier a slip than one and a half milliseconds.
        if (*unit.name != '\0' && showsAsTyped (kind, *number))
            if (const auto value = inUnit (index, unit, *number))
                return value;
        return fail();
    }

    if (*unit.name != '\0' && trimmed.endsWithIgnoreCase (unit.name))
    {
        const auto number = plainNumber (trimmed.dropLastCharacters ((int) std::strlen (unit.name)).trimEnd());
        if (const auto value = number ? inUnit (index, unit, *number) : std::nullopt)
            return value;
        return fail();
    }

    for (const auto& word : wordsOf (kind))
        if (trimmed.equalsIgnoreCase (word))
            return showingWord (index, word);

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
