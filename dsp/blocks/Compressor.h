#pragma once

#include "dsp/blocks/OnePole.h"

namespace ze4417
{

/** The 2:1 half of a compander: a feedback detector (the rectified output,
    floored at -48 dB, smoothed by an RC low-pass of 10 kOhm and the timing
    capacitor) divides the input. For steady signals |y|^2 ~ |x|. */
class Compressor final : public ModuleBase
{
public:
    Compressor();

    /** Timing capacitor in farads; takes effect at update(). */
    void setCapacitor (float farads) noexcept { capacitance = farads; }
    float getCapacitor() const noexcept { return capacitance; }
    float getDetectorCutoff() const noexcept { return smoother.getCutoff(); }

    void setSampleRate (float rate) override;
    void reset() override;
    void initialise() override;
    void update() override;

    void processStereo (double& left, double& right) override
    {
        // Both channels as the two lanes of one vector: the same bits.
        level = smoother.lowpassBoth (floorLevel (level));
        StereoLanes x { left, right };
        x /= level;
        level = x;
        left = x[0];
        right = x[1];
    }

    void processMono (double& sample) override
    {
        level[0] = smoother.lowpassLeft (floorLevel (level[0]));
        sample /= level[0];
        level[0] = sample;
    }

    /** -48 dB: the most gain the compressor gives quiet signals, and no division by zero. */
    static constexpr double minimumLevel = 0.0039809998124837875;

private:
    static double floorLevel (double x) noexcept
    {
        const double a = x < 0.0 ? -x : x;
        return a < minimumLevel ? minimumLevel : a;
    }

    static StereoLanes floorLevel (StereoLanes x) noexcept
    {
        return maxLanes (bothLanes (minimumLevel), absoluteLanes (x));
    }

    OnePole smoother;
    float capacitance = 4.7e-7f;
    StereoLanes level { 1.0, 1.0 }; // the detector of each channel, left in lane 0
};

} // namespace ze4417
