#pragma once

#include "dsp/blocks/StereoLanes.h"
#include "dsp/framework/ModuleBase.h"

namespace ze4417
{

/** A static op-amp clipping stage: unity gain up to the threshold T
    (12.369 dB), a 1 dB soft knee (output L - (L - T)^2 / 2 dB), and the output
    held at 4.4 (T + 0.5 dB) above the knee. No memory, no settings. */
class OpampLimiter final : public ModuleBase
{
public:
    OpampLimiter() = default;

    /** Both channels below the threshold, the common case, are rounded in
        one pass (the same rounding per lane as the cast); otherwise each
        takes limit(). */
    void processStereo (double& left, double& right) override
    {
        const StereoLanes x { left, right };
        const auto above = magnitudeLanes (x) > threshold;

        if (above[0] != 0 || above[1] != 0) [[unlikely]]
        {
            left = limit (left);
            right = limit (right);
            return;
        }

        const StereoLanes rounded = roundedToFloatLanes (x);
        left = rounded[0];
        right = rounded[1];
    }

    void processMono (double& sample) override
    {
        sample = limit (sample);
    }

    /** One sample through the limiter, rounded to single precision. Below
        the threshold the gain is exactly 1, so the sample is only rounded. */
    static double limit (double x) noexcept
    {
        const double a = x < 0.0 ? -x : x;
        if (a > threshold)
            return limitAboveThreshold (x, a);
        return static_cast<double> (static_cast<float> (x));
    }

    /** The knee and the ceiling, out of line: most samples never reach them. */
    static double limitAboveThreshold (double x, double a) noexcept;

    static constexpr double thresholdDb = 12.36905353;
    static constexpr double threshold = 4.153867856; // T as a linear value
    static constexpr double kneeTop = 4.660716391;   // T + 1 dB
    static constexpr double ceiling = 4.4;           // T + 0.5 dB
};

} // namespace ze4417
