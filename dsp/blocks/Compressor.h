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
        levelLeft = floorLevel (levelLeft);
        levelRight = floorLevel (levelRight);
        smoother.processStereo (levelLeft, levelRight);
        left /= levelLeft;
        right /= levelRight;
        levelLeft = left;
        levelRight = right;
    }

    void processMono (double& sample) override
    {
        levelLeft = smoother.lowpassLeft (floorLevel (levelLeft));
        sample /= levelLeft;
        levelLeft = sample;
    }

    /** -48 dB: the most gain the compressor gives quiet signals, and no division by zero. */
    static constexpr double minimumLevel = 0.0039809998124837875;

private:
    static double floorLevel (double level) noexcept
    {
        const double a = level < 0.0 ? -level : level;
        return a < minimumLevel ? minimumLevel : a;
    }

    OnePole smoother;
    float capacitance = 4.7e-7f;
    double levelLeft = 1.0;
    double levelRight = 1.0;
};

} // namespace ze4417
