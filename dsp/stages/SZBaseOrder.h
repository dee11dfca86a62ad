#pragma once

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
        left = {};
        right = {};
    }

    /** A0 = 1 and all a and b = 0, so the section is silent until its
        coefficients are set again. */
    void initialise() final
    {
        coefficients = {};
    }

    void setAnalogCoefficients (const double* denominator, const double* numerator) final
    {
        coefficients = bilinearTransform<N> (denominator, numerator, sampleRate);
    }

    void processStereo (double& leftSample, double& rightSample) final
    {
        leftSample = tick (leftSample, left);
        rightSample = tick (rightSample, right);
    }

    /** Mono runs on the left channel's history. */
    void processMono (double& sample) final
    {
        sample = tick (sample, left);
    }

    double getLeadingDenominator() const noexcept { return coefficients.leadingDenominator; }

    /** a_k for k = 1 ... N (a0 is 1 by normalisation). */
    double getA (int k) const noexcept { return coefficients.a[static_cast<std::size_t> (k - 1)]; }

    /** b_k for k = 0 ... N. */
    double getB (int k) const noexcept { return coefficients.b[static_cast<std::size_t> (k)]; }

private:
    /** Past inputs and outputs of one channel, newest first. */
    struct History
    {
        std::array<double, N> x{};
        std::array<double, N> y{};
    };

    /** Subtracting and re-adding 1e-20 rounds every magnitude below about
        7.5e-37 to exactly 0 and quantises tiny values to steps of about
        1.5e-36, so the recursion never runs into denormal arithmetic. It does
        not silence every tail: a slow pole holds a few hundred steps or more
        (up to about 1e-30) for good, far below anything audible. */
    static double flushTiny (double y) noexcept
    {
        return (y - 1e-20) + 1e-20;
    }

    double tick (double x, History& history) const noexcept
    {
        double y = coefficients.b[0] * x;

        for (std::size_t k = 0; k < N; ++k)
            y += coefficients.b[k + 1] * history.x[k];

        for (std::size_t k = 0; k < N; ++k)
            y -= coefficients.a[k] * history.y[k];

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

    SZCoefficients<N> coefficients;
    History left;
    History right;
};

} // namespace ze4417
