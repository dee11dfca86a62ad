#pragma once

#include "dsp/framework/ModuleBase.h"

#include <cmath>
#include <cstdint>

namespace ze4417
{

/** A saturating quantiser: tanh soft clipping into (-1, 1), then rounding to
    steps of 1 / 2^(bits - 1), halves away from zero. 24 bits until the first
    update() after initialise(). */
class BitReducer final : public ModuleBase
{
public:
    BitReducer();

    /** Stores the bit depth; takes effect at update(). */
    void setBitDepth (int bits) noexcept { bitDepth = bits; }
    int getBitDepth() const noexcept { return bitDepth; }
    double getScale() const noexcept { return scale; }

    void reset() override {}
    void initialise() override;
    void update() override;

    void processStereo (double& left, double& right) override
    {
        left = std::tanh (left);
        right = std::tanh (right);
        left = quantise (left);
        right = quantise (right);
    }

    void processMono (double& sample) override
    {
        sample = quantise (std::tanh (sample));
    }

    /** std::round without the library call (it is one without SSE4.1): the
        nearest integer, halves away from zero, the sign of zero kept. Below
        2^52 truncation through a 64-bit integer is exact and so is a - t;
        larger values, infinities and NaN are returned as they are, which is
        what std::round gives for them. */
    static double roundHalfAway (double v) noexcept
    {
        const double a = v < 0.0 ? -v : v;
        if (! (a < 4503599627370496.0))
            return v;

        double t = static_cast<double> (static_cast<std::int64_t> (a));
        if (a - t >= 0.5)
            t += 1.0;
        return std::copysign (t, v);
    }

private:
    double quantise (double x) const noexcept
    {
        return roundHalfAway (x * scale) * inverseScale;
    }

    int bitDepth = 8;
    double scale = 8388608.0;
    double inverseScale = 1.0 / 8388608.0;
};

} // namespace ze4417
