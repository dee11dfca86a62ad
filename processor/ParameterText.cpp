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

    /** Finds a label among the steps and returns the value hosts send for
        that step, k / (steps - 1), nudged by a few ulps where the step
        thresholds round the other way, so the value shows the label. */
    template <typename Label, typename Step>
    float valueForLabel (const juce::String& text, int numSteps, Label label, Step step, float fallback)
    {
        for (int k = 0; k < numSteps; ++k)
            if (text.trim().equalsIgnoreCase (label (k)))
            {
                const float value = static_cast<float> (k) / static_cast<float> (numSteps - 1);
                float up = value, down = value;
                for (int i = 0; i < 64; ++i)
                {
                    if (step (up) == k)
                        return clampUnit (up);
                    if (step (down) == k)
                        return clampUnit (down);
                    up = std::nextafter (up, 2.0f);
                    down = std::nextafter (down, -1.0f);
                }
                return clampUnit (value);
            }
        return fallback;
    }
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

    switch (table()[(size_t) index].kind)
    {
        case Kind::toggle: return switchText (v);
        case Kind::type: return delayTypeName (delayTypeIndex (v));
        case Kind::delayTime: return juce::String (static_cast<int> (delayCurve (v) * maxDelayMs));
        case Kind::delayNote: return delayNoteLabel (delayNoteStep (v));
        case Kind::rateFreq: return juce::String (modCurve (v) * maxRateHz, 2);
        case Kind::rateNote: return rateNoteLabel (rateNoteStep (v));
        case Kind::level: return juce::String (v * 10.0f, 2);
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

    switch (table()[(size_t) index].kind)
    {
        case Kind::toggle:
            return trimmed.equalsIgnoreCase ("On") || number > 0.0f ? 1.0f : 0.0f;
        case Kind::type:
            return valueForLabel (trimmed, numDelayTypes, delayTypeName, delayTypeIndex, fallback);
        case Kind::delayNote:
            return valueForLabel (trimmed, numDelayNoteSteps, delayNoteLabel, delayNoteStep, fallback);
        case Kind::rateNote:
            return valueForLabel (trimmed, numRateNoteSteps, rateNoteLabel, rateNoteStep, fallback);
        case Kind::delayTime:
            return showing (index, number, clampUnit (static_cast<float> (delayCurveInverse (juce::jmax (0.0f, number) / (double) maxDelayMs))));
        case Kind::rateFreq:
            return showing (index, number, clampUnit (static_cast<float> (modCurveInverse (juce::jmax (0.0f, number) / (double) maxRateHz))));
        case Kind::level:
            return clampUnit (number / 10.0f);
    }

    return fallback;
}

juce::String unitLabel (int index)
{
    if (! isValidIndex (index))
        return {};

    switch (table()[(size_t) index].kind)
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
        const auto kind = table()[(size_t) index].kind;
        const bool understood = kind == Kind::toggle
            ? trimmed.equalsIgnoreCase ("On") || trimmed.equalsIgnoreCase ("Off") || trimmed.containsAnyOf ("0123456789")
            : displayText (index, value).equalsIgnoreCase (trimmed);
        return understood ? std::optional<float> (value) : std::nullopt;
    }

    return trimmed.containsAnyOf ("0123456789") ? std::optional<float> (value) : std::nullopt;
}

} // namespace ze4417::parameters
