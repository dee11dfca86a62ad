#pragma once

#include <cassert>

#include "dsp/blocks/DelayBuffers.h"
#include "dsp/blocks/LinearGlide.h"
#include "dsp/blocks/OnePole.h"
#include "dsp/framework/DspBase.h"

namespace ze4417
{

/** The delay line of the Tape model: the plain modulated line plus an external
    "tape" wobble, shared by both channels, that moves the delay by 2 % of the
    delay per unit of modulation after a 1 Hz low-pass. A delay change glides
    over three times the new delay time, like a motor changing speed.

    A target below a third of a sample period gives a glide length of 0; the
    delay then moves to its target at once when the glide is started.

    Memory: setSampleRate() and setMaxDelay() allocate the buffers and so must
    never run on the audio thread; every other call is allocation-free. The
    line has no buffers until setSampleRate() and must not be processed before. */
class ModulatingTapeDelayLine final : public DspBase
{
public:
    static constexpr float defaultMaxDelay = 2000.0f;
    static constexpr float maxDepth = 100.0f;
    static constexpr float bufferMarginMs = 10.0f;
    /** Delay change per unit of tape modulation, as a fraction of the delay. */
    static constexpr float modulationAmount = 0.02f;
    static constexpr float smoothingHz = 1.0f;

    ModulatingTapeDelayLine();

    /** Picks the glide lengths and reallocates the buffers. Allocates. */
    void setSampleRate (float rate) override;
    void reset() override;
    void initialise() override;
    /** Also starts the 1 Hz modulation smoothing (silent until then). */
    void update() override;

    /** Sizes the buffers for ms of delay plus maxDepth plus the margin. Allocates. */
    void setMaxDelay (float ms);
    /** Target delay in ms, held within [1 / sampleRate, maxDelay]. */
    void setDelay (float ms) noexcept;
    void setDepth (float ms) noexcept;
    /** Glides over three times the target delay. */
    void startDelayRamp() noexcept;
    void startDepthRamp() noexcept;
    /** Moves delay and depth to their targets at once and clears the buffers. */
    void jumpToTargets() noexcept;

    void processMono (double& sample, double& secondOut, float lfo, float tapeModulation) noexcept;
    void processStereo (double& left, double& right, double& secondOutLeft, double& secondOutRight,
        float lfoLeft, float lfoRight, float tapeModulation) noexcept;

    float getMaxDelay() const noexcept { return maxDelay; }
    float getBufferMs() const noexcept { return bufferMs; }
    float getTargetDelay() const noexcept { return delay.target; }
    float getCurrentDelay() const noexcept { return delay.current; }
    /** The delay actually read: current delay plus the smoothed tape modulation. */
    float getEffectiveDelay() const noexcept { return effectiveDelay; }
    float getModScale() const noexcept { return modScale; }
    float getTargetDepth() const noexcept { return depth.target; }
    float getCurrentDepth() const noexcept { return depth.current; }
    int getDelayRampLength() const noexcept { return delay.length; }
    int getDepthRampLength() const noexcept { return depth.length; }
    int getBufferLength() const noexcept { return buffers.getLength(); }
    /** The buffers themselves, for an owner that lends them storage. */
    DelayBuffers& getBuffers() noexcept { return buffers; }
    int getWriteIndex() const noexcept { return buffers.getWriteIndex(); }

private:
    void startDelayGlide() noexcept;

    // Defined here so that they inline into the per-sample calls.

    /** Runs the glides and the tape modulation; sets effectiveDelay. */
    void advance (float tapeModulation) noexcept
    {
        // The scale follows each glide step, taken before the landing on the target.
        if (delay.addStep())
        {
            modScale = modulationAmount * delay.current;
            delay.landIfDone();
        }

        depth.advance();

        const float modulation = tapeModulation * modScale;
        const double smoothed = smoother.lowpassLeft (modulation);
        effectiveDelay = static_cast<float> (smoothed + delay.current);
    }

    float readPosition (float lfo) const noexcept
    {
        return DelayBuffers::positionBehind (buffers.getWriteIndex(), lfo * depth.current + effectiveDelay, sampleRate);
    }

    OnePole smoother;
    float maxDelay = defaultMaxDelay;
    float bufferMs = defaultMaxDelay + maxDepth + bufferMarginMs;
    float effectiveDelay = 0.0f;
    LinearGlide delay;
    LinearGlide depth;
    float modScale = 0.0f;
    DelayBuffers buffers;
};

// The per-sample calls are defined here so that they inline into the chains.

inline void ModulatingTapeDelayLine::processMono (double& sample, double& secondOut, float lfo, float tapeModulation) noexcept
{
    assert (buffers.isAllocated());

    advance (tapeModulation);

    buffers.writeLeft (sample);
    sample = buffers.readLeft (readPosition (lfo));
    secondOut = sample;

    buffers.advanceWriteIndex();
}

inline void ModulatingTapeDelayLine::processStereo (double& left, double& right, double& secondOutLeft, double& secondOutRight,
    float lfoLeft, float lfoRight, float tapeModulation) noexcept
{
    assert (buffers.isAllocated());

    // One tape for both channels: the modulation is smoothed once per pair.
    advance (tapeModulation);

    buffers.writeLeft (left);
    left = buffers.readLeft (readPosition (lfoLeft));
    secondOutLeft = left;

    buffers.writeRight (right);
    right = buffers.readRight (readPosition (lfoRight));
    secondOutRight = right;

    buffers.advanceWriteIndex();
}

} // namespace ze4417
