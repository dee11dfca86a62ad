/*
 * Derives the ramp length from the sample rate and puts the gain back to its start.
 */
#include "dsp/blocks/SmoothVolume.h"

#include "dsp/framework/RampLengths.h"

namespace ze4417
{

SmoothVolume::SmoothVolume()
{
    SmoothVolume::reset();
}

void SmoothVolume::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    rampLength = rampLengthForRate (rate);
    rampLengthAsDouble = static_cast<double> (rampLength);
}

void SmoothVolume::reset()
{
    // The target is kept, so the next startRamp() jumps straight to it.
    jumpOnNextRamp = true;
    rampCounter = 0;
    currentGain = 0.0;
    gainStep = 0.0;
}

} // namespace ze4417
