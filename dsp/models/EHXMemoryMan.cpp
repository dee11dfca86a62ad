/*
 * Runs the analog delay's per-sample chain in stereo and mono. The input is emphasised, joined by
 * the feedback memory, compressed and filtered, then sent through the modulated line; the tail
 * clips, filters and expands the result and refills the memory. What the tail stores for one
 * sample is mixed in ahead of the compressor on the next. The stereo and mono versions repeat the
 * same steps, so a change to one usually belongs in the other.
 */
#include "dsp/models/EHXMemoryMan.h"

#include "dsp/models/SoftClip.h"

namespace ze4417
{

EHXMemoryMan::EHXMemoryMan()
{
    name = "EHXMemoryMan";
    // By now the blocks are constructed, and a virtual call from here reaches this final class's
    // overrides.
    setDefaultsAndRestart();
}

void EHXMemoryMan::configureBlocks()
{
    compressor.setCapacitor (1e-6f);
    expander.setCapacitor (1e-6f);
    inputLowpass.setCutoff (4822.876953125f);
    feedbackLowpassA.setCutoff (3386.275390625f);
    feedbackLowpassB.setCutoff (6700.0f);
    // The high-pass pair has the same block type as the low-passes; the process call picks the
    // response, so these cutoffs are lower band limits.
    feedbackHighpassA.setCutoff (28.0f);
    feedbackHighpassB.setCutoff (36.0f);
}

// After the line: the clipper and the reconstruction filters, the expander,
// the loop's gain into the memory, and de-emphasis.
inline void EHXMemoryMan::tailStereo (double& l, double& r) noexcept
{
    const StereoLanes clipped = softClipLanes (StereoLanes { l, r }) * clipGain;
    l = clipped[0];
    r = clipped[1];
    firstReconstruction.processStereo (l, r);
    secondReconstruction.processStereo (l, r);
    expander.processStereo (l, r);

    // Memory and output share this inverted level: 1.0 from the expander stores -0.833 before the
    // memory's filters, and becomes about -1.111 after outputGain.
    l *= loopGain;
    r *= loopGain;
    storeFeedback (l, r);

    // The memory is band-limited in place before it re-enters.
    feedbackLowpassA.processStereo (feedbackLeft, feedbackRight);
    feedbackLowpassB.processStereo (feedbackLeft, feedbackRight);
    feedbackHighpassA.processHighpassStereo (feedbackLeft, feedbackRight);
    feedbackHighpassB.processHighpassStereo (feedbackLeft, feedbackRight);

    l *= outputGain;
    r *= outputGain;
    deEmphasis.processStereo (l, r);
}

inline void EHXMemoryMan::tailMono (double& w) noexcept
{
    w = softClip (w) * clipGain;
    firstReconstruction.processMono (w);
    secondReconstruction.processMono (w);
    expander.processMono (w);

    w *= loopGain;
    // Mono uses the left memory alone.
    feedbackLeft = w;

    feedbackLowpassA.processMono (feedbackLeft);
    feedbackLowpassB.processMono (feedbackLeft);
    feedbackHighpassA.processHighpassMono (feedbackLeft);
    feedbackHighpassB.processHighpassMono (feedbackLeft);

    w *= outputGain;
    deEmphasis.processMono (w);
}

void EHXMemoryMan::processChainStereo (float* left, float* right, int numSamples)
{
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double l = left[i], r = right[i];
        // Copied before the emphasis, since the blocks work in place.
        const double dryLeft = l, dryRight = r;

        preEmphasis.processStereo (l, r);
        mixScaledFeedback (l, r);
        compressor.processStereo (l, r);

        l *= inputGain;
        r *= inputGain;
        antiAliasing.processStereo (l, r);
        inputLowpass.processStereo (l, r);

        float modLeft, modRight;
        nextModulation (modLeft, modRight);
        delayLine.processStereo (l, r, feedbackLeft, feedbackRight, modLeft, modRight);
        lineTailStereo (l, r);

        writeOutput (left[i], right[i], l, r, dryLeft, dryRight);
    }
}

void EHXMemoryMan::processChainMono (float* samples, int numSamples)
{
    // Read once, so the amount holds for the whole block.
    const double amount = feedback;
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double w = samples[i];
        const double dry = w;

        preEmphasis.processMono (w);
        w += amount * feedbackLeft;
        compressor.processMono (w);

        w *= inputGain;
        antiAliasing.processMono (w);
        inputLowpass.processMono (w);

        delayLine.processMono (w, feedbackLeft, nextModulation());
        lineTailMono (w);

        writeOutput (samples[i], w, dry);
    }
}

} // namespace ze4417
