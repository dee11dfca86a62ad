/*
 * Runs the tape delay's chain in stereo and mono: emphasis, feedback, a filter and saturation
 * ahead of the line, then the tail. The tail writes the feedback memory, which the next sample
 * mixes in before the saturation, so repeats are saturated again on each pass. Modulation and
 * wobble advance once per sample.
 */
#include "dsp/models/TapeDelay.h"

#include <cmath>

namespace ze4417
{

TapeDelay::TapeDelay()
{
    name = "TapeDelay";
    setDefaultsAndRestart();
}

// After the tape: its playback filter, the scaled signal into the memory
// (the output is not scaled), and de-emphasis.
inline void TapeDelay::tailStereo (double& l, double& r) noexcept
{
    postTape.processStereo (l, r);
    // Stored before de-emphasis, because the memory re-enters after pre-emphasis; at feedback 0.5
    // a sample of 1.0 returns as about 0.4675.
    storeFeedback (loopLoss * l, loopLoss * r);
    deEmphasis.processStereo (l, r);
}

inline void TapeDelay::tailMono (double& w) noexcept
{
    postTape.processMono (w);
    feedbackLeft = loopLoss * w;
    deEmphasis.processMono (w);
}

void TapeDelay::processChainStereo (float* left, float* right, int numSamples)
{
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double l = left[i], r = right[i];
        const double dryLeft = l, dryRight = r;

        preEmphasis.processStereo (l, r);
        mixScaledFeedback (l, r);

        float modLeft, modRight;
        nextModulation (modLeft, modRight);
        // One draw serves both sides; a second would shift the generator's sequence.
        const float wobble = nextWobble();

        preTape.processStereo (l, r);
        // Keeps the signal within -1..1: 0.1 becomes about 0.112, and 1.0 about 0.843.
        l = std::erf (l);
        r = std::erf (r);
        delayLine.processStereo (l, r, feedbackLeft, feedbackRight, modLeft, modRight, wobble);
        lineTailStereo (l, r);
        writeOutput (left[i], right[i], l, r, dryLeft, dryRight);
    }
}

void TapeDelay::processChainMono (float* samples, int numSamples)
{
    const double amount = feedback;
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double w = samples[i];
        const double dry = w;

        preEmphasis.processMono (w);
        w += amount * feedbackLeft;

        const float mod = nextModulation();
        const float wobble = nextWobble();

        preTape.processMono (w);
        w = std::erf (w);
        delayLine.processMono (w, feedbackLeft, mod, wobble);
        lineTailMono (w);
        writeOutput (samples[i], w, dry);
    }
}

} // namespace ze4417
