#pragma once

#include "dsp/blocks/StereoLanes.h"
#include "dsp/framework/ModuleBase.h"

namespace ze4417
{

/** One-pole low-pass, y[n] = (1 - p) x[n] + p y[n-1] with p = exp(-2 pi fc / fs),
    and its complementary high-pass x - y. Stereo keeps one state per side.
    Silent until the first update(). Not final: some named stages are one. */
class OnePole : public ModuleBase
{
public:
    OnePole();

    /** Stores the cutoff in Hz; takes effect at update(). */
    void setCutoff (float hz) noexcept { cutoff = hz; }
    float getCutoff() const noexcept { return cutoff; }

    void reset() override;
    void initialise() override;
    void update() override;

    void processStereo (double& left, double& right) override
    {
        const StereoLanes y = lowpassBoth (StereoLanes { left, right });
        left = y[0];
        right = y[1];
    }

    void processMono (double& sample) override
    {
        sample = lowpassLeft (sample);
    }

    /** Complementary high-pass: the low-pass updates its state, the sample becomes x - y. */
    void processHighpassStereo (double& left, double& right) noexcept
    {
        StereoLanes x { left, right };
        x -= lowpassBoth (x);
        left = x[0];
        right = x[1];
    }

    void processHighpassMono (double& sample) noexcept
    {
        sample -= lowpassLeft (sample);
    }

    /** Runs the low-pass on one channel's state; the tape and smearing lines
        smooth their modulation with the left state only. */
    double lowpassLeft (double x) noexcept
    {
        state[0] = b0[0] * x - a1[0] * state[0];
        return state[0];
    }

    double lowpassRight (double x) noexcept
    {
        state[1] = b0[1] * x - a1[1] * state[1];
        return state[1];
    }

    /** Both channels' low-pass at once, the same operations in each lane. */
    StereoLanes lowpassBoth (StereoLanes x) noexcept
    {
        state = b0 * x - a1 * state;
        return state;
    }

    double getB0() const noexcept { return b0[0]; }
    double getA1() const noexcept { return a1[0]; }

protected:
    float cutoff = 0.0f; // every owner sets it before the first update
    // The coefficients in both lanes (see bothLanes).
    StereoLanes b0 {};
    StereoLanes a1 {};
    StereoLanes state {}; // left in lane 0, right in lane 1
};

} // namespace ze4417
