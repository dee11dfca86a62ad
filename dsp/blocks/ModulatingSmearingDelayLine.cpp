#include "dsp/blocks/ModulatingSmearingDelayLine.h"

#include "dsp/framework/RampLengths.h"

#include <algorithm>
#include <cassert>

namespace ze4417
{

ModulatingSmearingDelayLine::ModulatingSmearingDelayLine()
{
    // Glide lengths valid for the default rate, so that a ramp started before
    // setSampleRate() never divides by zero.
    delay.length = delayGlideLengthForRate (sampleRate);
    depth.length = rampLengthForRate (sampleRate);
}

void ModulatingSmearingDelayLine::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    smoother.setSampleRate (rate);
    delay.length = delayGlideLengthForRate (rate);
    depth.length = rampLengthForRate (rate);
    buffers.allocate (bufferMs, rate);
}

void ModulatingSmearingDelayLine::reset()
{
    buffers.restartWriting();
    smoother.reset();
    buffers.clear();
}

void ModulatingSmearingDelayLine::initialise()
{
    delay.target = 0.0f;
    buffers.restartWriting();
    smoother.initialise();
}

void ModulatingSmearingDelayLine::update()
{
    buffers.restartWriting();
    delay.start();
    depth.start();
    smoother.setCutoff (smoothingHz);
    smoother.update();
}

void ModulatingSmearingDelayLine::setMaxDelay (float ms)
{
    maxDelay = ms;
    bufferMs = bufferMsFor (ms);
    buffers.allocate (bufferMs, sampleRate);
}

void ModulatingSmearingDelayLine::setDelay (float ms) noexcept
{
    delay.target = std::min (ms, maxDelay);
}

void ModulatingSmearingDelayLine::setDepth (float ms) noexcept
{
    depth.target = std::min (ms, maxDepth);
}

void ModulatingSmearingDelayLine::startDelayRamp() noexcept
{
    delay.start();
}

void ModulatingSmearingDelayLine::startDepthRamp() noexcept
{
    depth.start();
}

void ModulatingSmearingDelayLine::jumpToTargets() noexcept
{
    delay.jump();
    depth.jump();
    buffers.restartWriting();
    buffers.clear();
}

void ModulatingSmearingDelayLine::processMono (double& sample, double& secondOut, float lfo) noexcept
{
    assert (buffers.isAllocated());

    const float delayMs = advanceAndSmear();

    buffers.writeLeft (sample);
    sample = buffers.readLeft (readPosition (lfo, delayMs));
    secondOut = sample;

    buffers.advanceWriteIndex();
}

void ModulatingSmearingDelayLine::processStereo (double& left, double& right, double& secondOutLeft,
    double& secondOutRight, float lfoLeft, float lfoRight) noexcept
{
    assert (buffers.isAllocated());

    // One draw per stereo pair: both channels smear identically.
    const float delayMs = advanceAndSmear();

    buffers.writeLeft (left);
    left = buffers.readLeft (readPosition (lfoLeft, delayMs));
    secondOutLeft = left;

    buffers.writeRight (right);
    right = buffers.readRight (readPosition (lfoRight, delayMs));
    secondOutRight = right;

    buffers.advanceWriteIndex();
}

} // namespace ze4417
