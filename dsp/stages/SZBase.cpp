#include "dsp/stages/SZBase.h"

#include <algorithm>

namespace ze4417
{

namespace
{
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

    constexpr int maxOrder = 4;

    constexpr int binomial (int n, int k) noexcept
    {
        int result = 1;
        for (int j = 1; j <= k; ++j)
            result = result * (n - k + j) / j;
        return result;
    }

    /** Coefficients of z^-k in (1 - z^-1)^i (1 + z^-1)^(order - i), by
        [order][i][k]: the sum over j of (-1)^j binom(i, j) binom(order - i, k - j).
        Small integers, so the doubles are exact: worked out once at compile
        time rather than for each coefficient of each filter update. */
    struct MixedBinomials
    {
        double values[maxOrder + 1][maxOrder + 1][maxOrder + 1] {};
    };

    constexpr MixedBinomials makeMixedBinomials() noexcept
    {
        MixedBinomials table;
        for (int order = 1; order <= maxOrder; ++order)
            for (int i = 0; i <= order; ++i)
                for (int k = 0; k <= order; ++k)
                {
                    int sum = 0;
                    for (int j = std::max (0, i + k - order); j <= std::min (i, k); ++j)
                        sum += (j % 2 == 0 ? 1 : -1) * binomial (i, j) * binomial (order - i, k - j);
                    table.values[order][i][k] = static_cast<double> (sum);
                }
        return table;
    }

    constexpr MixedBinomials mixedBinomials = makeMixedBinomials();

    /** The z^-k coefficient of the analog polynomial after the substitution,
        multiplied through by (1 + z^-1)^order. */
    double digitalCoefficient (const double* analog, int order, double K, int k) noexcept
    {
        double sum = 0.0;

        for (int i = 0; i <= order; ++i)
            sum += analog[i] * integerPower (K, i) * mixedBinomials.values[order][i][k];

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
