#pragma once

#include "dsp/framework/ModuleBase.h"

#include <cmath>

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

private:
    double quantise (double x) const noexcept
    {
        return std::round (x * scale) * inverseScale;
    }

    int bitDepth = 8;
    double scale = 8388608.0;
    double inverseScale = 1.0 / 8388608.0;
};

} // namespace ze4417
