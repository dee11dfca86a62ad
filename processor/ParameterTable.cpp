/*
 * Holds the parameter rows and the rules that turn a normalised value into a step and back.
 * Lookups by index check the range first and give a neutral result for an unknown one. A host
 * value passes through heldValue, which clamps it, finds its step with stepOf and returns that
 * step's value from stepValue. stepValue in turn tests its candidates with stepOf, so a change to
 * a threshold there carries into both directions.
 */
#include "processor/ParameterTable.h"

#include "dsp/framework/ModelConversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ze4417::parameters
{

namespace
{
    // Rows must stand in the order of Index, since lookups use the index as the position. A
    // forgotten row still compiles and leaves a null identifier at the end, which indexOf would
    // pass to strcmp. The last column is not the row number: wet drives 12 and dry 11. The note
    // defaults are step values, 0.625 = 10 / 16 and 1 / 6 = 3 / 18.
    constexpr std::array<Info, count> infos { {
        { "onBypass", "Effect on", 1.0f, Kind::toggle, -1 },
        { "delayType", "Type", 0.0f, Kind::type, -1 },
        { "pingpongOn", "Ping-pong", 0.0f, Kind::toggle, 1 },
        { "delaySyncOn", "Delay sync", 0.0f, Kind::toggle, 2 },
        { "delay", "Time", 0.5f, Kind::delayTime, 3 },
        { "delaySync", "Time (note)", 0.625f, Kind::delayNote, 4 },
        { "feedback", "Feedback", 0.5f, Kind::level, 5 },
        { "stereoModOn", "Stereo modulation", 0.0f, Kind::toggle, 6 },
        { "rateSyncOn", "Modulation sync", 0.0f, Kind::toggle, 7 },
        { "rate", "Rate", 0.2f, Kind::rateFreq, 8 },
        { "rateSync", "Rate (note)", 1.0f / 6.0f, Kind::rateNote, 9 },
        { "depth", "Depth", 0.0f, Kind::level, 10 },
        { "wetLevel", "Wet", 0.5f, Kind::level, 12 },
        { "dryLevel", "Dry", 0.5f, Kind::level, 11 },
        { "trails", "Trails", 0.0f, Kind::toggle, -1 },
        { "tap", "Tap", 0.0f, Kind::toggle, -1 },
    } };

    /** The levels show v x 10. */
    constexpr float levelTop = 10.0f;

    constexpr std::array<const char*, numDelayTypes> typeNames { "Digital", "Analog", "Tape", "Lo-Fi", "Reverse" };
} // namespace

const std::array<Info, count>& table()
{
    return infos;
}

bool isValidIndex (int index) noexcept
{
    return index >= 0 && index < count;
}

bool isPatchParameter (int index) noexcept
{
    return index >= 0 && index < patchCount;
}

const char* identifier (int index) noexcept
{
    return isValidIndex (index) ? infos[(size_t) index].identifier : "";
}

const char* name (int index) noexcept
{
    return isValidIndex (index) ? infos[(size_t) index].name : "";
}

float defaultValue (int index) noexcept
{
    return isValidIndex (index) ? infos[(size_t) index].defaultValue : 0.0f;
}

Kind kindOf (int index) noexcept
{
    return isValidIndex (index) ? infos[(size_t) index].kind : Kind::level;
}

int indexOf (const char* name) noexcept
{
    // Matches the identifier exactly, case included, and not the printed name: "delaySync" is
    // found, "Time (note)" is not. The argument must not be null.
    for (int i = 0; i < count; ++i)
        if (std::strcmp (infos[(size_t) i].identifier, name) == 0)
            return i;
    return -1;
}

float valueSentToModels (int index, float value) noexcept
{
    if (kindOf (index) == Kind::toggle)
        return value > 0.0f ? 1.0f : 0.0f;
    return value;
}

int delayTypeIndex (float value) noexcept
{
    const float scaled = std::ceil (4.0f * value);
    // Written as a negation so that NaN also lands on type 0 before the cast to int. Only 0 itself
    // selects type 0 within the range: 0.25 gives ceil (1.0) = 1, and 0.26 gives ceil (1.04) = 2.
    if (! (scaled > 0.0f))
        return 0;
    return std::min (static_cast<int> (scaled), numDelayTypes - 1);
}

int numSteps (int index) noexcept
{
    if (! isValidIndex (index))
        return 0;

    switch (infos[(size_t) index].kind)
    {
        case Kind::toggle: return 2;
        case Kind::type: return numDelayTypes;
        case Kind::delayNote: return numDelayNoteSteps;
        case Kind::rateNote: return numRateNoteSteps;
        case Kind::delayTime:
        case Kind::level:
        case Kind::rateFreq: break;
    }
    return 0;
}

int stepOf (int index, float value) noexcept
{
    if (! isValidIndex (index))
        return 0;

    switch (infos[(size_t) index].kind)
    {
        case Kind::toggle: return value > 0.0f ? 1 : 0;
        case Kind::type: return delayTypeIndex (value);
        case Kind::delayNote: return delayNoteStep (value);
        case Kind::rateNote: return rateNoteStep (value);
        case Kind::delayTime:
        case Kind::level:
        case Kind::rateFreq: break;
    }
    return 0;
}

float stepValue (int index, int step) noexcept
{
    const int steps = numSteps (index);
    // Leaves continuous parameters and unknown indices here, which also keeps the division by
    // steps - 1 away from zero.
    if (steps < 2)
        return 0.0f;

    step = std::clamp (step, 0, steps - 1);
    const float value = static_cast<float> (step) / static_cast<float> (steps - 1);

    // The nearest value first, then outwards an ulp at a time.
    float up = value, down = value;
    // Both candidates start at the quotient and move apart, so the first match is the closest, up
    // to 63 ulps away. Type step 3 matches at once: 3 / 4 gives ceil (3.0) = 3. The results are
    // limited because a candidate can step just outside [0, 1]. With no match the plain quotient
    // is returned.
    for (int i = 0; i < 64; ++i)
    {
        if (stepOf (index, up) == step)
            return std::min (up, 1.0f);
        if (stepOf (index, down) == step)
            return std::max (down, 0.0f);
        up = std::nextafter (up, 2.0f);
        down = std::nextafter (down, -1.0f);
    }
    return value;
}

float heldValue (int index, float value) noexcept
{
    value = std::clamp (value, 0.0f, 1.0f);
    // A type value of 0.3 selects step 2 and is held as 0.5; a switch at 0.3 is held as 1.
    return numSteps (index) > 0 ? stepValue (index, stepOf (index, value)) : value;
}

float unitTop (int index) noexcept
{
    switch (kindOf (index))
    {
        case Kind::delayTime: return maxFreeDelayMs;
        case Kind::rateFreq: return maxRateHz;
        // kindOf reports level for an unknown index too, so the index is checked again to give 0
        // instead of 10.
        case Kind::level: return isValidIndex (index) ? levelTop : 0.0f;
        case Kind::toggle:
        case Kind::type:
        case Kind::delayNote:
        case Kind::rateNote: break;
    }
    return 0.0f;
}

const char* delayTypeName (int type) noexcept
{
    return typeNames[(size_t) std::clamp (type, 0, numDelayTypes - 1)];
}

const char* switchText (float value) noexcept
{
    return value != 0.0f ? "On" : "Off";
}

} // namespace ze4417::parameters
