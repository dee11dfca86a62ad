#pragma once

#include <cassert>

#include "dsp/blocks/DelayBuffers.h"
#include "dsp/blocks/LegacyRandom.h"
#include "dsp/blocks/LinearGlide.h"
#include "dsp/blocks/OnePole.h"
#include "dsp/framework/DspBase.h"

namespace ze4417
{

/** The delay line of the Lo-Fi model: the plain modulated line whose read head
    also wanders slowly and randomly between the set delay and 5 % beyond it
    (about 2.5 % on average). The jitter is drawn once per call, smoothed by a
    1 Hz low-pass and shared by both channels, which smears the repeats.

    Memory: setSampleRate() and setMaxDelay() allocate the buffers and so must
    never run on the audio thread; every other call is allocation-free. The
    line has no buffers until setSampleRate() and must not be processed before.

    The jitter generator belongs to the line, starts from seed 1 at
    construction and is not reseeded by reset() or restart(). */
class ModulatingSmearingDelayLine final : public DspBase
{
public:
    static constexpr float defaultMaxDelay = 2000.0f;
    static constexpr float maxDepth = 100.0f;
    static constexpr float bufferMarginMs = 10.0f;
    /** Largest jitter as a fraction of the delay. */
    static constexpr float smearAmount = 0.05f;
    static constexpr float smoothingHz = 1.0f;

    ModulatingSmearingDelayLine();

    /** Picks the glide lengths and reallocates the buffers. Allocates. */
    void setSampleRate (float rate) override;
    void reset() override;
    void initialise() override;
    /** Also starts the 1 Hz jitter smoothing (silent until then). */
    void update() override;

    /** Sizes the buffers for ms of delay plus its largest jitter, maxDepth and
        the margin. Allocates. */
    void setMaxDelay (float ms);
    void setDelay (float ms) noexcept;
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

    /** Runs the glides and returns the delay to read at, jitter included. */
    /** The jitter reads up to smearAmount of the delay beyond it, on top of
        the depth: the buffer holds that too, so a long delay never wraps
        around into the newest audio. */
    static float bufferMsFor (float maxDelayMs) noexcept
    {
        return maxDelayMs * (1.0f + smearAmount) + maxDepth + bufferMarginMs;
    }

    float advanceAndSmear() noexcept
    {
        delay.advance();
        depth.advance();

        const auto r = static_cast<float> (random.next()) / static_cast<float> (LegacyRandom::maxValue);
        const float jitter = delay.current * smearAmount * r;
        const double smoothed = smoother.lowpassLeft (jitter);
        return static_cast<float> (delay.current + smoothed);
    }

    float readPosition (float lfo, float delayMs) const noexcept
    {
        return DelayBuffers::positionBehind (buffers.getWriteIndex(), lfo * depth.current + delayMs, sampleRate);
    }

    OnePole smoother;
    LegacyRandom random;
    float maxDelay = defaultMaxDelay;
    float bufferMs = bufferMsFor (defaultMaxDelay);
    LinearGlide delay;
    LinearGlide depth;
    DelayBuffers buffers;
};

// The per-sample calls are defined here so that they inline into the chains.

inline void ModulatingSmearingDelayLine::processMono (double& sample, double& secondOut, float lfo) noexcept
{
    assert (buffers.isAllocated());

    const float delayMs = advanceAndSmear();

    buffers.writeLeft (sample);
    sample = buffers.readLeft (readPosition (lfo, delayMs));
    secondOut = sample;

    buffers.advanceWriteIndex();
}

inline void ModulatingSmearingDelayLine::processStereo (double& left, double& right, double& secondOutLeft,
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
