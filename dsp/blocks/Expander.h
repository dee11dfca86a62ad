#pragma once

#include "dsp/blocks/OnePole.h"

namespace ze4417
{

/** The 1:2 half of a compander: a feed-forward detector (the rectified input,
    capped at +48 dB, smoothed by an RC low-pass of 10 kOhm and the timing
    capacitor) multiplies the input. With equal capacitors it undoes the
    Compressor. */
class Expander final : public ModuleBase
{
public:
    Expander();

    /** Timing capacitor in farads; takes effect at update(). */
    void setCapacitor (float farads) noexcept { capacitance = farads; }
    float getCapacitor() const noexcept { return capacitance; }
    float getDetectorCutoff() const noexcept { return smoother.getCutoff(); }

    void setSampleRate (float rate) override;
    /** Clears the detector and restores the default capacitor (effective at update()). */
    void reset() override;
    void initialise() override;
    void update() override;

    void processStereo (double& left, double& right) override
    {
        // Both channels as the two lanes of one vector: the same bits.
        StereoLanes x { left, right };
        x *= smoother.lowpassBoth (capLevel (x));
        left = x[0];
        right = x[1];
    }

    void processMono (double& sample) override
    {
        sample *= smoother.lowpassLeft (capLevel (sample));
    }

    /** +48 dB: bounds the expander's gain. */
    static constexpr double maximumLevel = 251.1931610107422;

private:
    static double capLevel (double x) noexcept
    {
        const double a = x < 0.0 ? -x : x;
        return a > maximumLevel ? maximumLevel : a;
    }

    static StereoLanes capLevel (StereoLanes x) noexcept
    {
        return minLanes (bothLanes (maximumLevel), absoluteLanes (x));
    }

    OnePole smoother;
    float capacitance = 4.7e-7f;
};

} // namespace ze4417
