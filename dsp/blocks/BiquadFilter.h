#pragma once

#include "dsp/blocks/StereoLanes.h"
#include "dsp/framework/ModuleBase.h"

namespace ze4417
{

/** Second-order section, direct form I, with the RBJ cookbook responses:
    low-pass, high-pass, band-pass (0 dB peak), notch, peaking, low and high
    shelf; any other type passes the signal through. Settings are stored and
    take effect at update(); the filter is silent until then. */
class BiquadFilter final : public ModuleBase
{
public:
    enum FilterType
    {
        lowPass = 0,
        highPass = 1,
        bandPass = 2,
        notch = 3,
        peaking = 4,
        lowShelf = 5,
        highShelf = 6
    };

    BiquadFilter();

    void setType (int newType) noexcept { type = newType; }
    void setFrequency (float hz) noexcept { frequency = hz; }
    void setQ (float newQ) noexcept { q = newQ; }
    /** Gain of the peaking and shelf types in dB, held within [-20, +20]. */
    void setGain (float dB) noexcept;
    void setup (int newType, float hz, float newQ, float dB) noexcept;

    int getType() const noexcept { return type; }
    float getFrequency() const noexcept { return frequency; }
    float getQ() const noexcept { return q; }
    float getGain() const noexcept { return gainDb; }

    void reset() override;
    void initialise() override;
    void update() override;

    /** Both channels as the two lanes of one vector operation, each lane
        with exactly the one-channel operations in their order: the same bits
        at half the instructions. */
    void processStereo (double& left, double& right) override
    {
        const StereoLanes y = tickBoth (StereoLanes { left, right });
        left = y[0];
        right = y[1];
    }

    /** Mono runs on the left channel's state (lane 0). */
    void processMono (double& sample) override
    {
        sample = tickLeft (sample);
    }

    /** Coefficients b0, b1, b2, a1, a2, already divided by a0. */
    struct Coefficients
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    const Coefficients& getCoefficients() const noexcept { return coeffs; }

    /** Highest corner the design uses, as a fraction of the sample rate. */
    static constexpr float maxCornerRatio = 0.49f;

    /** The cookbook formulas for one type, frequency, Q, gain and sample rate;
        corners above maxCornerRatio x rate are held there. */
    static Coefficients designCoefficients (int type, float frequency, float q, float gainDb, float sampleRate);

private:
    /** The coefficients in both lanes (see bothLanes). */
    struct LaneCoefficients
    {
        StereoLanes b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
    };

    void setCoefficients (const Coefficients& newCoeffs) noexcept;

    /** Past outputs and inputs of both channels. */
    struct State
    {
        StereoLanes y1 {}, y2 {}, x1 {}, x2 {};
    };

    StereoLanes tickBoth (StereoLanes x) noexcept
    {
        const LaneCoefficients& c = laneCoeffs;
        const StereoLanes y = c.b0 * x + c.b1 * state.x1 + c.b2 * state.x2 - c.a1 * state.y1 - c.a2 * state.y2;
        state.x2 = state.x1;
        state.x1 = x;
        state.y2 = state.y1;
        state.y1 = y;
        return y;
    }

    double tickLeft (double x) noexcept
    {
        const double y = coeffs.b0 * x + coeffs.b1 * state.x1[0] + coeffs.b2 * state.x2[0] - coeffs.a1 * state.y1[0] - coeffs.a2 * state.y2[0];
        state.x2[0] = state.x1[0];
        state.x1[0] = x;
        state.y2[0] = state.y1[0];
        state.y1[0] = y;
        return y;
    }

    int type = lowPass;
    float frequency = 1000.0f;
    float q = 0.707f;
    float gainDb = 0.0f;
    Coefficients coeffs;
    LaneCoefficients laneCoeffs;
    State state;
};

} // namespace ze4417
