#include "dsp/models/SoftClip.h"
#include "support/SignalHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ze4417
{
namespace
{

using test::bitsOf;

// The two-lane clipper must give each lane exactly the one-channel
// clipper's bits: on the curve, at and around both thresholds (where the
// branch flips), beyond them, and for the values that are not numbers.
TEST (SoftClip, BothLanesGiveTheOneChannelBits)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> inputs { 0.0, -0.0, 1e-300, -1e-300, 1.0, -1.0, 100.0, -100.0, inf, -inf,
        std::numeric_limits<double>::quiet_NaN() };

    for (double x = -6.0; x <= 6.0; x += 0.001)
        inputs.push_back (x);

    // The inputs at which u = x - 0.74 crosses a threshold, a few units in
    // the last place either side.
    for (const double threshold : { 1.811737835407257 + 0.74, -3.311737847328186 + 0.74 })
    {
        double below = threshold, above = threshold;
        for (int ulps = 0; ulps < 8; ++ulps)
        {
            inputs.insert (inputs.end(), { below, above });
            below = std::nextafter (below, -inf);
            above = std::nextafter (above, inf);
        }
    }

    // Each input in the left lane and in the right, beside a neighbour on
    // the other side of the curve, so that the lanes take different paths.
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        const double left = inputs[i];
        const double right = inputs[inputs.size() - 1 - i];
        const StereoLanes both = softClipLanes (StereoLanes { left, right });

        ASSERT_EQ (bitsOf (both[0]), bitsOf (softClip (left))) << "left " << left;
        ASSERT_EQ (bitsOf (both[1]), bitsOf (softClip (right))) << "right " << right;
    }
}

} // namespace
} // namespace ze4417
