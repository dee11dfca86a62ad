/*
 * Translates between the processor's parameter table, addressed by index with normalised values,
 * and CLAP's view, addressed by id with plain values. Ids are computed from the identifiers on
 * demand, so no state is kept and the calls need no order. Changing an identifier changes its id,
 * and with it the link to automation a host has saved.
 */
#include "plugin/clap/ClapParameterMap.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterUnits.h"

#include <cmath>
#include <cstring>
#include <string>

namespace ze4417::clap::parameterMap
{

namespace
{
    /** What JUCE's VST3 client gives a parameter of this identifier: the
        31-bit hash of the text, so the VST3 and the CLAP agree. */
    clap_id vst3Id (const char* identifier) noexcept
    {
        std::int32_t hash = 0;
        // Each step is hash * 31 + byte: "ab" gives 97, then 97 * 31 + 98 = 3105. The arithmetic
        // is unsigned so that long texts wrap instead of overflowing a signed integer.
        for (auto* c = reinterpret_cast<const unsigned char*> (identifier); *c != 0; ++c)
            hash = static_cast<std::int32_t> (31u * static_cast<std::uint32_t> (hash) + *c);
        // Clearing the top bit also keeps a real id from equalling CLAP_INVALID_ID, which has all
        // bits set.
        return static_cast<clap_id> (hash) & 0x7fffffffu;
    }

    void copyText (char* destination, std::size_t size, const char* text) noexcept
    {
        // strncpy writes no terminator when the text fills the space, so the last byte is set by
        // hand; size must be at least 1.
        std::strncpy (destination, text, size - 1);
        destination[size - 1] = '\0';
    }
} // namespace

std::uint32_t count() noexcept
{
    return static_cast<std::uint32_t> (parameters::count);
}

clap_id idOf (int index) noexcept
{
    return parameters::isValidIndex (index) ? vst3Id (parameters::identifier (index)) : CLAP_INVALID_ID;
}

int indexOf (clap_id id) noexcept
{
    // A linear search that hashes the identifiers as it goes; the first match wins.
    for (int index = 0; index < parameters::count; ++index)
        if (idOf (index) == id)
            return index;
    return -1;
}

bool describe (int index, clap_param_info_t& info) noexcept
{
    if (! parameters::isValidIndex (index))
        return false;

    const auto range = parameters::plainRange (index);
    info = {};
    info.id = idOf (index);
    info.flags = range.integer ? CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_IS_STEPPED : CLAP_PARAM_IS_AUTOMATABLE;
    info.cookie = nullptr;
    copyText (info.name, sizeof (info.name), parameters::name (index));
    copyText (info.module, sizeof (info.module), "");
    info.min_value = range.minimum;
    info.max_value = range.maximum;
    info.default_value = range.defaultValue;
    return true;
}

double plainOf (int index, float normalised) noexcept
{
    return parameters::plainValue (index, normalised);
}

float normalisedOf (int index, double plain) noexcept
{
    const auto range = parameters::plainRange (index);
    // NaN would pass through the rounding unchanged, so it becomes the default first.
    if (std::isnan (plain))
        plain = range.defaultValue;
    // Stepped parameters go to the nearest whole number, 2.6 to 3, before normalising.
    if (range.integer)
        plain = std::round (plain);
    return parameters::normalisedValue (index, static_cast<float> (plain));
}

} // namespace ze4417::clap::parameterMap
