#pragma once

#include <cassert>

#include "dsp/blocks/DelayBuffers.h"
#include "dsp/blocks/LinearGlide.h"
#include "dsp/framework/DspBase.h"

namespace ze4417
{

/** The plain modulated delay line of the Digital and Analog models: a stereo
    circular buffer read at (lfo * depth + delay) ms behind the write head with
    linear interpolation. Delay and depth glide linearly to new targets.

    Memory: setSampleRate() and setMaxDelay() allocate the buffers and so must
    never run on the audio thread; every other call is allocation-free. The
    line has no buffers until setSampleRate() and must not be processed before. */
class ModulatingDelayLine final : public DspBase
{
public:
    static constexpr float defaultMaxDelay = 2000.0f;
    static constexpr float maxDepth = 100.0f;
    /** Headroom of the buffer over maxDelay + maxDepth for the modulation. */
    static constexpr float bufferMarginMs = 10.0f;

    ModulatingDelayLine();

    /** Picks the glide lengths and reallocates the buffers. Allocates. */
    void setSampleRate (float rate) override;
    void reset() override;
    void initialise() override;
    void update() override;

    /** Sizes the buffers for ms of delay plus maxDepth plus the margin. Allocates. */
    void setMaxDelay (float ms);
    /** Target delay in ms, held at or below maxDelay; takes effect at a ramp or update. */
    void setDelay (float ms) noexcept;
    /** Target depth in ms, held at or below maxDepth. */
    void setDepth (float ms) noexcept;
    void startDelayRamp() noexcept;
    void startDepthRamp() noexcept;
    /** Moves delay and depth to their targets at once and clears the buffers. */
    void jumpToTargets() noexcept;

    void processMono (double& sample, double& secondOut, float lfo) noexcept;
    void processStereo (double& left, double& right, double& secondOutLeft, double& secondOutRight,
        float lfoLeft, float lfoRight) noexcept;

    float getMaxDelay() const noexcept { return maxDelay; }
    float getBufferMs() const noexcept { return bufferMs; }
    float getTargetDelay() const noexcept { return delay.target; }
    float getCurrentDelay() const noexcept { return delay.current; }
    float getTargetDepth() const noexcept { return depth.target; }
    float getCurrentDepth() const noexcept { return depth.current; }
    int getDelayRampLength() const noexcept { return delay.length; }
    int getDepthRampLength() const noexcept { return depth.length; }
    int getBufferLength() const noexcept { return buffers.getLength(); }
    /** The buffers themselves, for an owner that lends them storage. */
    DelayBuffers& getBuffers() noexcept { return buffers; }
    int getWriteIndex() const noexcept { return buffers.getWriteIndex(); }

private:
    // Defined here so that they inline into the per-sample calls.
    void advanceGlides() noexcept
    {
        delay.advance();
        depth.advance();
    }

    float readPosition (float lfo) const noexcept
    {
        return DelayBuffers::positionBehind (buffers.getWriteIndex(), lfo * depth.current + delay.current, sampleRate);
    }

    float maxDelay = defaultMaxDelay;
    float bufferMs = defaultMaxDelay + maxDepth + bufferMarginMs;
    LinearGlide delay;
    LinearGlide depth;
    DelayBuffers buffers;
};

// The per-sample calls are defined here so that they inline into the chains.

inline void ModulatingDelayLine::processMono (double& sample, double& secondOut, float lfo) noexcept
{
    assert (buffers.isAllocated());

    advanceGlides();

    // Written before the read: a delay below one sample leans toward this sample.
    buffers.writeLeft (sample);
    sample = buffers.readLeft (readPosition (lfo));
    secondOut = sample;

    buffers.advanceWriteIndex();
}

inline void ModulatingDelayLine::processStereo (double& left, double& right, double& secondOutLeft, double& secondOutRight,
    float lfoLeft, float lfoRight) noexcept
{
    assert (buffers.isAllocated());

    advanceGlides();

    buffers.writeLeft (left);
    left = buffers.readLeft (readPosition (lfoLeft));
    secondOutLeft = left;

    buffers.writeRight (right);
    right = buffers.readRight (readPosition (lfoRight));
    secondOutRight = right;

    buffers.advanceWriteIndex();
}

} // namespace ze4417
