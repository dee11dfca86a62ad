#include "processor/VantrelZE4417AudioProcessor.h"

// What the editor reads of the current program and the requests it clears.

namespace ze4417
{

void VantrelZE4417AudioProcessor::requestEditorRefresh (EditorRefresh what) noexcept
{
    // The parameters flag goes last: the editor reads the other two only
    // when it sees that one.
    if (what == EditorRefresh::everything)
        channelChanged.store (true, std::memory_order_relaxed);
    if (what != EditorRefresh::controls)
        presetChanged.store (true, std::memory_order_relaxed);
    parametersChanged.store (true, std::memory_order_release);
}

bool VantrelZE4417AudioProcessor::takeParametersChanged() noexcept
{
    return parametersChanged.exchange (false, std::memory_order_acquire);
}

bool VantrelZE4417AudioProcessor::takeChannelChanged() noexcept
{
    return channelChanged.exchange (false, std::memory_order_relaxed);
}

bool VantrelZE4417AudioProcessor::takePresetChanged() noexcept
{
    return presetChanged.exchange (false, std::memory_order_relaxed);
}

bool VantrelZE4417AudioProcessor::isDelayLedOn() const noexcept
{
    return delayLedOn.load (std::memory_order_relaxed);
}

juce::String VantrelZE4417AudioProcessor::getCurrentPresetPath() const
{
    const auto& slot = activeSlot();
    return slot.presetPath[(size_t) slot.getActiveChannel()];
}

juce::String VantrelZE4417AudioProcessor::getPresetPath (int channel) const
{
    return channel >= 0 && channel < PresetSlot::numChannels ? activeSlot().presetPath[(size_t) channel] : juce::String();
}

void VantrelZE4417AudioProcessor::setCurrentPresetPath (const juce::String& path)
{
    auto& slot = activeSlot();
    slot.presetPath[(size_t) slot.getActiveChannel()] = path;
}

void VantrelZE4417AudioProcessor::copyChannel (int from, int to)
{
    // The copy came from the same preset file as its source, so it carries
    // that file's name: switching to it shows the name of what it holds.
    auto& slot = activeSlot();
    if (from < 0 || from >= PresetSlot::numChannels || to < 0 || to >= PresetSlot::numChannels)
        return;

    slot.copyRow (from, to);
    slot.presetPath[(size_t) to] = slot.presetPath[(size_t) from];
}

int VantrelZE4417AudioProcessor::getActiveChannel() const
{
    return activeSlot().getActiveChannel();
}

void VantrelZE4417AudioProcessor::setActiveChannel (int channel)
{
    activeSlot().setActiveChannel (channel);
    for (int k = 0; k < parameters::patchCount; ++k)
        setParameterNotifyingHost (k, getParameter (k));
}

} // namespace ze4417
