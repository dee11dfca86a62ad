/*
 * Converts between normalised values and the text people read and type. Stepped parameters go
 * through a step and its label in both directions; continuous ones go through the curves and
 * units, with normalisedValue doing the way back. valueForText always produces some value, and
 * parseTypedText builds on it, adding the checks that tell a meaningful entry from a fallback.
 */
#include "processor/ParameterText.h"

#include "dsp/framework/ModelConversions.h"
#include "processor/ParameterTable.h"
#include "processor/ParameterUnits.h"

#include <cmath>

namespace ze4417::parameters
{

namespace
{
    float clampUnit (float v)
    {
        return juce::jlimit (0.0f, 1.0f, v);
    }

    /** The step whose label the text is, or -1. */
    int stepLabelled (int index, const juce::String& text)
    {
        // A continuous parameter has no steps, so the loop is skipped and the result is -1. Case
        // is ignored.
        for (int k = 0; k < numSteps (index); ++k)
            if (text.equalsIgnoreCase (stepLabel (index, k)))
                return k;
        return -1;
    }

    /** The oscillator never runs below 0.01 Hz, so the rate never shows less. */
    constexpr float lowestRateHz = 0.01f;
} // namespace

juce::String displayText (int index, float v)
{
    if (! isValidIndex (index))
        return {};

    switch (kindOf (index))
    {
        case Kind::toggle: return switchText (v);
        case Kind::type:
        case Kind::delayNote:
        case Kind::rateNote: return stepLabel (index, stepOf (index, v));
        // The cast drops the fraction, so 349.9 ms shows as "349"; normalisedValue has to return a
        // value whose curve reaches the whole number.
        case Kind::delayTime: return juce::String (static_cast<int> (delayCurve (v) * maxFreeDelayMs));
        case Kind::rateFreq: return juce::String (juce::jmax (lowestRateHz, modCurve (v) * maxRateHz), 2);
        case Kind::level: return juce::String (v * unitTop (index), 2);
    }

    return {};
}

juce::String stepLabel (int index, int step)
{
    switch (kindOf (index))
    {
        case Kind::toggle: return step > 0 ? "On" : "Off";
        case Kind::type: return delayTypeName (step);
        case Kind::delayNote: return delayNoteLabel (step);
        case Kind::rateNote: return rateNoteLabel (step);
        case Kind::delayTime:
        case Kind::rateFreq:
        case Kind::level: break;
    }
    return {};
}

float valueForText (int index, const juce::String& text)
{
    if (! isValidIndex (index))
        return 0.0f;

    const float fallback = defaultValue (index);
    const auto trimmed = text.trim();
    // Reads the leading number and ignores a unit after it: "350 ms" gives 350. Text that does not
    // start with a number gives 0.
    const float number = trimmed.getFloatValue();

    switch (kindOf (index))
    {
        case Kind::toggle:
            // Whatever is neither "On" nor a number above 0 switches off; the default is not used
            // here.
            return trimmed.equalsIgnoreCase ("On") || number > 0.0f ? 1.0f : 0.0f;
        case Kind::type:
        case Kind::delayNote:
        case Kind::rateNote:
        {
            const int step = stepLabelled (index, trimmed);
            return step >= 0 ? stepValue (index, step) : fallback;
        }
        case Kind::delayTime:
        case Kind::rateFreq:
            // The value the pedal plays at the number typed, as a host's
            // control port sets it: "2.00 Hz" is 2 Hz, not the 1.995 Hz that
            // also shows as "2.00".
            return normalisedValue (index, juce::jmax (0.0f, number));
        case Kind::level:
            // Levels are typed on the 0 to 10 scale: "7.5" becomes 0.75, and "12" is limited to 1.
            return clampUnit (number / unitTop (index));
    }

    return fallback;
}

juce::String unitLabel (int index)
{
    if (! isValidIndex (index))
        return {};

    switch (kindOf (index))
    {
        case Kind::delayTime: return "ms";
        case Kind::rateFreq: return "Hz";
        case Kind::toggle:
        case Kind::type:
        case Kind::delayNote:
        case Kind::rateNote:
        case Kind::level: break;
    }
    return {};
}

juce::String displayTextWithUnit (int index, float value)
{
    const auto unit = unitLabel (index);
    return displayText (index, value) + (unit.isEmpty() ? juce::String() : " " + unit);
}

std::optional<float> parseTypedText (int index, const juce::String& text)
{
    if (! isValidIndex (index))
        return std::nullopt;

    const auto trimmed = text.trim();
    const auto value = valueForText (index, trimmed);

    // An unknown label comes back from valueForText as the default, so a step is accepted only if
    // its text matches what was typed. "Tpae" yields the default type, shown as "Digital", and is
    // refused; "tape" yields 0.5, shown as "Tape", and is accepted.
    if (numSteps (index) > 0)
    {
        // A switch takes On, Off or a number; a step takes its own label.
        const bool understood = kindOf (index) == Kind::toggle
            ? trimmed.equalsIgnoreCase ("On") || trimmed.equalsIgnoreCase ("Off") || trimmed.containsAnyOf ("0123456789")
            : displayText (index, value).equalsIgnoreCase (trimmed);
        return understood ? std::optional<float> (value) : std::nullopt;
    }

    // Text without digits would have been read as the number 0, so a digit is required before the
    // value counts.
    return trimmed.containsAnyOf ("0123456789") ? std::optional<float> (value) : std::nullopt;
}

} // namespace ze4417::parameters
