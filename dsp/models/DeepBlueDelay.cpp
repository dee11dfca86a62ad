/*
 * Coarsens and delays the signal in a feedback loop, with matching stereo and mono chains. The
 * per-sample loops prepare the input, add the feedback and run the line; the tail methods then
 * shape the echo and leave a darker copy in the feedback memory for the next sample. Because the
 * feedback joins ahead of the bit reducer, repeats are quantised again on every pass.
 */
#include "dsp/models/DeepBlueDelay.h"

namespace ze4417
{

DeepBlueDelay::DeepBlueDelay()
{
    name = "DeepBlueDelay";
    setDefaultsAndRestart();
}

void DeepBlueDelay::update()
{
    DelayModel::update();
    bitReducer.update();
}

void DeepBlueDelay::configureBlocks()
{
    bitReducer.setBitDepth (12);
    postLineHighpass.setCutoff (80.0f);
    feedbackLowpass.setCutoff (3386.275390625f);
}

// After the line: the high-pass and the second anti-aliasing filter, the
// loop's loss into the (low-passed) memory, de-emphasis and the limiter.
inline void DeepBlueDelay::tailStereo (double& l, double& r) noexcept
{
    postLineHighpass.processHighpassStereo (l, r);
    antiAlias2.processStereo (l, r);

    l *= loopLoss;
    r *= loopLoss;
    storeFeedback (l, r);
    // Filters the stored copy only, so the echo now leaving keeps its highs and the loss of treble
    // shows from the next repeat on.
    feedbackLowpass.processStereo (feedbackLeft, feedbackRight);

    deEmphasis.processStereo (l, r);
    limiter.processStereo (l, r);
}

inline void DeepBlueDelay::tailMono (double& w) noexcept
{
    postLineHighpass.processHighpassMono (w);
    antiAlias2.processMono (w);

    w *= loopLoss;
    // Overwritten before the low-pass reads it, so the tail depends on its blocks and its input
    // alone, as skipping it at rest requires.
    feedbackLeft = w;
    feedbackLowpass.processMono (feedbackLeft);

    deEmphasis.processMono (w);
    limiter.processMono (w);
}

void DeepBlueDelay::processChainStereo (float* left, float* right, int numSamples)
{
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double l = left[i], r = right[i];
        const double dryLeft = l, dryRight = r;

        preEmphasis.processStereo (l, r);
        mixScaledFeedback (l, r);
        antiAlias1.processStereo (l, r);
        bitReducer.processStereo (l, r);

        float modLeft, modRight;
        nextModulation (modLeft, modRight);
        delayLine.processStereo (l, r, feedbackLeft, feedbackRight, modLeft, modRight);
        lineTailStereo (l, r);
        writeOutput (left[i], right[i], l, r, dryLeft, dryRight);
    }
}

void DeepBlueDelay::processChainMono (float* samples, int numSamples)
{
    const double amount = feedback;
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double w = samples[i];
        const double dry = w;

        preEmphasis.processMono (w);
        // The memory itself stays unscaled. With feedback at 0.5, a repeat has 0.5 * 0.55 = 0.275
        // of the level of the one before, filters and quantising aside.
        w += amount * feedbackLeft;
        antiAlias1.processMono (w);
        bitReducer.processMono (w);

        delayLine.processMono (w, feedbackLeft, nextModulation());
        lineTailMono (w);
        writeOutput (samples[i], w, dry);
    }
}

} // namespace ze4417
