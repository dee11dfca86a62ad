#include "dsp/blocks/ModulatingTapeDelayLine.h"

#include "dsp/framework/RampLengths.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace ze4417
{

ModulatingTapeDelayLine::ModulatingTapeDelayLine()
{
    delay.length = delayGlideLengthForRate (sampleRate);
    depth.length = rampLengthForRate (sampleRate);
}

void ModulatingTapeDelayLine::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    smoother.setSampleRate (rate);
    // The delay glide length is replaced at every glide start; this one only
    // stands until then.
    delay.length = delayGlideLengthForRate (rate);
    depth.length = rampLengthForRate (rate);
    buffers.allocate (bufferMs, rate);
}

void ModulatingTapeDelayLine::reset()
{
    buffers.restartWriting();
    smoother.reset();
    buffers.clear();
}

void ModulatingTapeDelayLine::initialise()
{
    delay.target = 0.0f;
    buffers.restartWriting();
    smoother.initialise();
}

void ModulatingTapeDelayLine::update()
{
    buffers.restartWriting();
    startDelayGlide();
    depth.start();
    smoother.setCutoff (smoothingHz);
    smoother.update();
}

void ModulatingTapeDelayLine::setMaxDelay (float ms)
{
    maxDelay = ms;
    bufferMs = ms + maxDepth + bufferMarginMs;
    buffers.allocate (bufferMs, sampleRate);
}

void ModulatingTapeDelayLine::setDelay (float ms) noexcept
{
    // The floor is the sample period taken as a number of milliseconds: tiny,
    // it only keeps the delay from reaching zero.
    delay.target = std::max (std::min (ms, maxDelay), 1.0f / sampleRate);
}

void ModulatingTapeDelayLine::setDepth (float ms) noexcept
{
    depth.target = std::min (ms, maxDepth);
}

void ModulatingTapeDelayLine::startDelayRamp() noexcept
{
    startDelayGlide();
}

void ModulatingTapeDelayLine::startDepthRamp() noexcept
{
    depth.start();
}

void ModulatingTapeDelayLine::jumpToTargets() noexcept
{
    delay.jump();
    depth.jump();
    effectiveDelay = delay.target;
    modScale = modulationAmount * delay.target;
    buffers.restartWriting();
    buffers.clear();
}

void ModulatingTapeDelayLine::startDelayGlide() noexcept
{
    // A delay change takes three times the new delay, like a tape motor settling.
    delay.length = static_cast<int> (std::floor (delay.target * 0.001f * sampleRate * 3.0f));
    delay.start();

    // A zero-length glide has just jumped to the target; keep the scale with it.
    if (delay.length == 0)
        modScale = modulationAmount * delay.current;
}

} // namespace ze4417
