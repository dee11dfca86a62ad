#pragma once

#include "processor/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace ze4417
{

/** One host program: two complete parameter sets, the channels A and B, of
    which one is active, and for each channel the preset file it was last
    loaded from or saved to.

    The values are atomics: host automation writes them from its own thread
    while the message thread saves the state. The paths belong to the
    message thread. */
struct PresetSlot
{
    static constexpr int numChannels = 2;
    static constexpr const char* initPresetPath = "Init.vzep";

    PresetSlot();

    /** Channel A active, both paths "Init.vzep", both rows at the defaults. */
    void resetToInit();

    int getActiveChannel() const noexcept { return activeChannel.load (std::memory_order_relaxed); }
    void setActiveChannel (int channel) noexcept;

    /** A patch parameter's value; 0 for any other index. */
    float getValue (int channel, int index) const noexcept;
    void setValue (int channel, int index, float value) noexcept;

    float getActiveValue (int index) const noexcept { return getValue (getActiveChannel(), index); }
    void setActiveValue (int index, float value) noexcept { setValue (getActiveChannel(), index, value); }

    /** Copies the fourteen values of one row into the other. */
    void copyRow (int from, int to) noexcept;

    std::atomic<int> activeChannel { 0 };
    std::array<juce::String, numChannels> presetPath;
    std::array<std::array<std::atomic<float>, parameters::patchCount>, numChannels> channelValues;
};

} // namespace ze4417
