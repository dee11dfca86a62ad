/*
 * Fixes the two corners at construction and passes each lifecycle call to both one-poles, so that
 * their sample rate and state stay in step while the processing methods run them in series.
 */
#include "dsp/stages/EchoplexPreTapeFilter.h"

namespace ze4417
{

EchoplexPreTapeFilter::EchoplexPreTapeFilter()
{
    EchoplexPreTapeFilter::reset();
    EchoplexPreTapeFilter::initialise();
    lowpass.setCutoff (2000.0f);
    highpass.setCutoff (60.0f);
}

void EchoplexPreTapeFilter::setSampleRate (float rate)
{
    lowpass.setSampleRate (rate);
    highpass.setSampleRate (rate);
}

void EchoplexPreTapeFilter::reset()
{
    lowpass.reset();
    highpass.reset();
}

void EchoplexPreTapeFilter::initialise()
{
    lowpass.initialise();
    highpass.initialise();
}

void EchoplexPreTapeFilter::update()
{
    lowpass.update();
    highpass.update();
}

} // namespace ze4417
