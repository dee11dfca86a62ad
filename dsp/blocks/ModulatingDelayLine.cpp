/*
 * Manages the setup and glides of a modulated stereo delay line. Setters store clamped targets,
 * and the current values move only once a ramp, update() or jumpToTargets() acts on them. Rate and
 * maximum delay both determine the buffer size, so changing either reallocates and silences the
 * line.
 */
#include "dsp/blocks/ModulatingDelayLine.h"

#include "dsp/framework/RampLengths.h"

#include <algorithm>
#include <cassert>

namespace ze4417
{

ModulatingDelayLine::ModulatingDelayLine()
{
    // Glide lengths valid for the default rate, so that a ramp started before
    // setSampleRate() never divides by zero.
    delay.length = delayGlideLengthForRate (sampleRate);
    depth.length = rampLengthForRate (sampleRate);
}

void ModulatingDelayLine::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    delay.length = delayGlideLengthForRate (rate);
    depth.length = rampLengthForRate (rate);
    buffers.allocate (bufferMs, rate);
}

void ModulatingDelayLine::reset()
{
    buffers.restartWriting();
    buffers.clear();
}

void ModulatingDelayLine::initialise()
{
    delay.target = 0.0f;
    // The head restarts without a clear, so audio already written can still be read.
    buffers.restartWriting();
}

void ModulatingDelayLine::update()
{
    buffers.restartWriting();
    delay.start();
    depth.start();
}

void ModulatingDelayLine::setMaxDelay (float ms)
{
    maxDelay = ms;
    // The default is 2000 + 100 + 10 = 2110 ms.
    bufferMs = ms + maxDepth + bufferMarginMs;
    buffers.allocate (bufferMs, sampleRate);
}

void ModulatingDelayLine::setDelay (float ms) noexcept
{
    delay.target = std::min (ms, maxDelay);
}

void ModulatingDelayLine::setDepth (float ms) noexcept
{
    depth.target = std::min (ms, maxDepth);
}

void ModulatingDelayLine::startDelayRamp() noexcept
{
    // Called mid-glide, this starts again from the current value over the full length.
    delay.start();
}

void ModulatingDelayLine::startDepthRamp() noexcept
{
    depth.start();
}

void ModulatingDelayLine::jumpToTargets() noexcept
{
    delay.jump();
    depth.jump();
    buffers.restartWriting();
    buffers.clear();
}

} // namespace ze4417
