#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>

namespace ze4417::test
{

/** Steady-state gain of a per-sample process at one frequency, measured with
    a sine: settle for a while, then compare peak output with peak input. */
inline double measureGain (const std::function<double (double)>& process, double frequency,
    double sampleRate, int settleSamples = 20000, int measureSamples = 20000)
{
    constexpr double twoPi = 6.283185307179586;
    const double w = twoPi * frequency / sampleRate;
    double sumInSq = 0.0, sumOutSq = 0.0;

    for (int n = 0; n < settleSamples + measureSamples; ++n)
    {
        const double x = std::sin (w * n);
        const double y = process (x);

        if (n >= settleSamples)
        {
            sumInSq += x * x;
            sumOutSq += y * y;
        }
    }

    return std::sqrt (sumOutSq / sumInSq);
}

inline double toDb (double gain)
{
    return 20.0 * std::log10 (gain);
}

/** Magnitude of b0 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2 at one frequency. */
inline double biquadMagnitude (double b0, double b1, double b2, double a1, double a2,
    double frequency, double sampleRate)
{
    constexpr double twoPi = 6.283185307179586;
    const std::complex<double> z1 = std::polar (1.0, -twoPi * frequency / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    return std::abs ((b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2));
}

/** The bits of a double, so that exactness checks tell -0.0 from +0.0 and
    compare NaNs by their sign and payload. */
inline std::uint64_t bitsOf (double x)
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

} // namespace ze4417::test
