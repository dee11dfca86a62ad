#pragma once

#include <clap/ext/params.h>

#include <cstdint>

namespace ze4417::clap
{

/** The host parameters as a CLAP host sees them. The ids are the VST3
    parameter ids (the hash of each identifier), so a host that moves a
    session from the VST3 to the CLAP finds its automation again. Values are
    plain, in the unit the pedal shows, as the LV2 control ports have them:
    milliseconds, hertz, 0..10, the step number of a type or a note, 0 or 1
    for a switch; stepped parameters take whole numbers, as CLAP asks. */
namespace parameterMap
{
    std::uint32_t count() noexcept;

    clap_id idOf (int index) noexcept;

    /** The table index of an id, or -1. */
    int indexOf (clap_id id) noexcept;

    /** Fills `info` for the parameter at `index`; false for an unknown index. */
    bool describe (int index, clap_param_info_t& info) noexcept;

    /** The plain value of the processor's normalised one. */
    double plainOf (int index, float normalised) noexcept;

    /** The processor's normalised value of a plain one, clamped to the
        range and rounded to a step where the parameter has steps. */
    float normalisedOf (int index, double plain) noexcept;
} // namespace parameterMap

} // namespace ze4417::clap
