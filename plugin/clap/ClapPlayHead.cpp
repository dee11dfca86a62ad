/*
 * Turns a CLAP transport event into the position that JUCE processors ask their play head for. The
 * plug-in calls update at the start of a block and again for transport events inside it, and
 * getPosition answers from the last one taken.
 */
#include "plugin/clap/ClapPlayHead.h"

namespace ze4417::clap
{

namespace
{
    constexpr double beatTimeScale = static_cast<double> (CLAP_BEATTIME_FACTOR);
    constexpr double secondsTimeScale = static_cast<double> (CLAP_SECTIME_FACTOR);
} // namespace

void ClapPlayHead::update (const clap_event_transport_t* transport) noexcept
{
    known = transport != nullptr;
    if (! known)
        return;

    const auto flags = transport->flags;
    // Starting from an empty position leaves a field unset when its flag is missing, rather than
    // holding the value of an earlier event.
    position = {};
    position.setIsPlaying ((flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    position.setIsRecording ((flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    position.setIsLooping ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);

    if ((flags & CLAP_TRANSPORT_HAS_TEMPO) != 0)
        position.setBpm (transport->tempo);
    if ((flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0)
        position.setTimeSignature (juce::AudioPlayHead::TimeSignature { transport->tsig_num, transport->tsig_denom });
    if ((flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        // CLAP sends beats as fixed-point integers: a value of 1.5 times the factor becomes 1.5
        // here.
        position.setPpqPosition (static_cast<double> (transport->song_pos_beats) / beatTimeScale);
        position.setPpqPositionOfLastBarStart (static_cast<double> (transport->bar_start) / beatTimeScale);
        position.setBarCount (transport->bar_number);
    }
    if ((flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
        position.setTimeInSeconds (static_cast<double> (transport->song_pos_seconds) / secondsTimeScale);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ClapPlayHead::getPosition() const
{
    // An empty result tells the processor that there is no transport, which differs from one that
    // is stopped.
    if (! known)
        return {};
    return position;
}

} // namespace ze4417::clap
