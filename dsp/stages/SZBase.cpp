#include "dsp/stages/SZBase.h"

#include <algorithm>

namespace ze4417
{

namespace
{
    double factorial (int n) noexcept
    {
        double result = 1.0;

        for (int i = 2; i <= n; ++i)
            result *= static_cast<double> (i);

        return result;
    }

    /** base^exponent by repeated squaring, so that K^i is formed the same way for
        every order. */
    double integerPower (double base, int exponent) noexcept
    {
        double result = 1.0;

        while (exponent > 0)
        {
            if ((exponent & 1) != 0)
                result *= base;

            base *= base;
            exponent >>= 1;
        }

        return result;
    }

    /** Coefficient of z^-k in (1 - z^-1)^i (1 + z^-1)^(order - i): the sum over j
        of (-1)^j binom(i, j) binom(order - i, k - j), the binomials written as one
        ratio of factorials. All terms are small integers, exact in double. */
    double mixedBinomial (int order, int i, int k) noexcept
    {
        double sum = 0.0;

        for (int j = std::max (0, i + k - order); j <= std::min (i, k); ++j)
        {
            const double term = factorial (i) * factorial (order - i) / (factorial (j) * factorial (i - j) * factorial (k - j) * factorial (order - i - k + j));
            sum += (j % 2 == 0) ? term : -term;
        }

        return sum;
    }

    /** The z^-k coefficient of the analog polynomial after the substitution,
        multiplied through by (1 + z^-1)^order. */
    double digitalCoefficient (const double* analog, int order, double K, int k) noexcept
    {
        double sum = 0.0;

        for (int i = 0; i <= order; ++i)
            sum += analog[i] * integerPower (K, i) * mixedBinomial (order, i, k);

        return sum;
    }
} // namespace

template <int N>
SZCoefficients<N> bilinearTransform (const double* denominator, const double* numerator, float sampleRate) noexcept
{
    static_assert (N >= 1 && N <= 4, "the stages go up to fourth order");

    const double K = 2.0 * static_cast<double> (sampleRate);

    SZCoefficients<N> result;
    result.leadingDenominator = digitalCoefficient (denominator, N, K, 0);

    for (int k = 1; k <= N; ++k)
        result.a[k - 1] = digitalCoefficient (denominator, N, K, k) / result.leadingDenominator;

    for (int k = 0; k <= N; ++k)
        result.b[k] = digitalCoefficient (numerator, N, K, k) / result.leadingDenominator;

    return result;
}

template SZCoefficients<1> bilinearTransform<1> (const double*, const double*, float) noexcept;
template SZCoefficients<2> bilinearTransform<2> (const double*, const double*, float) noexcept;
template SZCoefficients<3> bilinearTransform<3> (const double*, const double*, float) noexcept;
template SZCoefficients<4> bilinearTransform<4> (const double*, const double*, float) noexcept;

} // namespace ze4417
