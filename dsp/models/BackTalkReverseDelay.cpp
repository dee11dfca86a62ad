/*
 * Filters the input, mixes in the feedback memory, runs the reverse line and filters its output,
 * sample by sample. The line refills the memory through the references it is given. The next
 * sample reads it back, so the mixing has to come before the line.
 */
#include "dsp/models/BackTalkReverseDelay.h"

namespace ze4417
{

BackTalkReverseDelay::BackTalkReverseDelay()
{
    name = "BackTalkReverseDelay";
    // Called here and not from a base constructor, where virtual calls would not yet reach this
    // class.
    setDefaultsAndRestart();
}

void BackTalkReverseDelay::configureBlocks()
{
    dcBlocker.setCutoff (5.0f);
}

void BackTalkReverseDelay::processChainStereo (float* left, float* right, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        double l = left[i], r = right[i];
        const double dryLeft = l, dryRight = r;

        inputFilter.processStereo (l, r);
        mixScaledFeedback (l, r);
        dcBlocker.processHighpassStereo (l, r);

        float modLeft, modRight;
        nextModulation (modLeft, modRight);

        // The forward copies feed back; in ping-pong each side feeds the other.
        double& forwardLeft = pingpongOn ? feedbackRight : feedbackLeft;
        double& forwardRight = pingpongOn ? feedbackLeft : feedbackRight;
        delayLine.processStereo (l, r, forwardLeft, forwardRight, modLeft, modRight);

        // Applied after the line has filled the memory, so this loss lowers what is heard without
        // shortening the train of repeats.
        l *= outputLoss;
        r *= outputLoss;
        outputFilter.processStereo (l, r);
        writeOutput (left[i], right[i], l, r, dryLeft, dryRight);
    }
}

void BackTalkReverseDelay::processChainMono (float* samples, int numSamples)
{
    const double amount = feedback;

    for (int i = 0; i < numSamples; ++i)
    {
        double w = samples[i];
        const double dry = w;

        inputFilter.processMono (w);
        w += amount * feedbackLeft;
        dcBlocker.processHighpassMono (w);

        delayLine.processMono (w, feedbackLeft, nextModulation());

        w *= outputLoss;
        outputFilter.processMono (w);
        writeOutput (samples[i], w, dry);
    }
}

} // namespace ze4417
