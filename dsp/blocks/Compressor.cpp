/*
 * Feeds the sample rate and timing capacitor to the detector's smoother.
 */
#include "dsp/blocks/Compressor.h"

namespace ze4417
{

Compressor::Compressor()
{
    capacitance = 4.7e-7f;
    Compressor::reset();
    Compressor::initialise();
}

void Compressor::setSampleRate (float rate)
{
    ModuleBase::setSampleRate (rate);
    smoother.setSampleRate (rate);
}

void Compressor::reset()
{
    smoother.reset();
    // Detection uses the previous output, so the first sample needs a starting level.
    level = StereoLanes { 1.0, 1.0 };
}

void Compressor::initialise()
{
    smoother.initialise();
}

void Compressor::update()
{
    // fc = 1 / (2 pi R C) with R = 10 kOhm.
    smoother.setCutoff (1.0f / (capacitance * 62831.855f));
    // The default 4.7e-7 F gives about 33.9 Hz.
    smoother.update();
}

} // namespace ze4417
