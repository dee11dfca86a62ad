#include "processor/ParameterUnits.h"

#include "dsp/framework/ModelConversions.h"
#include "processor/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ze4417::parameters
{

namespace
{
    float fromBits (std::uint32_t bits) noexcept
    {
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    std::uint32_t toBits (float value) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    /** The smallest value whose curve reaches `plain`: what the pedal then
        shows is the number the host set (its text truncates, so a value an
        ulp short of 350 ms would show "349"). The curves rise with the
        value, and positive floats order as their bits, so a binary search
        over the bits finds it exactly in 31 steps. */
    float smallestReaching (int index, float plain) noexcept
    {
        std::uint32_t low = 0, high = toBits (1.0f);
        if (plainValue (index, 0.0f) >= plain)
            return 0.0f;
        if (plainValue (index, 1.0f) < plain)
            return 1.0f;
        while (high - low > 1)
        {
            const auto middle = low + (high - low) / 2;
            (plainValue (index, fromBits (middle)) >= plain ? high : low) = middle;
        }
        return fromBits (high);
    }
} // namespace

PlainRange plainRange (int index) noexcept
{
    PlainRange range;
    if (! isValidIndex (index))
        return range;

    const int steps = numSteps (index);
    range.integer = steps > 0;
    range.maximum = steps > 0 ? static_cast<float> (steps - 1) : unitTop (index);
    range.defaultValue = plainValue (index, defaultValue (index));
    return range;
}

float plainValue (int index, float normalised) noexcept
{
    if (! isValidIndex (index))
        return 0.0f;

    normalised = std::clamp (normalised, 0.0f, 1.0f);
    switch (kindOf (index))
    {
        case Kind::toggle:
        case Kind::type:
        case Kind::delayNote:
        case Kind::rateNote: return static_cast<float> (stepOf (index, normalised));
        case Kind::delayTime: return delayCurve (normalised) * unitTop (index);
        case Kind::rateFreq: return modCurve (normalised) * unitTop (index);
        case Kind::level: return normalised * unitTop (index);
    }
    return 0.0f;
}

float normalisedValue (int index, float plain) noexcept
{
    if (! isValidIndex (index) || std::isnan (plain))
        return defaultValue (index);

    switch (kindOf (index))
    {
        case Kind::toggle: return plain > 0.0f ? 1.0f : 0.0f;
        case Kind::type:
        case Kind::delayNote:
        case Kind::rateNote:
        {
            const float top = static_cast<float> (numSteps (index) - 1);
            return stepValue (index, static_cast<int> (std::lround (std::clamp (plain, 0.0f, top))));
        }
        case Kind::delayTime:
        case Kind::rateFreq: return smallestReaching (index, plain);
        case Kind::level: return std::clamp (plain / unitTop (index), 0.0f, 1.0f);
    }
    return defaultValue (index);
}

} // namespace ze4417::parameters
