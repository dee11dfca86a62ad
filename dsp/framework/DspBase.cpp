/*
 * Keeps the sample rate and name, and restarts a block by clearing it before initialising it.
 */
#include "dsp/framework/DspBase.h"

namespace ze4417
{

void DspBase::setSampleRate (float rate)
{
    sampleRate = rate;
}

float DspBase::getSampleRate() const
{
    return sampleRate;
}

const char* DspBase::getName() const
{
    return name != nullptr ? name : "";
}

void DspBase::restart()
{
    reset();
    initialise();
}

} // namespace ze4417
