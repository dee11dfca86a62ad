#include "processor/ParameterText.h"

#include "dsp/framework/ModelConversions.h"
#include "processor/ParameterTable.h"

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
        for (int k = 0; k < numSteps (index); ++k)
            if (text.equalsIgnoreCase (stepLabel (index, k)))
                return k;
        return -1;
    }

    /** The oscillator never runs below 0.01 Hz, so the rate never shows less. */
    constexpr float lowestRateHz = 0.01f;
} // namespace

juce::String displayText (int index, float v);

namespace
{
    /** The inverse of a curve lands a few ulps either side of the value that
        shows a typed number ("350" gave 349.99997 ms, shown as "349"): nudge
        it up until it shows at least that number. */
    float showing (int index, float typed, float v)
    {
        // Steps of about a millionth of the value, at least an ulp: near zero
        // the curve is steep and an ulp moves the shown value by little.
        for (int i = 0; i < 64 && v < 1.0f && displayText (index, v).getFloatValue() < typed; ++i)
            v = juce::jmax (std::nextafter (v, 2.0f), v * (1.0f + 1.0f / 1048576.0f));
        return juce::jmin (v, 1.0f);
    }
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
    const float number = trimmed.getFloatValue();

    switch (kindOf (index))
    {
        case Kind::toggle:
            return trimmed.equalsIgnoreCase ("On") || number > 0.0f ? 1.0f : 0.0f;
        case Kind::type:
        case Kind::delayNote:
        case Kind::rateNote:
        {
            const int step = stepLabelled (index, trimmed);
            return step >= 0 ? stepValue (index, step) : fallback;
        }
        case Kind::delayTime:
            return showing (index, number, clampUnit (static_cast<float> (delayCurveInverse (juce::jmax (0.0f, number) / (double) unitTop (index)))));
        case Kind::rateFreq:
            return showing (index, number, clampUnit (static_cast<float> (modCurveInverse (juce::jmax (0.0f, number) / (double) unitTop (index)))));
        case Kind::level:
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

    if (numSteps (index) > 0)
    {
        // A switch takes On, Off or a number; a step takes its own label.
        const bool understood = kindOf (index) == Kind::toggle
            ? trimmed.equalsIgnoreCase ("On") || trimmed.equalsIgnoreCase ("Off") || trimmed.containsAnyOf ("0123456789")
            : displayText (index, value).equalsIgnoreCase (trimmed);
        return understood ? std::optional<float> (value) : std::nullopt;
    }

    return trimmed.containsAnyOf ("0123456789") ? std::optional<float> (value) : std::nullopt;
}

} // namespace ze4417::parameters
