/*
 * Passes the sample rate and capacitor-derived cutoff to the smoother that sets the expander's
 * gain.
 */
#include "dsp/blocks/Expander.h"

namespace ze4417
{

Expander::Expander()
{
    Expander::reset();
    Expander::initialise();
}

void Expander::setSampleRate (float rate)
{
    ModuleBase::setSampleRate (rate);
    smoother.setSampleRate (rate);
}

void Expander::reset()
{
    smoother.reset();
    // Unlike the Compressor's reset(), this discards an earlier setCapacitor() value.
    capacitance = 4.7e-7f;
}

void Expander::initialise()
{
    smoother.initialise();
}

void Expander::update()
{
    // fc = 1 / (2 pi R C) with R = 10 kOhm.
    smoother.setCutoff (1.0f / (capacitance * 62831.855f));
    smoother.update();
}

} // namespace ze4417
