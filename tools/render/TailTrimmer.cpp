/*
 * Splits each rendered block at its last loud sample: everything up to there goes to the writer,
 * after whatever was held, and the rest joins the held samples until sound returns or the caller
 * stops.
 */
#include "TailTrimmer.h"

namespace ze4417
{

TailTrimmer::TailTrimmer (int channels, juce::int64 quietSamplesToEnd)
    : quietSamples (quietSamplesToEnd)
    , heldBack (channels, 0)
{
}

bool TailTrimmer::add (const juce::AudioBuffer<float>& block, int n, juce::AudioFormatWriter& writer)
{
    const int loud = lastLoudSample (block, n);
    if (loud < 0)
    {
        hold (block, 0, n);
        return true;
    }

    // What was held back turns out to be the quiet between two repeats.
    if (held > 0 && ! writer.writeFromAudioSampleBuffer (heldBack, 0, static_cast<int> (held)))
        return false;
    if (! writer.writeFromAudioSampleBuffer (block, 0, loud + 1))
        return false;
    written += held + loud + 1;
    held = 0;
    hold (block, loud + 1, n - loud - 1);
    return true;
}

int TailTrimmer::lastLoudSample (const juce::AudioBuffer<float>& block, int n) const
{
    int last = -1;
    for (int c = 0; c < heldBack.getNumChannels(); ++c)
    {
        const auto* samples = block.getReadPointer (c);
        // Searches backwards and only down to the latest hit so far, so hits at 100 and 40 in two
        // channels give 100, and silence in both leaves -1.
        for (int i = n - 1; i > last; --i)
            if (std::abs (samples[i]) >= threshold)
            {
                last = i;
                break;
            }
    }
    return last;
}

void TailTrimmer::hold (const juce::AudioBuffer<float>& block, int from, int n)
{
    if (n <= 0)
        return;
    const auto needed = static_cast<int> (held) + n;
    // At least doubles the buffer so that growing stays rare; the first true keeps the samples
    // already held.
    if (needed > heldBack.getNumSamples())
        heldBack.setSize (heldBack.getNumChannels(), juce::jmax (needed, 2 * heldBack.getNumSamples()), true, false, true);
    for (int c = 0; c < heldBack.getNumChannels(); ++c)
        heldBack.copyFrom (c, static_cast<int> (held), block, c, from, n);
    held += n;
}

} // namespace ze4417
