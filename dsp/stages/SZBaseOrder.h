#pragma once

#include "dsp/blocks/StereoLanes.h"
#include "dsp/stages/SZBase.h"

namespace ze4417
{

/** The machinery shared by SZBase1s ... SZBase4s: an order-N direct form I
    section whose coefficients come from an analog prototype through
    bilinearTransform(). Silent (all coefficients 0) until the first
    setAnalogCoefficients().

    Everything but update() is final: a named stage only supplies its arrays. */
template <int N>
class SZBaseOrder : public SZBase
{
public:
    static_assert (N >= 1 && N <= 4, "the stages go up to fourth order");

    static constexpr int order = N;

    SZBaseOrder()
    {
        SZBaseOrder::reset();
        SZBaseOrder::initialise();
    }

    /** Clears both channels' histories; the coefficients stay. */
    void reset() final
    {
        history = {};
    }

    /** A0 = 1 and all a and b = 0, so the section is silent until its
        coefficients are set again. */
    void initialise() final
    {
        setCoefficients ({});
    }

    void setAnalogCoefficients (const double* denominator, const double* numerator) final
    {
        setCoefficients (bilinearTransform<N> (denominator, numerator, sampleRate));
    }

    /** Both channels as the two lanes of one vector operation: each lane
        runs exactly the operations of the one-channel form, in its order, so
        the results are the same to the last bit at half the instructions. */
    void processStereo (double& leftSample, double& rightSample) final
    {
        const StereoLanes y = tickBoth (StereoLanes { leftSample, rightSample });
        leftSample = y[0];
        rightSample = y[1];
    }

    /** Mono runs on the left channel's history (lane 0). */
    void processMono (double& sample) final
    {
        sample = tickLeft (sample);
    }

    double getLeadingDenominator() const noexcept { return coefficients.leadingDenominator; }

    /** a_k for k = 1 ... N (a0 is 1 by normalisation). */
    double getA (int k) const noexcept { return coefficients.a[static_cast<std::size_t> (k - 1)]; }

    /** b_k for k = 0 ... N. */
    double getB (int k) const noexcept { return coefficients.b[static_cast<std::size_t> (k)]; }

private:
    /** Past inputs and outputs of both channels, newest first. */
    struct History
    {
        std::array<StereoLanes, N> x {};
        std::array<StereoLanes, N> y {};
    };

    /** Subtracting and re-adding 1e-20 rounds every magnitude below about
        7.5e-37 to exactly 0 and quantises tiny values to steps of about
        1.5e-36, so the recursion never runs into denormal arithmetic. It does
        not silence every tail: a slow pole holds a few hundred steps or more
        (up to about 1e-30) for good, far below anything audible. */
    template <typename Value>
    static Value flushTiny (Value y) noexcept
    {
        return (y - 1e-20) + 1e-20;
    }

    /** The coefficients in both lanes (see bothLanes). */
    struct LaneCoefficients
    {
        std::array<StereoLanes, N> a {};
        std::array<StereoLanes, N + 1> b {};
    };

    void setCoefficients (const SZCoefficients<N>& newCoefficients) noexcept
    {
        coefficients = newCoefficients;

        for (std::size_t k = 0; k < N; ++k)
            laneCoefficients.a[k] = bothLanes (coefficients.a[k]);

        for (std::size_t k = 0; k <= N; ++k)
            laneCoefficients.b[k] = bothLanes (coefficients.b[k]);
    }

    StereoLanes tickBoth (StereoLanes x) noexcept
    {
        const LaneCoefficients& c = laneCoefficients;
        StereoLanes y = c.b[0] * x;

        for (std::size_t k = 0; k < N; ++k)
            y += c.b[k + 1] * history.x[k];

        for (std::size_t k = 0; k < N; ++k)
            y -= c.a[k] * history.y[k];

        y = flushTiny (y);

        for (std::size_t k = N - 1; k > 0; --k)
        {
            history.x[k] = history.x[k - 1];
            history.y[k] = history.y[k - 1];
        }

        history.x[0] = x;
        history.y[0] = y;
        return y;
    }

    double tickLeft (double x) noexcept
    {
        double y = coefficients.b[0] * x;

        for (std::size_t k = 0; k < N; ++k)
            y += coefficients.b[k + 1] * history.x[k][0];

        for (std::size_t k = 0; k < N; ++k)
            y -= coefficients.a[k] * history.y[k][0];

        y = flushTiny (y);

        for (std::size_t k = N - 1; k > 0; --k)
        {
            history.x[k][0] = history.x[k - 1][0];
            history.y[k][0] = history.y[k - 1][0];
        }

        history.x[0][0] = x;
        history.y[0][0] = y;
        return y;
    }

    SZCoefficients<N> coefficients;
    LaneCoefficients laneCoefficients;
    History history;
};

} // namespace ze4417
