#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <clap/events.h>

namespace ze4417::clap
{

/** The host's transport as the processor reads it: tempo, metre and
    position from the last transport event of the block. Written and read
    on the audio thread only. */
class ClapPlayHead final : public juce::AudioPlayHead
{
public:
    /** Takes the block's transport (none when the host has no transport). */
    void update (const clap_event_transport_t* transport) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    PositionInfo position;
    bool known = false;
};

} // namespace ze4417::clap
