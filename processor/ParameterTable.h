#pragma once

#include <array>

namespace ze4417
{

/** The fourteen host parameters: identifiers (also the host display names and
    the patch XML property names), defaults, kinds and the model parameter
    each one drives. Every value is a normalised float in [0, 1]. */
namespace parameters
{
    enum Index
    {
        onBypass = 0,
        delayType,
        pingpongOn,
        delaySyncOn,
        delay,
        delaySync,
        feedback,
        stereoModOn,
        rateSyncOn,
        rate,
        rateSync,
        depth,
        wetLevel,
        dryLevel,
        count
    };

    enum class Kind
    {
        toggle,
        type,
        delayTime,
        delayNote,
        level, // shown as v x 10
        rateFreq,
        rateNote
    };

    struct Info
    {
        const char* identifier;
        float defaultValue;
        Kind kind;
        int modelIndex; // -1: consumed by the processor itself
    };

    /** The table, indexed by Index. */
    const std::array<Info, count>& table();

    bool isValidIndex (int index) noexcept;
    const char* identifier (int index) noexcept;
    float defaultValue (int index) noexcept;

    /** Index of an identifier, or -1. */
    int indexOf (const char* identifier) noexcept;

    /** The parameters pushed to the models, in the order they are pushed. */
    constexpr std::array<int, 12> pushOrder { pingpongOn, delaySyncOn, delay, delaySync, feedback, stereoModOn,
        rateSyncOn, rate, rateSync, depth, wetLevel, dryLevel };

    /** The value sent to the models: switches as exactly 1 or 0, the others unchanged. */
    float valueSentToModels (int index, float value) noexcept;

    /** Delay type 0..4 from the normalised value: ceil (4 v) in single precision. */
    int delayTypeIndex (float value) noexcept;

    constexpr int numDelayTypes = 5;
    const char* delayTypeName (int type) noexcept;

    /** How many values a stepped parameter takes: 2 for a switch, 5 for the
        type, 17 and 19 for the two note choices; 0 for a continuous one. */
    int numSteps (int index) noexcept;

    /** The step the processor uses for a value a host sends to a stepped
        parameter: a switch is on (1) above 0, the type is delayTypeIndex, the
        notes follow their thresholds. 0 for a continuous parameter. Every
        control that shows a step asks this, so it shows what sounds. */
    int stepOf (int index, float value) noexcept;

    /** The host display text of a value, by the parameter's kind. */
    const char* switchText (float value) noexcept;
} // namespace parameters

} // namespace ze4417
