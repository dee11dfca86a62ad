/*
 * Stores the parameter values of two channels as rows of atomics, with an active channel choosing
 * the row. Reads and writes check channel and index first, so a bad one gives 0 or changes
 * nothing. Relaxed order makes each value whole by itself, but promises no consistent view of a
 * row.
 */
#include "processor/PresetSlot.h"

namespace ze4417
{

namespace
{
    bool isValidChannel (int channel) noexcept
    {
        return channel >= 0 && channel < PresetSlot::numChannels;
    }
} // namespace

PresetSlot::PresetSlot()
{
    resetToInit();
}

void PresetSlot::resetToInit()
{
    activeChannel.store (0, std::memory_order_relaxed);

    for (int c = 0; c < numChannels; ++c)
    {
        presetPath[(size_t) c] = initPresetPath;
        for (int i = 0; i < parameters::patchCount; ++i)
            channelValues[(size_t) c][(size_t) i].store (parameters::defaultValue (i), std::memory_order_relaxed);
    }
}

void PresetSlot::setActiveChannel (int channel) noexcept
{
    // An invalid channel leaves the current one active, so activeChannel can index the rows.
    if (isValidChannel (channel))
        activeChannel.store (channel, std::memory_order_relaxed);
}

float PresetSlot::getValue (int channel, int index) const noexcept
{
    if (! isValidChannel (channel) || ! parameters::isPatchParameter (index))
        return 0.0f;
    return channelValues[(size_t) channel][(size_t) index].load (std::memory_order_relaxed);
}

void PresetSlot::setValue (int channel, int index, float value) noexcept
{
    if (isValidChannel (channel) && parameters::isPatchParameter (index))
        channelValues[(size_t) channel][(size_t) index].store (value, std::memory_order_relaxed);
}

void PresetSlot::copyRow (int from, int to) noexcept
{
    // Checked up front: getValue answers 0 for a bad `from`, which would overwrite the target row
    // with zeros. Preset paths are not copied.
    if (! isValidChannel (from) || ! isValidChannel (to))
        return;

    for (int i = 0; i < parameters::patchCount; ++i)
        setValue (to, i, getValue (from, i));
}

} // namespace ze4417
