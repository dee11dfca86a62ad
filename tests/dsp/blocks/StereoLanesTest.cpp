#include "dsp/blocks/StereoLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace ze4417
{
namespace
{

std::uint64_t bitsOf (double x)
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

/** (double) (float) x, out of the optimiser's sight: GCC 12's basic-block
    vectoriser, at -O2 and above, merged this pair of roundings with the
    lanes' own conversion of the same two values and dropped the rounding
    (seen in this very test). */
[[gnu::noinline]] double roundedToSingle (double x)
{
    return (double) (float) x;
}

/** Values where forms of the same operation can part: both zeros, NaNs of
    either sign, infinities, subnormals, a value past float's range, and
    values that round to float upwards, downwards and to even. */
std::vector<double> awkwardValues()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return { 0.0, -0.0, 1.0, -1.0, nan, -nan, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(), -1e-310, 1e39, -3.4028235677973366e38,
        0.1, -0.7, 1.0 + 0x1p-24, 1.0 + 0x1p-23 + 0x1p-24, 1e-40 };
}

// The lane operations give, lane by lane, the bits of the one-channel
// operation they stand for, with both lanes filled in either order; and
// the portable forms (those of AArch64) give the same bits as the
// instruction-set forms of this machine, NaN and -0.0 included.
TEST (StereoLanes, EachLaneIsTheOneChannelOperationInEveryForm)
{
    const auto values = awkwardValues();
    for (const double a : values)
        for (const double b : values)
        {
            SCOPED_TRACE (testing::Message() << "a " << a << " (" << std::hex << bitsOf (a) << "), b " << b << " (" << bitsOf (b) << ")");
            const StereoLanes x { a, b }, y { b, a };

            struct Case
            {
                const char* name;
                StereoLanes lanes, portable;
                double expectedLeft, expectedRight;
            };
            const Case cases[] = {
                { "magnitude", magnitudeLanes (x), portableLanes::magnitude (x), std::fabs (a), std::fabs (b) },
                { "min", minLanes (x, y), portableLanes::min (x, y), a < b ? a : b, b < a ? b : a },
                { "max", maxLanes (x, y), portableLanes::max (x, y), a > b ? a : b, b > a ? b : a },
                { "rounded to float", roundedToFloatLanes (x), portableLanes::roundedToFloat (x), roundedToSingle (a), roundedToSingle (b) },
            };
            for (const auto& c : cases)
            {
                SCOPED_TRACE (c.name);
                EXPECT_EQ (bitsOf (c.lanes[0]), bitsOf (c.expectedLeft));
                EXPECT_EQ (bitsOf (c.lanes[1]), bitsOf (c.expectedRight));
                EXPECT_EQ (bitsOf (c.portable[0]), bitsOf (c.lanes[0]));
                EXPECT_EQ (bitsOf (c.portable[1]), bitsOf (c.lanes[1]));
            }
        }
}

} // namespace
} // namespace ze4417
