#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace ze4417
{

/** The automatic tail: after the input ends the render goes on until the
    echoes have stayed below a level for a while, and the output ends with
    the last sample at or above that level.

    The quiet span must be at least as long as the longest delay, or the
    render would stop in the gap before a repeat comes back. Quiet audio is
    held back rather than written, so the file does not end in seconds of
    near-silence. */
class TailTrimmer final
{
public:
    /** −90 dBFS. */
    static constexpr float threshold = 3.1622776e-5f;

    TailTrimmer (int channels, juce::int64 quietSamplesToEnd);

    /** Takes `n` samples rendered after the input; writes everything up to
        its last loud sample. False when the writer failed. */
    bool add (const juce::AudioBuffer<float>& block, int n, juce::AudioFormatWriter& writer);

    /** True once the echoes have been quiet for the whole span. */
    bool hasFallenQuiet() const noexcept { return held >= quietSamples; }

    /** Tail samples written so far. */
    juce::int64 getWritten() const noexcept { return written; }

private:
    int lastLoudSample (const juce::AudioBuffer<float>& block, int n) const;
    void hold (const juce::AudioBuffer<float>& block, int from, int n);

    juce::int64 quietSamples;
    juce::AudioBuffer<float> heldBack;
    juce::int64 held = 0, written = 0;
};

} // namespace ze4417
