/*
 * Handles setup and control for the reversed-chunk delay, while the inline per-sample calls in the
 * header move the audio. The setters only store a capped target; starting a ramp or calling
 * jumpToTargets() is what moves the current value. Each path that restarts the write head also
 * rewinds the read head and the chunk position, so a chunk never carries on from a stale place.
 */
#include "dsp/blocks/ModulatingReverseDelayLine.h"

#include "dsp/framework/RampLengths.h"

#include <algorithm>
#include <cassert>

namespace ze4417
{

ModulatingReverseDelayLine::ModulatingReverseDelayLine()
{
    // Glide lengths valid for the default rate, so that a ramp started before
    // setSampleRate() never divides by zero.
    delay.length = delayGlideLengthForRate (sampleRate);
    depth.length = rampLengthForRate (sampleRate);
}

void ModulatingReverseDelayLine::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    delay.length = delayGlideLengthForRate (rate);
    depth.length = rampLengthForRate (rate);
    buffers.allocate (bufferMs, rate);
    // The old read head may lie beyond the new buffer.
    reverseIndex = 0;
    chunkPosition = 0;
}

void ModulatingReverseDelayLine::reset()
{
    buffers.restartWriting();
    buffers.clear();
    restartChunks();
}

void ModulatingReverseDelayLine::initialise()
{
    delay.target = 0.0f;
    buffers.restartWriting();
    reverseIndex = 0;
    chunkLength = 0;
    chunkPosition = 0;
}

void ModulatingReverseDelayLine::update()
{
    buffers.restartWriting();
    delay.start();
    depth.start();
    restartChunks();
}

void ModulatingReverseDelayLine::setMaxDelay (float ms)
{
    maxDelay = ms;
    // With the default 500 ms this gives 500 + 100 + 10 = 610 ms.
    bufferMs = ms + maxDepth + bufferMarginMs;
    buffers.allocate (bufferMs, sampleRate);
    reverseIndex = 0;
    chunkPosition = 0;
}

void ModulatingReverseDelayLine::setDelay (float ms) noexcept
{
    // The buffer is sized from maxDelay, so a longer request would read past the stored audio.
    delay.target = std::min (ms, maxDelay);
}

void ModulatingReverseDelayLine::setDepth (float ms) noexcept
{
    depth.target = std::min (ms, maxDepth);
}

void ModulatingReverseDelayLine::startDelayRamp() noexcept
{
    delay.start();
}

void ModulatingReverseDelayLine::startDepthRamp() noexcept
{
    depth.start();
}

void ModulatingReverseDelayLine::jumpToTargets() noexcept
{
    delay.jump();
    // Both jumps come before restartChunks(), because computeChunk() measures the chunk from
    // delay.current: 250 ms at 48 kHz gives a chunkLength of 12000.
    depth.jump();
    buffers.restartWriting();
    buffers.clear();
    restartChunks();
}

void ModulatingReverseDelayLine::restartChunks() noexcept
{
    reverseIndex = 0;
    chunkPosition = 0;
    computeChunk();
}

} // namespace ze4417
