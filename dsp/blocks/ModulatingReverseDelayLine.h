#pragma once

#include <cassert>

#include "dsp/blocks/DelayBuffers.h"
#include "dsp/blocks/LinearGlide.h"
#include "dsp/framework/DspBase.h"

#include <algorithm>

namespace ze4417
{

/** The delay line of the Reverse model. The main output plays the input back
    in reversed chunks: each chunk lasts chunkLength + 1 samples (chunkLength =
    the delay in samples), starts at the newest sample and runs backwards under
    a parabolic window that is 0 at both ends, so the cuts do not click. The
    second output carries the plain forward delay. The modulation moves only
    the backwards read head.

    Memory: setSampleRate() and setMaxDelay() allocate the buffers and so must
    never run on the audio thread; every other call is allocation-free. The
    line has no buffers until setSampleRate() and must not be processed before. */
class ModulatingReverseDelayLine final : public DspBase
{
public:
    static constexpr float defaultMaxDelay = 500.0f;
    static constexpr float maxDepth = 100.0f;
    static constexpr float bufferMarginMs = 10.0f;

    ModulatingReverseDelayLine();

    /** Picks the glide lengths and reallocates the buffers. Allocates. */
    void setSampleRate (float rate) override;
    void reset() override;
    void initialise() override;
    void update() override;

    /** Sizes the buffers for ms of delay plus maxDepth plus the margin. Allocates. */
    void setMaxDelay (float ms);
    void setDelay (float ms) noexcept;
    void setDepth (float ms) noexcept;
    void startDelayRamp() noexcept;
    void startDepthRamp() noexcept;
    /** Moves delay and depth to their targets at once, clears the buffers and
        starts a new chunk. */
    void jumpToTargets() noexcept;

    /** sample becomes the reversed signal, secondOut the forward-delayed one. */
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
    int getChunkLength() const noexcept { return chunkLength; }
    int getChunkPosition() const noexcept { return chunkPosition; }
    int getReverseIndex() const noexcept { return reverseIndex; }
    /** The window gain of the last processed sample. */
    float getWindow() const noexcept { return window; }

private:
    void restartChunks() noexcept;

    // Defined here so that they inline into the per-sample calls.

    void computeChunk() noexcept
    {
        chunkLength = static_cast<int> (delay.current * 0.001f * sampleRate);
        // The tiny offset keeps a zero-length chunk from dividing by zero.
        chunkStep = std::min (1.0f, 1.0f / (static_cast<float> (chunkLength) + 1e-20f));
    }

    /** Runs the glides and sets the window of this sample. */
    void advanceGlidesAndWindow() noexcept
    {
        // The chunk follows the delay at every glide step.
        if (delay.advance())
            computeChunk();

        depth.advance();

        const float x = static_cast<float> (chunkPosition) * chunkStep - 0.5f;
        window = 1.0f - 4.0f * x * x;
    }

    void advanceChunk() noexcept
    {
        if (chunkPosition < chunkLength)
        {
            if (--reverseIndex < 0)
                reverseIndex += buffers.getLength();

            ++chunkPosition;
        }
        else
        {
            // The next chunk starts at the newest sample and runs backwards.
            chunkPosition = 0;
            reverseIndex = buffers.getWriteIndex();
        }
    }

    float backwardPosition (float lfo) const noexcept
    {
        return DelayBuffers::positionBehind (reverseIndex, lfo * depth.current, sampleRate);
    }

    float forwardPosition() const noexcept
    {
        return DelayBuffers::positionBehind (buffers.getWriteIndex(), delay.current, sampleRate);
    }

    float maxDelay = defaultMaxDelay;
    float bufferMs = defaultMaxDelay + maxDepth + bufferMarginMs;
    LinearGlide delay;
    LinearGlide depth;
    int chunkLength = 0;
    int chunkPosition = 0;
    DelayBuffers buffers;
    int reverseIndex = 0;
    float window = 0.0f;
    float chunkStep = 1.0f;
};

// The per-sample calls are defined here so that they inline into the chains.

inline void ModulatingReverseDelayLine::processMono (double& sample, double& secondOut, float lfo) noexcept
{
    assert (buffers.isAllocated());

    advanceGlidesAndWindow();

    buffers.writeLeft (sample);
    sample = buffers.readLeft (backwardPosition (lfo)) * static_cast<double> (window);
    secondOut = buffers.readLeft (forwardPosition());

    advanceChunk();
    buffers.advanceWriteIndex();
}

inline void ModulatingReverseDelayLine::processStereo (double& left, double& right, double& secondOutLeft,
    double& secondOutRight, float lfoLeft, float lfoRight) noexcept
{
    assert (buffers.isAllocated());

    advanceGlidesAndWindow();

    buffers.writeLeft (left);
    buffers.writeRight (right);

    const auto gain = static_cast<double> (window);
    left = buffers.readLeft (backwardPosition (lfoLeft)) * gain;
    right = buffers.readRight (backwardPosition (lfoRight)) * gain;

    // No modulation on the forward path: one position serves both channels.
    const float forward = forwardPosition();
    secondOutLeft = buffers.readLeft (forward);
    secondOutRight = buffers.readRight (forward);

    advanceChunk();
    buffers.advanceWriteIndex();
}

} // namespace ze4417
