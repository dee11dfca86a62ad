#include "dsp/stages/BackTalkInput.h"
#include "dsp/stages/BackTalkOutput.h"
#include "dsp/stages/BossDD3BeforeCompressor.h"
#include "dsp/stages/BossDD3DeEmphasisFilter.h"
#include "dsp/stages/BossDD3PreEmphasisFilter.h"
#include "dsp/stages/DBDAntiAlias1.h"
#include "dsp/stages/DBDAntiAlias2.h"
#include "dsp/stages/DBDeEmphasisFilter.h"
#include "dsp/stages/DBPreEmphasisFilter.h"
#include "dsp/stages/EHXMemoryManAntiAliasingStage.h"
#include "dsp/stages/EHXMemoryManDeEmphasisStage.h"
#include "dsp/stages/EHXMemoryManFirstReconstructionStage.h"
#include "dsp/stages/EHXMemoryManPreEmphasisStage.h"
#include "dsp/stages/EHXMemoryManSecondReconstructionStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

namespace ze4417
{
namespace
{

using Complex = std::complex<double>;
constexpr double twoPi = 6.283185307179586;
const float testRates[] = { 44100.0f, 96000.0f };

/** Digital coefficients of a stage, with a[0] = 1 written out. */
struct Digital
{
    std::vector<double> a, b;
};

/** One named s-domain stage: its analog prototype as published with the
    circuit analysis, the prototype's magnitude at 100 Hz and 1 kHz to three
    figures, and typed access to the stage. */
struct StageCase
{
    const char* name;
    std::vector<double> numerator;   // beta, ascending powers of s
    std::vector<double> denominator; // alpha
    double magnitudeAt100Hz;
    double magnitudeAt1kHz;
    std::function<std::unique_ptr<SZBase>()> make;
    std::function<Digital (const SZBase&)> read;
    std::function<Digital (float)> transform; // bilinearTransform of the two arrays
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo (const StageCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class Stage>
StageCase makeCase (const char* name, std::vector<double> numerator, std::vector<double> denominator,
    double at100Hz, double at1kHz)
{
    constexpr int order = Stage::order;

    StageCase c { name, numerator, denominator, at100Hz, at1kHz, {}, {}, {} };
    c.make = [] {
        return std::make_unique<Stage>();
    };

    c.read = [] (const SZBase& base) {
        const auto& stage = static_cast<const Stage&> (base);
        Digital d { { 1.0 }, {} };

        for (int k = 1; k <= order; ++k)
            d.a.push_back (stage.getA (k));

        for (int k = 0; k <= order; ++k)
            d.b.push_back (stage.getB (k));

        return d;
    };

    c.transform = [numerator, denominator] (float rate) {
        const auto t = bilinearTransform<order> (denominator.data(), numerator.data(), rate);
        Digital d { { 1.0 }, {} };
        d.a.insert (d.a.end(), t.a.begin(), t.a.end());
        d.b.assign (t.b.begin(), t.b.end());
        return d;
    };

    return c;
}

const StageCase stageCases[] = {
    makeCase<DBPreEmphasisFilter> ("DBPreEmphasisFilter", { -360000, 0 }, { 180000, 3.0456000000000003 }, 2, 1.99),
    makeCase<DBDeEmphasisFilter> ("DBDeEmphasisFilter", { -12000, 0 }, { 24000, 0.0288 }, 0.5, 0.5),
    makeCase<DBDAntiAlias1> ("DBDAntiAlias1", { -20000, 0, 0 }, { 10000, 1.1, 2.068e-5 }, 2, 1.74),
    makeCase<DBDAntiAlias2> ("DBDAntiAlias2", { -10000, 0, 0 }, { 10000, 0.66, 3.2999999999999996e-5 }, 1, 1.04),
    makeCase<BossDD3BeforeCompressor> ("BossDD3BeforeCompressor",
        { 0, 0.9999999974752427, 0.0001862999996230911 },
        { 1, 1.0471862973566726, 0.00018909179961744293 }, 0.955, 0.972),
    makeCase<BackTalkInput> ("BackTalkInput",
        { 1, 0.0016929179999999999, 7.766279999999998e-10 },
        { 1, 0.000846918, 7.766279999999998e-10 }, 1.29, 1.97),
    makeCase<BackTalkOutput> ("BackTalkOutput",
        { -18000, -15.228, 0 }, { 9000, 15.236262, 6.989651999999998e-6 }, 1.55, 1.01),
    makeCase<EHXMemoryManPreEmphasisStage> ("EHXMemoryManPreEmphasisStage",
        { 100000, 40012, 4.8 }, { 200000, 40012, 2.4 }, 1, 1.17),
    makeCase<EHXMemoryManAntiAliasingStage> ("EHXMemoryManAntiAliasingStage",
        { 3366000000, 0, 0 }, { 2475000000, 106920, 4.71132288 }, 1.36, 1.41),
    makeCase<EHXMemoryManDeEmphasisStage> ("EHXMemoryManDeEmphasisStage",
        { 240000, -17978.832, -0.7125433919999999, 0 },
        { 240000, 24021.168, 2.1170566080000004, 2.56608e-5 }, 0.749, 0.698),
    makeCase<EHXMemoryManFirstReconstructionStage> ("EHXMemoryManFirstReconstructionStage",
        { 1, 0.27025, 0, 0 },
        { 1, 0.11429639999999998, 3.1286822400000006e-6, 2.1314327040000003e-10 }, 2.37, 2.51),
    makeCase<EHXMemoryManSecondReconstructionStage> ("EHXMemoryManSecondReconstructionStage",
        { 1, 0.25379999999999997, 0, 0, 0 },
        { 1, 0.18340705899999998, 1.6682853553799998e-5, 6.066259277040001e-10, 7.0843001112000006e-15 }, 1.38, 1.34),
    makeCase<BossDD3PreEmphasisFilter> ("BossDD3PreEmphasisFilter",
        { 0, -0.03299999991668301, -8.840699873830372e-6, 0 },
        { 1, 0.04726898887814218, 2.260474709206608e-6, 2.4056008612141714e-12 }, 0.708, 1.31),
    makeCase<BossDD3DeEmphasisFilter> ("BossDD3DeEmphasisFilter",
        { 0, -0.04699999988133641, -2.208999968474362e-6, 0 },
        { 1, 0.03326945091346872, 8.891955768474693e-6, 2.4056008612141714e-12 }, 1.4, 0.756),
};

Complex polynomial (const std::vector<double>& coefficients, Complex x)
{
    Complex sum = 0.0, power = 1.0;

    for (double c : coefficients)
    {
        sum += c * power;
        power *= x;
    }

    return sum;
}

/** z^-1 on the unit circle at frequency f. */
Complex unitDelay (double f, float rate)
{
    return std::polar (1.0, -twoPi * f / static_cast<double> (rate));
}

Complex digitalResponse (const Digital& d, double f, float rate)
{
    const Complex zInv = unitDelay (f, rate);
    return polynomial (d.b, zInv) / polynomial (d.a, zInv);
}

Complex analogResponse (const StageCase& c, double f)
{
    const Complex s (0.0, twoPi * f);
    return polynomial (c.numerator, s) / polynomial (c.denominator, s);
}

double sumOfMagnitudes (const std::vector<double>& v)
{
    double sum = 0.0;

    for (double x : v)
        sum += std::abs (x);

    return sum;
}

/** How far B(z) / A(z) can stray from `gain` when it is evaluated from
    coefficients that each carry a few rounding errors. Near DC the slow poles
    make A(1) small while the individual a_k are of order 1, so this grows to
    about 1e-9 for the stages with sub-hertz poles. */
double evaluationTolerance (const Digital& d, Complex zInv, double gain)
{
    constexpr double eps = std::numeric_limits<double>::epsilon();
    return 4.0 * eps * (sumOfMagnitudes (d.b) + std::abs (gain) * sumOfMagnitudes (d.a)) / std::abs (polynomial (d.a, zInv));
}

std::unique_ptr<SZBase> prepare (const StageCase& c, float rate)
{
    auto stage = c.make();
    stage->setSampleRate (rate);
    stage->update();
    return stage;
}

/** Gain at f measured by running a sine through the left channel (a half-level
    copy through the right) and correlating over whole seconds after 2 s of
    settling. */
double measureSineGain (SZBase& stage, double f, float rate)
{
    const auto samplesPerSecond = static_cast<long> (rate);
    double inPhase = 0.0, quadrature = 0.0, rightPeak = 0.0, leftPeak = 0.0;

    for (long n = 0; n < 3 * samplesPerSecond; ++n)
    {
        const double phase = twoPi * f * static_cast<double> (n) / static_cast<double> (rate);
        double left = std::sin (phase), right = 0.5 * left;
        stage.processStereo (left, right);

        if (n >= 2 * samplesPerSecond)
        {
            inPhase += left * std::sin (phase);
            quadrature += left * std::cos (phase);
            leftPeak = std::max (leftPeak, std::abs (left));
            rightPeak = std::max (rightPeak, std::abs (right));
        }
    }

    EXPECT_NEAR (rightPeak, 0.5 * leftPeak, 1e-9 * leftPeak) << "the channels differ";
    return 2.0 * std::hypot (inPhase, quadrature) / static_cast<double> (samplesPerSecond);
}

double decibels (double ratio)
{
    return 20.0 * std::log10 (ratio);
}

class NamedStageTest : public testing::TestWithParam<StageCase>
{
};

// Ties the arrays inside each stage to the table above, and checks that the
// denominator goes first.
TEST_P (NamedStageTest, CoefficientsAreTheTransformOfItsPrototype)
{
    const auto& c = GetParam();

    for (float rate : testRates)
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        const auto stage = prepare (c, rate);
        const auto actual = c.read (*stage);
        const auto expected = c.transform (rate);

        EXPECT_EQ (actual.a, expected.a);
        EXPECT_EQ (actual.b, expected.b);
    }
}

TEST_P (NamedStageTest, IsSilentUntilUpdatedAndAgainAfterRestart)
{
    const auto& c = GetParam();
    auto stage = c.make();
    EXPECT_STREQ (stage->getName(), "ModuleBase");

    auto expectSilent = [&stage] {
        for (int n = 0; n < 64; ++n)
        {
            double left = n == 0 ? 1.0 : std::sin (0.1 * n), right = -left;
            stage->processStereo (left, right);
            ASSERT_EQ (left, 0.0) << "n = " << n;
            ASSERT_EQ (right, 0.0) << "n = " << n;
        }
    };

    expectSilent();

    stage->update();
    double probe = 1.0;
    stage->processMono (probe);
    EXPECT_NE (probe, 0.0);

    stage->restart();
    expectSilent();
}

// s = 0 maps to z = 1 and s = infinity to z = -1, so the digital filter keeps
// the prototype's gain at DC and at infinity, at any rate.
TEST_P (NamedStageTest, DcAndNyquistGainsAreThoseOfThePrototype)
{
    const auto& c = GetParam();
    const double dcGain = c.numerator.front() / c.denominator.front();
    const double nyquistGain = c.numerator.back() / c.denominator.back();

    for (float rate : testRates)
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        const auto d = c.read (*prepare (c, rate));
        const double nyquist = static_cast<double> (rate) / 2.0;

        const Complex atDc = digitalResponse (d, 0.0, rate);
        const Complex atNyquist = digitalResponse (d, nyquist, rate);

        EXPECT_NEAR (atDc.real(), dcGain, evaluationTolerance (d, 1.0, dcGain));
        EXPECT_NEAR (atNyquist.real(), nyquistGain, evaluationTolerance (d, -1.0, nyquistGain));
    }
}

TEST_P (NamedStageTest, RateChangeMovesCoefficientsButNotDcGain)
{
    const auto& c = GetParam();
    const double dcGain = c.numerator.front() / c.denominator.front();

    auto stage = prepare (c, 44100.0f);
    const auto at44k = c.read (*stage);

    stage->setSampleRate (96000.0f);
    stage->update();
    const auto at96k = c.read (*stage);

    EXPECT_NE (at44k.a, at96k.a);
    EXPECT_NE (at44k.b, at96k.b);
    EXPECT_NEAR (digitalResponse (at96k, 0.0, 96000.0f).real(), dcGain, evaluationTolerance (at96k, 1.0, dcGain));
}

// Without pre-warping, the digital response at f is the analog one at
// (fs / pi) tan (pi f / fs): 0.17 % high at 1 kHz and 44.1 kHz. On these
// gentle curves that stays within a few hundredths of a decibel.
TEST_P (NamedStageTest, MatchesTheAnalogResponseInTheLowerBand)
{
    const auto& c = GetParam();

    // The table's three-figure magnitudes describe the arrays themselves.
    EXPECT_NEAR (std::abs (analogResponse (c, 100.0)), c.magnitudeAt100Hz, 0.005 * c.magnitudeAt100Hz);
    EXPECT_NEAR (std::abs (analogResponse (c, 1000.0)), c.magnitudeAt1kHz, 0.005 * c.magnitudeAt1kHz);

    struct Point
    {
        double frequency, toleranceDb;
    };

    for (float rate : testRates)
    {
        for (const Point p : { Point { 100.0, 0.001 }, Point { 1000.0, 0.02 } })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz rate, " << p.frequency << " Hz");
            const auto stage = prepare (c, rate);
            const double analog = std::abs (analogResponse (c, p.frequency));
            const double measured = measureSineGain (*stage, p.frequency, rate);

            EXPECT_NEAR (decibels (measured / analog), 0.0, p.toleranceDb);
        }
    }
}

/** The smallest |A(e^jw)| over the band. The flush rounds each output to a
    multiple of about 1.5e-36, an error of at most half a step per sample; the
    recursion 1 / A(z) can hold a tail of at most about that error over |A|. */
double smallestDenominatorMagnitude (const Digital& d, float rate)
{
    double smallest = std::numeric_limits<double>::max();
    const double nyquist = static_cast<double> (rate) / 2.0;

    for (int i = 0; i <= 4096; ++i)
        smallest = std::min (smallest, std::abs (polynomial (d.a, unitDelay (nyquist * i / 4096.0, rate))));

    return smallest;
}

// The flush keeps tails out of denormals, but it does not zero them: the
// output is rounded to steps of about 1.5e-36, and slow poles hold a value of
// up to half a step over |A| indefinitely (1.2e-30 for BossDD3BeforeCompressor
// at 96 kHz, whose A(1) is 5.6e-7). So the tail must fall below one step over
// the smallest |A|, twice that dead band, and stay there without ever
// producing a subnormal number.
TEST_P (NamedStageTest, TailAfterABurstSettlesIntoTheFlushDeadBand)
{
    const auto& c = GetParam();
    const double quantum = std::ldexp (1.0, -119); // spacing of doubles next to 1e-20

    for (float rate : testRates)
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        const auto stage = prepare (c, rate);
        const double restingBound = quantum / smallestDenominatorMagnitude (c.read (*stage), rate);

        std::mt19937 random (17);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        const auto samplesPerSecond = static_cast<long> (rate);

        for (long n = 0; n < samplesPerSecond / 10; ++n)
        {
            double left = noise (random), right = noise (random);
            stage->processStereo (left, right);
        }

        long settledAt = -1;
        long subnormals = 0;

        for (long n = 0; n < 100 * samplesPerSecond; ++n)
        {
            double left = 0.0, right = 0.0;
            stage->processStereo (left, right);
            subnormals += (std::fpclassify (left) == FP_SUBNORMAL) + (std::fpclassify (right) == FP_SUBNORMAL);

            if (std::max (std::abs (left), std::abs (right)) > restingBound)
                settledAt = -1;
            else if (settledAt < 0)
                settledAt = n;

            if (settledAt >= 0 && n - settledAt >= samplesPerSecond)
                break;
        }

        EXPECT_EQ (subnormals, 0);
        EXPECT_GE (settledAt, 0) << "still above " << restingBound << " after 100 s";
    }
}

INSTANTIATE_TEST_SUITE_P (AllStages, NamedStageTest, testing::ValuesIn (stageCases),
    [] (const testing::TestParamInfo<StageCase>& info) {
        return std::string (info.param.name);
    });

// A fast pole (z = 0.2 at 44.1 kHz) lets the rounding take the tail all the
// way to zero; the slower stages stop a few steps short (see above).
TEST (NamedStageTailTest, FastFirstOrderStageFlushesItsTailToExactZero)
{
    DBPreEmphasisFilter stage;
    stage.setSampleRate (44100.0f);
    stage.update();

    double left = 1.0, right = -1.0;
    stage.processStereo (left, right);

    for (int n = 0; n < 100; ++n)
    {
        left = right = 0.0;
        stage.processStereo (left, right);
    }

    for (int n = 0; n < 1000; ++n)
    {
        left = right = 0.0;
        stage.processStereo (left, right);
        ASSERT_EQ (left, 0.0);
        ASSERT_EQ (right, 0.0);
    }
}

} // namespace
} // namespace ze4417
