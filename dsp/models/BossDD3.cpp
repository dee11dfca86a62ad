/*
 * Runs a delay whose signal is compressed before the line and expanded after it, with matching
 * stereo and mono chains. The per-sample loops hold the part up to the line, and the tail methods
 * hold the part after it. The two meet in the feedback memory: the tail leaves a sample there,
 * which the next turn of the loop scales, filters and mixes into the input.
 */
#include "dsp/models/BossDD3.h"

#include "dsp/models/SoftClip.h"

namespace ze4417
{

BossDD3::BossDD3()
{
    name = "BossDD3";
    setDefaultsAndRestart();
}

void BossDD3::configureBlocks()
{
    dcBlocker.setCutoff (5.0f);
    outputHighpass.setCutoff (40.0f);
    compressor.setCapacitor (6.8e-7f);
    expander.setCapacitor (6.8e-7f);
}

// After the line: de-emphasis, the expander, the loop's loss into the
// memory, and the output filters.
inline void BossDD3::tailStereo (double& l, double& r) noexcept
{
    // A block added to this tail must also join tailBlocks(); otherwise the tail could be taken as
    // resting while that block's state still moves.
    deEmphasis2.processStereo (l, r);
    expander.processStereo (l, r);

    l *= loopLoss;
    r *= loopLoss;
    // Stored ahead of the last three blocks, so they colour what is heard but do not build up from
    // repeat to repeat.
    storeFeedback (l, r);

    deEmphasis.processStereo (l, r);
    outputHighpass.processHighpassStereo (l, r);
    limiter.processStereo (l, r);
}

inline void BossDD3::tailMono (double& w) noexcept
{
    deEmphasis2.processMono (w);
    expander.processMono (w);

    w *= loopLoss;
    feedbackLeft = w;

    deEmphasis.processMono (w);
    outputHighpass.processHighpassMono (w);
    limiter.processMono (w);
}

void BossDD3::processChainStereo (float* left, float* right, int numSamples)
{
    const double amount = feedback;
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double l = left[i], r = right[i];
        const double dryLeft = l, dryRight = r;

        preEmphasis.processStereo (l, r);
        preEmphasis2.processStereo (l, r);

        // The memory itself is scaled and band-filtered, and kept so.
        feedbackLeft *= amount;
        feedbackRight *= amount;
        inputBand.processStereo (l, r);
        feedbackBand.processStereo (feedbackLeft, feedbackRight);

        if (pingpongOn)
        {
            // The left side takes the mono sum, the right side only its own memory: with l = 0.6
            // and r = 0.2, 0.4 enters on the left and no input on the right.
            l = (l + r) * 0.5 + feedbackLeft;
            r = feedbackRight;
        }
        else
        {
            l += feedbackLeft;
            r += feedbackRight;
        }

        compressor.processStereo (l, r);

        float modLeft, modRight;
        nextModulation (modLeft, modRight);

        const StereoLanes clipped = softClipLanes (StereoLanes { l, r });
        l = clipped[0];
        r = clipped[1];
        dcBlocker.processHighpassStereo (l, r);

        delayLine.processStereo (l, r, feedbackLeft, feedbackRight, modLeft, modRight);
        lineTailStereo (l, r);

        writeOutput (left[i], right[i], l, r, dryLeft, dryRight);
    }
}

void BossDD3::processChainMono (float* samples, int numSamples)
{
    const double amount = feedback;
    restingTail.beginBlock();

    for (int i = 0; i < numSamples; ++i)
    {
        double w = samples[i];
        const double dry = w;

        preEmphasis.processMono (w);
        preEmphasis2.processMono (w);

        // With feedback at 0.5 the loop keeps 0.5 * 0.888 = 0.444 per pass, filters and companding
        // aside.
        feedbackLeft *= amount;
        inputBand.processMono (w);
        feedbackBand.processMono (feedbackLeft);
        w += feedbackLeft;

        compressor.processMono (w);

        const float mod = nextModulation();

        w = softClip (w);
        dcBlocker.processHighpassMono (w);

        delayLine.processMono (w, feedbackLeft, mod);
        lineTailMono (w);

        writeOutput (samples[i], w, dry);
    }
}

} // namespace ze4417
