/*
 * Keeps an oscillator's frequency as a per-sample phase increment, together with the state for
 * gliding between increments. A new frequency reaches the target only through update().
 */
#include "dsp/blocks/OscBaseClass.h"

#include "dsp/framework/RampLengths.h"

namespace ze4417
{

void OscBaseClass::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    glideLength = rampLengthForRate (rate);
    glideReciprocal = 1.0f / static_cast<float> (glideLength);
}

void OscBaseClass::initialise()
{
    frequency = 0.0f;
    targetIncrement = 0.0f;
    glideCounter = 0;
    glideStep = 0.0f;
    currentIncrement = 0.0f;
    lastTarget = 0.0f;
}

void OscBaseClass::update()
{
    // Cycles per sample: 480 Hz at 48 kHz gives 0.01.
    targetIncrement = frequency / sampleRate;
}

void OscBaseClass::setFrequency (float hz)
{
    frequency = hz;
}

float OscBaseClass::getFrequency() const
{
    return frequency;
}

void OscBaseClass::snapFrequency()
{
    // Copies targetIncrement, not frequency, so update() must run first for a new frequency to
    // count.
    glideStep = 0.0f;
    glideCounter = glideLength;
    currentIncrement = targetIncrement;
    lastTarget = targetIncrement;
}

} // namespace ze4417
