#pragma once

#include "dsp/framework/DspBase.h"

namespace ze4417
{

/** Base of the modulation oscillators: a frequency and a phase increment per
    sample that glides linearly to a new value instead of jumping, so a rate
    change never makes the modulated delay lurch. update() only sets the new
    target; the next step notices it and starts the glide. Allocation-free. */
class OscBaseClass : public DspBase
{
public:
    OscBaseClass() = default;

    /** Also picks the glide length: 1024, 2048, 4096 or 8192 samples. */
    void setSampleRate (float rate) override;
    void initialise() override;
    /** Target increment = frequency / sampleRate (cycles per sample). */
    void update() override;

    virtual void setFrequency (float hz);
    virtual float getFrequency() const;
    /** Ends any glide at once, at the target increment. */
    virtual void snapFrequency();
    /** One step; returns the oscillator's output. */
    virtual float tick() = 0;

    float getTargetIncrement() const noexcept { return targetIncrement; }
    float getCurrentIncrement() const noexcept { return currentIncrement; }
    int getGlideLength() const noexcept { return glideLength; }
    int getGlideCounter() const noexcept { return glideCounter; }

protected:
    /** The glide part of one step: starts a glide when the target has
        changed, then moves the increment one step along it. */
    void advanceIncrement() noexcept
    {
        // != also holds when either value is NaN, so a NaN target is taken up
        // and a NaN left behind is replaced by the next valid target.
        if (targetIncrement != lastTarget)
        {
            lastTarget = targetIncrement;
            glideCounter = 0;
            glideStep = (targetIncrement - currentIncrement) * glideReciprocal;
        }

        // No snap at the end: the increment stays where the additions leave it.
        if (glideCounter < glideLength)
        {
            ++glideCounter;
            currentIncrement += glideStep;
        }
    }

    float frequency = 0.0f;
    float targetIncrement = 0.0f;
    int glideCounter = 0;
    int glideLength = 0;
    float glideStep = 0.0f;
    float currentIncrement = 0.0f;
    float lastTarget = 0.0f;
    float glideReciprocal = 0.0f;
};

} // namespace ze4417
