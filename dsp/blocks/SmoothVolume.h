#pragma once

#include "dsp/framework/DspBase.h"

#include <cstdint>

namespace ze4417
{

/** A gain that ramps linearly to each new target instead of jumping, so level
    changes never click. After reset() the first ramp jumps straight to its
    target (a model starting up should not fade in from silence). */
class SmoothVolume final : public DspBase
{
public:
    SmoothVolume();

    /** Stores the rate and picks the ramp length: 1024, 2048, 4096 or 8192 samples. */
    void setSampleRate (float rate) override;
    void reset() override;

    void setTarget (float gain) noexcept { targetGain = gain; }

    /** Glides from the current gain to the target over the ramp length. */
    void startRamp() noexcept
    {
        if (jumpOnNextRamp)
        {
            jumpOnNextRamp = false;
            currentGain = targetGain;
        }

        rampCounter = 0;
        gainStep = (targetGain - currentGain) * (1.0 / rampLengthAsDouble);
    }

    void processStereo (double& left, double& right) noexcept
    {
        step();
        left *= currentGain;
        right *= currentGain;
    }

    void processMono (double& sample) noexcept
    {
        step();
        sample *= currentGain;
    }

    double getCurrentGain() const noexcept { return currentGain; }
    double getTargetGain() const noexcept { return targetGain; }
    int getRampLength() const noexcept { return rampLength; }

private:
    void step() noexcept
    {
        if (rampCounter < rampLength)
        {
            ++rampCounter;
            currentGain += gainStep;

            if (rampCounter == rampLength)
                currentGain = targetGain;
        }
    }

    double currentGain = 0.0;
    double targetGain = 0.0;
    double gainStep = 0.0;
    std::int16_t rampCounter = 0;
    bool jumpOnNextRamp = true;
    int rampLength = 2048;
    double rampLengthAsDouble = 2048.0;
};

} // namespace ze4417
