/*
 * Handles setup and control for the randomly wandering delay line; the header's per-sample calls
 * draw the jitter and read the buffers. Delay and depth are stored as targets and reached by ramps
 * or a jump, while the smoother turns the raw random draws into slow drift.
 */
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
    // This zeroes the smoother's coefficients, so the jitter is 0 and the line reads at the plain
    // delay until update().
    smoother.initialise();
}

void ModulatingSmearingDelayLine::update()
{
    buffers.restartWriting();
    delay.start();
    depth.start();
    // The cutoff must be set first, since smoother.update() derives the coefficients from it.
    smoother.setCutoff (smoothingHz);
    smoother.update();
}

void ModulatingSmearingDelayLine::setMaxDelay (float ms)
{
    maxDelay = ms;
    // For 2000 ms this is 2000 * 1.05 + 100 + 10 = 2210 ms.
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
    // The smoother keeps its state, so the jitter drifts to the new delay's scale instead of
    // jumping with it.
    delay.jump();
    depth.jump();
    buffers.restartWriting();
    buffers.clear();
}

} // namespace ze4417
