#pragma once

#include <array>

namespace ze4417
{

/** The host parameters, described once: identifiers (also the host
    display names and the patch XML property names), the names the pedal
    prints, defaults, kinds (which give the unit, range, steps and texts) and
    the model parameter each one drives. The first fourteen are the patch a
    preset, a program channel and the LV2 presets hold; the settings of the
    pedal as a whole follow them, so every host keeps the numbers and
    identifiers of the fourteen. Every value is a normalised float in
    [0, 1]. The host parameters, the state, the editor and the renderer all
    read this table and the texts in ParameterText. */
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
        trails, // the echoes ring out when the pedal is switched off
        tap,    // momentary: each press is a tap of the tempo
        count
    };

    /** The parameters a patch holds: indices 0 to patchCount - 1. */
    constexpr int patchCount = trails;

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
        const char* name; // as the pedal prints it: "Time", "Ping-pong"
        float defaultValue;
        Kind kind;
        int modelIndex; // -1: consumed by the processor itself
    };

    /** The table, indexed by Index. */
    const std::array<Info, count>& table();

    bool isValidIndex (int index) noexcept;
    /** True for the fourteen a patch holds, false for the pedal's own settings. */
    bool isPatchParameter (int index) noexcept;
    const char* identifier (int index) noexcept;
    const char* name (int index) noexcept;
    float defaultValue (int index) noexcept;
    Kind kindOf (int index) noexcept;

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

    /** The value that stands for step k of a stepped parameter: k / (steps - 1),
        moved by the fewest ulps that make stepOf give k back (the note
        thresholds round the other way at a few steps). */
    float stepValue (int index, int step) noexcept;

    /** The value the processor holds for a value a host sends: clamped to
        [0, 1], and for a stepped parameter the value of the step it selects,
        so what a host reads back, saves and restores is what sounds. */
    float heldValue (int index, float value) noexcept;

    /** The top of the range in the unit the pedal shows: 2000 ms for the
        delay, 20 Hz for the rate, 10 for the levels; 0 for the steps. */
    float unitTop (int index) noexcept;

    /** The host display text of a value, by the parameter's kind. */
    const char* switchText (float value) noexcept;
} // namespace parameters

} // namespace ze4417
