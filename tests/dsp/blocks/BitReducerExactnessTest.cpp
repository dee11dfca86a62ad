#include "dsp/blocks/BitReducer.h"
#include "dsp/blocks/TanhEstimate.h"
#include "support/SignalHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace ze4417
{
namespace
{

using test::bitsOf;

/** Inputs that stress the quantiser: everyday levels, tiny and huge
    magnitudes, the non-finite values, and inputs whose tanh lies within a
    few units in the last place of a half step at `scale`, where the
    library has to decide. */
std::vector<double> awkwardInputs (double scale)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> inputs { 0.0, -0.0, 1e-320, -1e-320, 1e-300, -1e-17, 19.99, 20.0, 21.0, 22.5, -40.0, 1e300,
        inf, -inf, std::numeric_limits<double>::quiet_NaN() };

    std::mt19937_64 random (7);
    for (double spread : { 0.01, 0.3, 1.0, 4.0, 30.0 })
    {
        std::normal_distribution<double> level (0.0, spread);
        for (int i = 0; i < 100000; ++i)
            inputs.push_back (level (random));
    }

    // Half steps: k + 1/2 steps is tanh(x) at x = atanh((k + 1/2) / scale).
    if (scale >= 2.0 && scale <= 8388608.0)
    {
        const int stepCount = static_cast<int> (scale);
        const int stride = std::max (1, stepCount / 4000);
        for (int k = -stepCount; k < stepCount; k += stride)
        {
            const double x = std::atanh ((k + 0.5) / scale);
            double nudged = x;
            for (int ulps = 0; ulps < 4; ++ulps)
                nudged = std::nextafter (nudged, inf);
            for (double near = x; near <= nudged; near = std::nextafter (near, inf))
                inputs.insert (inputs.end(), { near, -near });
            nudged = x;
            for (int ulps = 0; ulps < 4; ++ulps)
            {
                nudged = std::nextafter (nudged, -inf);
                inputs.insert (inputs.end(), { nudged, -nudged });
            }
        }
    }
    return inputs;
}

TEST (TanhEstimate, WithinItsToleranceOfTheLibrarysTanh)
{
    // The bit reducer relies on this bound: a sweep over everyday levels,
    // over small magnitudes down to the subnormals, and through saturation.
    double worst = 0.0;
    auto check = [&worst] (double a, double b) {
        const StereoLanes estimate = tanhEstimate (StereoLanes { a, b });
        worst = std::max ({ worst, std::abs (estimate[0] - std::tanh (a)), std::abs (estimate[1] - std::tanh (b)) });
        ASSERT_EQ (std::signbit (estimate[0]), std::signbit (a)) << a;
    };

    for (int i = 0; i <= 2000000; ++i)
    {
        const double x = -25.0 + 50.0 * i / 2000000.0;
        check (x, -x * 0.37);
    }
    for (double x = 1e-310; x < 2.0; x *= 1.0001)
        check (x, -x);
    check (std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity());
    check (-0.0, 1e308);

    EXPECT_LT (worst, tanhEstimateTolerance / 1024.0) << "worst difference " << worst;
}

TEST (BitReducer, SameBitsAsTheLibrarysTanhAndRoundAtEveryDepth)
{
    for (int depth : { 12, 24, 8, 2, 0, -2, 40, 60 })
    {
        BitReducer reducer;
        if (depth != 24) // 24 bits is the state before the first update
        {
            reducer.setBitDepth (depth);
            reducer.update();
        }

        const auto inputs = awkwardInputs (reducer.getScale());
        int mismatches = 0;
        for (size_t i = 0; i + 1 < inputs.size(); i += 2)
        {
            double left = inputs[i], right = inputs[i + 1], mono = inputs[i];
            reducer.processStereo (left, right);
            reducer.processMono (mono);
            for (auto [got, in] : { std::pair { left, inputs[i] }, { right, inputs[i + 1] }, { mono, inputs[i] } })
            {
                const double expected = reducer.quantiseExactly (in);
                const bool same = std::isnan (expected) ? std::isnan (got) : bitsOf (got) == bitsOf (expected);
                if (! same && ++mismatches <= 5)
                    ADD_FAILURE() << depth << " bits, input " << in << ": " << got << " instead of " << expected;
            }
        }
        EXPECT_EQ (mismatches, 0) << depth << " bits";
    }
}

} // namespace
} // namespace ze4417
