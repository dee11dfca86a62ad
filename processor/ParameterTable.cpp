#include "processor/ParameterTable.h"

#include "dsp/framework/ModelConversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ze4417::parameters
{

namespace
{
    constexpr std::array<Info, count> infos { {
        { "onBypass", 1.0f, Kind::toggle, -1 },
        { "delayType", 0.0f, Kind::type, -1 },
        { "pingpongOn", 0.0f, Kind::toggle, 1 },
        { "delaySyncOn", 0.0f, Kind::toggle, 2 },
        { "delay", 0.5f, Kind::delayTime, 3 },
        { "delaySync", 0.625f, Kind::delayNote, 4 },
        { "feedback", 0.5f, Kind::level, 5 },
        { "stereoModOn", 0.0f, Kind::toggle, 6 },
        { "rateSyncOn", 0.0f, Kind::toggle, 7 },
        { "rate", 0.2f, Kind::rateFreq, 8 },
        { "rateSync", 1.0f / 6.0f, Kind::rateNote, 9 },
        { "depth", 0.0f, Kind::level, 10 },
        { "wetLevel", 0.5f, Kind::level, 12 },
        { "dryLevel", 0.5f, Kind::level, 11 },
    } };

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

const char* identifier (int index) noexcept
{
    return isValidIndex (index) ? infos[(size_t) index].identifier : "";
}

float defaultValue (int index) noexcept
{
    return isValidIndex (index) ? infos[(size_t) index].defaultValue : 0.0f;
}

int indexOf (const char* name) noexcept
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp (infos[(size_t) i].identifier, name) == 0)
            return i;
    return -1;
}

float valueSentToModels (int index, float value) noexcept
{
    if (isValidIndex (index) && infos[(size_t) index].kind == Kind::toggle)
        return value > 0.0f ? 1.0f : 0.0f;
    return value;
}

int delayTypeIndex (float value) noexcept
{
    const float scaled = std::ceil (4.0f * value);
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

const char* delayTypeName (int type) noexcept
{
    return typeNames[(size_t) std::clamp (type, 0, numDelayTypes - 1)];
}

const char* switchText (float value) noexcept
{
    return value != 0.0f ? "On" : "Off";
}

} // namespace ze4417::parameters
