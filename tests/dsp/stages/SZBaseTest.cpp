#include "dsp/stages/SZBase1s.h"
#include "dsp/stages/SZBase2s.h"
#include "dsp/stages/SZBase3s.h"
#include "dsp/stages/SZBase4s.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace ze4417
{
namespace
{

//==============================================================================
// The bilinear transform on its own.

struct FirstOrderCase
{
    const char* label;
    float sampleRate;
    double alpha0, alpha1, beta0, beta1;
    double expectedA0, expectedA1, expectedB0, expectedB1;
};

// Worked by hand from H(s) = (beta0 + beta1 s) / (alpha0 + alpha1 s) with
// s = K (1 - z^-1) / (1 + z^-1): A0 = alpha0 + alpha1 K, A1 = alpha0 - alpha1 K,
// B0 = beta0 + beta1 K, B1 = beta0 - beta1 K, then a1 = A1 / A0, b_k = B_k / A0.
const FirstOrderCase firstOrderCases[] = {
    // A pole at s = -K lands on z = 0: the low-pass becomes the two-tap average.
    { "lowPassWithCornerAtK", 44100.0f, 88200.0, 1.0, 88200.0, 0.0, 176400.0, 0.0, 0.5, 0.5 },
    { "highPassWithCornerAtK", 44100.0f, 88200.0, 1.0, 0.0, 1.0, 176400.0, 0.0, 0.5, -0.5 },
    // A constant gain keeps the factor (1 + z^-1) on both sides.
    { "plainGain", 96000.0f, 1.0, 0.0, 3.0, 0.0, 1.0, 1.0, 3.0, 3.0 },
    // fs = 1 makes K = 2: A0 = 3, A1 = -1, B0 = 4, B1 = -4.
    { "differentiatorWithPole", 1.0f, 1.0, 1.0, 0.0, 2.0, 3.0, -1.0 / 3.0, 4.0 / 3.0, -4.0 / 3.0 },
    // The rate enters as the float it is stored in: 44100.7f is 44100.69921875.
    { "fractionalRate", 44100.7f, 0.0, 1.0, 1.0, 0.0, 88201.3984375, -1.0, 1.0 / 88201.3984375, 1.0 / 88201.3984375 },
};

TEST (BilinearTransformTest, FirstOrderMatchesHandDerivedCoefficients)
{
    for (const auto& c : firstOrderCases)
    {
        SCOPED_TRACE (c.label);
        const double denominator[] = { c.alpha0, c.alpha1 };
        const double numerator[] = { c.beta0, c.beta1 };

        const auto result = bilinearTransform<1> (denominator, numerator, c.sampleRate);

        EXPECT_DOUBLE_EQ (result.leadingDenominator, c.expectedA0);
        EXPECT_DOUBLE_EQ (result.a[0], c.expectedA1);
        EXPECT_DOUBLE_EQ (result.b[0], c.expectedB0);
        EXPECT_DOUBLE_EQ (result.b[1], c.expectedB1);
    }
}

using Polynomial = std::vector<double>; // coefficients of z^-k, ascending

Polynomial multiply (const Polynomial& p, const Polynomial& q)
{
    Polynomial product (p.size() + q.size() - 1, 0.0);

    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < q.size(); ++j)
            product[i + j] += p[i] * q[j];

    return product;
}

/** sum of analog[i] K^i (1 - z^-1)^i (1 + z^-1)^(N - i), expanded by repeated
    polynomial multiplication rather than by binomial sums. */
Polynomial expandBilinear (const std::vector<double>& analog, double K)
{
    const size_t order = analog.size() - 1;
    Polynomial sum (order + 1, 0.0);

    for (size_t i = 0; i <= order; ++i)
    {
        Polynomial term { analog[i] };

        for (size_t n = 0; n < i; ++n)
            term = multiply (term, { K, -K });

        for (size_t n = i; n < order; ++n)
            term = multiply (term, { 1.0, 1.0 });

        for (size_t k = 0; k <= order; ++k)
            sum[k] += term[k];
    }

    return sum;
}

template <int N>
void expectMatchesExpansion (const std::vector<double>& denominator, const std::vector<double>& numerator)
{
    SCOPED_TRACE (testing::Message() << "order " << N);

    // fs = 4 makes K = 8: with small integer prototypes every value is an
    // integer well inside double precision, so both routes must agree exactly.
    const auto result = bilinearTransform<N> (denominator.data(), numerator.data(), 4.0f);
    const auto A = expandBilinear (denominator, 8.0);
    const auto B = expandBilinear (numerator, 8.0);

    EXPECT_EQ (result.leadingDenominator, A[0]);

    for (int k = 1; k <= N; ++k)
        EXPECT_EQ (result.a[k - 1], A[k] / A[0]) << "a" << k;

    for (int k = 0; k <= N; ++k)
        EXPECT_EQ (result.b[k], B[k] / A[0]) << "b" << k;
}

TEST (BilinearTransformTest, EveryOrderMatchesTheExpandedSubstitution)
{
    expectMatchesExpansion<1> ({ 3, 2 }, { -5, 7 });
    expectMatchesExpansion<2> ({ 3, 2, 5 }, { -5, 7, 1 });
    expectMatchesExpansion<3> ({ 3, 2, 5, 1 }, { -5, 7, 1, -2 });
    expectMatchesExpansion<4> ({ 3, 2, 5, 1, 2 }, { -5, 7, 1, -2, 3 });
}

//==============================================================================
// The order classes SZBase1s ... SZBase4s.

/** A well-behaved prototype of each order: all poles at s = -1000 (so
    (1 + s/1000)^N below) and an arbitrary numerator. */
template <int N>
struct Prototype
{
    std::array<double, N + 1> denominator {};
    std::array<double, N + 1> numerator {};

    Prototype()
    {
        const double binomials[5][5] = { { 1 }, { 1, 1 }, { 1, 2, 1 }, { 1, 3, 3, 1 }, { 1, 4, 6, 4, 1 } };
        double scale = 1.0;

        for (int i = 0; i <= N; ++i)
        {
            denominator[i] = binomials[N][i] * scale;
            numerator[i] = (i % 2 == 0 ? 0.7 : -0.3) * scale * (i + 1);
            scale /= 1000.0;
        }
    }
};

template <class Section>
class SZSectionTest : public testing::Test
{
protected:
    static constexpr int N = Section::order;

    void design (Section& section, float rate = 44100.0f)
    {
        section.setSampleRate (rate);
        section.setAnalogCoefficients (prototype.denominator.data(), prototype.numerator.data());
    }

    /** The first samples of B(z) / A(z) by power-series division. */
    std::vector<double> expectedImpulseResponse (const Section& section, size_t length) const
    {
        std::vector<double> h (length, 0.0);

        for (size_t n = 0; n < length; ++n)
        {
            double value = n <= N ? section.getB (static_cast<int> (n)) : 0.0;

            for (size_t k = 1; k <= N && k <= n; ++k)
                value -= section.getA (static_cast<int> (k)) * h[n - k];

            h[n] = value;
        }

        return h;
    }

    Prototype<N> prototype;
};

using SectionTypes = testing::Types<SZBase1s, SZBase2s, SZBase3s, SZBase4s>;
TYPED_TEST_SUITE (SZSectionTest, SectionTypes);

TYPED_TEST (SZSectionTest, IsSilentUntilCoefficientsAreSetAndAgainAfterRestart)
{
    TypeParam section;
    EXPECT_EQ (section.getLeadingDenominator(), 1.0);
    EXPECT_STREQ (section.getName(), "ModuleBase");

    for (double x : { 1.0, -0.5, 0.25 })
    {
        double left = x, right = -x;
        section.processStereo (left, right);
        EXPECT_EQ (left, 0.0);
        EXPECT_EQ (right, 0.0);
    }

    this->design (section);
    double probe = 1.0;
    section.processMono (probe);
    EXPECT_NE (probe, 0.0);

    section.restart();
    EXPECT_EQ (section.getLeadingDenominator(), 1.0);

    for (int k = 0; k <= TypeParam::order; ++k)
        EXPECT_EQ (section.getB (k), 0.0);

    probe = 1.0;
    section.processMono (probe);
    EXPECT_EQ (probe, 0.0);
}

TYPED_TEST (SZSectionTest, DesignsAtTheCurrentSampleRate)
{
    TypeParam section;
    this->design (section, 96000.0f);

    const auto expected = bilinearTransform<TypeParam::order> (this->prototype.denominator.data(),
        this->prototype.numerator.data(), 96000.0f);

    EXPECT_EQ (section.getLeadingDenominator(), expected.leadingDenominator);

    for (int k = 1; k <= TypeParam::order; ++k)
        EXPECT_EQ (section.getA (k), expected.a[k - 1]);

    for (int k = 0; k <= TypeParam::order; ++k)
        EXPECT_EQ (section.getB (k), expected.b[k]);
}

// Catches a history that shifts the wrong way or mixes inputs with outputs.
TYPED_TEST (SZSectionTest, ImpulseResponseIsThatOfTheRationalFunction)
{
    TypeParam section;
    this->design (section);
    const auto expected = this->expectedImpulseResponse (section, 64);

    for (size_t n = 0; n < expected.size(); ++n)
    {
        double sample = n == 0 ? 1.0 : 0.0;
        section.processMono (sample);
        EXPECT_NEAR (sample, expected[n], 1e-12) << "n = " << n;
    }
}

TYPED_TEST (SZSectionTest, ChannelsKeepSeparateHistoriesAndMonoUsesTheLeft)
{
    TypeParam stereo, mono;
    this->design (stereo);
    this->design (mono);

    for (int n = 0; n < 32; ++n)
    {
        const double x = n == 0 ? 1.0 : 0.0;
        double left = x, right = 0.0, single = x;
        stereo.processStereo (left, right);
        mono.processMono (single);

        EXPECT_EQ (left, single) << "n = " << n;
        EXPECT_EQ (right, 0.0) << "n = " << n;
    }
}

TYPED_TEST (SZSectionTest, ResetClearsHistoryButKeepsCoefficients)
{
    TypeParam used, fresh;
    this->design (used);
    this->design (fresh);

    for (int n = 0; n < 50; ++n)
    {
        double left = 0.3 * n, right = -0.1 * n;
        used.processStereo (left, right);
    }

    used.reset();

    for (int n = 0; n < 32; ++n)
    {
        double a = n == 0 ? 1.0 : 0.0, b = a;
        double c = a, d = a;
        used.processStereo (a, b);
        fresh.processStereo (c, d);
        EXPECT_EQ (a, c) << "n = " << n;
        EXPECT_EQ (b, d) << "n = " << n;
    }
}

//==============================================================================
// The tiny-value flush, seen through a first-order section that passes its
// input straight through (H(s) = 1, so b0 = 1 and the output is the flushed x).

TEST (SZFlushTest, ZeroesMagnitudesBelowHalfAQuantumOf1e20)
{
    const double one[] = { 1.0, 0.0 };
    SZBase1s section;
    section.setAnalogCoefficients (one, one);

    struct Case
    {
        double input, expected, tolerance;
    };

    // The spacing of doubles next to 1e-20 is 2^-119, about 1.5e-36.
    const double quantum = std::ldexp (1.0, -119);

    const Case cases[] = {
        { 1.0, 1.0, 0.0 },
        { -0.75, -0.75, 0.0 },
        { 1e-30, 1e-30, quantum / 2 },
        { -1e-33, -1e-33, quantum / 2 },
        { 2.0 * quantum, 2.0 * quantum, 0.0 },
        { 0.49 * quantum, 0.0, 0.0 },
        { -0.49 * quantum, 0.0, 0.0 },
        { 1e-300, 0.0, 0.0 },
        { 4.9e-324, 0.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        section.reset();
        double sample = c.input;
        section.processMono (sample);
        EXPECT_NEAR (sample, c.expected, c.tolerance) << "input " << c.input;
    }
}

} // namespace
} // namespace ze4417
