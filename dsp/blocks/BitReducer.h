#pragma once

#include "dsp/blocks/TanhEstimate.h"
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
        const StereoLanes out = quantiseLanes (StereoLanes { left, right });
        left = out[0];
        right = out[1];
    }

    void processMono (double& sample) override
    {
        sample = quantiseLanes (StereoLanes { sample, 0.0 })[0];
    }

    /** The library's tanh, scaled, rounded halves away from zero and scaled
        back: what every sample gets, to the last bit. */
    double quantiseExactly (double x) const noexcept
    {
        return std::round (std::tanh (x) * scale) * inverseScale;
    }

private:
    /** quantiseExactly on both lanes, without the library calls where they
        cannot matter. The estimate of tanh lies within a known tolerance of
        the library's, so where the scaled estimate is farther than that from
        a half step both round to the same step; then the estimate's nearest
        step is the answer. Otherwise (and for NaN) the library decides. */
    StereoLanes quantiseLanes (StereoLanes x) const noexcept
    {
        // Both zeros round to the step +0.0 and the sign comes from `scaled`,
        // so the cheaper magnitude gives the same bits.
        const StereoLanes scaled = tanhEstimate (x) * scaleLanes;
        const StereoLanes magnitude = magnitudeLanes (scaled);
        const StereoLanes step = roundNonNegativeLanes (magnitude);
        const auto clear = (magnitudeLanes (magnitude - step) < clearOfHalfStepLanes) & (x == x);
        StereoLanes out = withSignOf (step, scaled) * inverseScaleLanes;

        if (! (clear[0] && clear[1])) [[unlikely]]
        {
            if (! clear[0])
                out[0] = quantiseExactly (x[0]);
            if (! clear[1])
                out[1] = quantiseExactly (x[1]);
        }
        return out;
    }

    /** The scale and what follows from it. */
    void setScale (double newScale) noexcept;

    int bitDepth = 8;
    double scale = 0.0;
    double inverseScale = 0.0;
    /** How far from a half step a scaled estimate must lie to decide alone;
        not positive (so never) when the steps are too fine for the estimate. */
    double clearOfHalfStep = 0.0;
    /** The three above in both lanes, for the stereo path. */
    StereoLanes scaleLanes {};
    StereoLanes inverseScaleLanes {};
    StereoLanes clearOfHalfStepLanes {};
};

} // namespace ze4417
