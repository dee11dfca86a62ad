/*
 * Pins the steady levels, limits and rounding of the compressor, expander, limiter and bit
 * reducer. The compressor and expander come from makeDetector in most tests and are mainly judged
 * on the last sample of a long constant input, once their level detectors have settled. The
 * limiter and bit reducer are checked sample by sample against tabled or computed values. The
 * process calls overwrite their arguments, so a loop that feeds a constant must assign it again
 * before each call.
 */
#include "dsp/blocks/BitReducer.h"
#include "dsp/blocks/Compressor.h"
#include "dsp/blocks/Expander.h"
#include "dsp/blocks/OpampLimiter.h"
#include "support/SignalHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ze4417
{
namespace
{

// Both setters run before update(), so the block is ready for samples on return. It is returned by
// value, so Block must be movable or copyable.
template <typename Block>
Block makeDetector (float capacitance, float sampleRate = 44100.0f)
{
    Block block;
    block.setSampleRate (sampleRate);
    block.setCapacitor (capacitance);
    block.update();
    return block;
}

// Only the last output counts. With 1e-6 F the cutoff is 15.92 Hz, a time constant of about 10 ms,
// so the default 44100 samples (1 s at makeDetector's default rate) span about 100 of them.
template <typename Block>
double settleMono (Block& block, double input, int samples = 44100)
{
    double y = 0.0;
    for (int n = 0; n < samples; ++n)
    {
        y = input;
        block.processMono (y);
    }
    return y;
}

TEST (Compander, DetectorCutoffComesFromTheCapacitor)
{
    // The figures fit 1 / (2 pi R C) with R = 10 kOhm: 1 / (6.2832 * 10000 * 1e-6) = 15.92 Hz.
    const std::pair<float, double> cases[] = { { 1e-6f, 15.92 }, { 6.8e-7f, 23.41 }, { 4.7e-7f, 33.86 } };
    for (const auto& [farads, hz] : cases)
    {
        EXPECT_NEAR (makeDetector<Compressor> (farads).getDetectorCutoff(), hz, 0.01) << farads;
        EXPECT_NEAR (makeDetector<Expander> (farads).getDetectorCutoff(), hz, 0.01) << farads;
    }
}

TEST (Compander, DefaultCapacitorsAndExpanderResetRestoresIt)
{
    EXPECT_EQ (Compressor().getCapacitor(), 4.7e-7f);

    Expander expander;
    EXPECT_EQ (expander.getCapacitor(), 4.7e-7f);
    expander.setCapacitor (1e-6f);
    expander.reset();
    EXPECT_EQ (expander.getCapacitor(), 4.7e-7f);
}

TEST (Compressor, SilenceStaysSilentWithTheDetectorAtItsFloor)
{
    auto compressor = makeDetector<Compressor> (1e-6f);
    EXPECT_EQ (settleMono (compressor, 0.0), 0.0);

    // The next sample shows the detector's resting level: input / floor.
    double y = 1e-4;
    compressor.processMono (y);
    EXPECT_NEAR (y, 1e-4 / Compressor::minimumLevel, 1e-9);
}

TEST (Compressor, HalvesTheLevelInDecibels)
{
    // A constant input settles where |y|^2 = |x|.
    for (double x : { 1.0, 0.25, 0.01 })
    {
        auto compressor = makeDetector<Compressor> (1e-6f);
        // For 0.01 the output is 0.1, so -40 dB becomes -20 dB. The tolerance scales with the
        // output, to hold quiet levels as tightly as loud ones.
        EXPECT_NEAR (settleMono (compressor, x), std::sqrt (x), 1e-3 * std::sqrt (x)) << x;
    }
}

TEST (Expander, DoublesTheLevelInDecibels)
{
    auto expander = makeDetector<Expander> (1e-6f);
    // The gain equals the settled level: 0.25 * 0.25 = 0.0625, so -12 dB becomes -24 dB.
    EXPECT_NEAR (settleMono (expander, 0.25), 0.0625, 1e-9);

    auto loud = makeDetector<Expander> (1e-6f);
    // Far above the range the gain stops at maximumLevel instead of following the input to 1000.
    EXPECT_NEAR (settleMono (loud, 1000.0), 1000.0 * Expander::maximumLevel, 1e-6);
}

TEST (Compander, ExpanderUndoesTheCompressorForSteadyLevels)
{
    auto compressor = makeDetector<Compressor> (6.8e-7f);
    auto expander = makeDetector<Expander> (6.8e-7f);

    double left = 0.0, right = 0.0;
    for (int n = 0; n < 88200; ++n)
    {
        left = 0.3;
        right = -0.05;
        // Left goes 0.3 -> sqrt (0.3) = 0.548 -> 0.548^2 = 0.3; the right channel keeps its sign
        // on the way.
        compressor.processStereo (left, right);
        expander.processStereo (left, right);
    }
    EXPECT_NEAR (left, 0.3, 1e-3);
    EXPECT_NEAR (right, -0.05, 1e-4);
}

TEST (OpampLimiter, TableOfLevels)
{
    // The output must lie between low and high; they differ only inside the knee, where the exact
    // curve is left open.
    struct Case
    {
        double in;
        double low;
        double high;
    };
    const Case cases[] = {
        { 0.5, 0.5, 0.5 },
        { -4.153867856, -4.153867856, -4.153867856 },
        { 4.4, 4.153867856, 4.4 }, // inside the knee
        { 4.660716391, 4.4, 4.4 },
        { 10.0, 4.4, 4.4 },
        { -10.0, -4.4, -4.4 },
        { 1e6, 4.4, 4.4 },
    };

    for (const auto& c : cases)
    {
        double y = c.in;
        OpampLimiter limiter;
        limiter.processMono (y);
        // The bounds are rounded to float first because the limiter's output is: 4.4 comes out as
        // about 4.4000001.
        EXPECT_GE (y, static_cast<float> (c.low) - 1e-6) << c.in;
        EXPECT_LE (y, static_cast<float> (c.high) + 1e-6) << c.in;
        EXPECT_EQ (y, static_cast<double> (static_cast<float> (y))) << "single precision " << c.in;
    }
}

TEST (OpampLimiter, KneeIsContinuousAtBothEnds)
{
    // Both ends are approached from inside the knee, where a mismatch with the neighbouring
    // segment would show as a jump.
    const double below = OpampLimiter::limit (OpampLimiter::threshold * (1.0 + 1e-9));
    EXPECT_NEAR (below, OpampLimiter::threshold, 1e-5);

    const double top = OpampLimiter::limit (OpampLimiter::kneeTop * (1.0 - 1e-9));
    EXPECT_NEAR (top, 4.4, 1e-5);

    // Monotonic through the knee.
    double previous = 0.0;
    for (double a = 4.0; a < 5.0; a += 0.001)
    {
        const double y = OpampLimiter::limit (a);
        // The slack allows for single-precision rounding between neighbouring steps.
        EXPECT_GE (y, previous - 1e-6) << a;
        previous = y;
    }
}

// Stereo rounds both channels in one pass while both stay below the
// threshold: each channel must still get limit()'s bits, whatever the other
// one does.
TEST (OpampLimiter, StereoGivesEachChannelTheOneChannelBits)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double t = OpampLimiter::threshold;
    // Includes the neighbours of the threshold on both sides, a value too small for float and one
    // too large for it.
    const double levels[] = { 0.0, -0.0, 1e-310, 0.1, -0.7, 1.0 / 3.0, std::nextafter (t, 0.0), t,
        std::nextafter (t, inf), -t, std::nextafter (-t, -inf), 4.4, -10.0, 1e300, inf, -inf,
        std::numeric_limits<double>::quiet_NaN() };
    using test::bitsOf;

    OpampLimiter limiter;
    for (const double left : levels)
    {
        for (const double right : levels)
        {
            double l = left, r = right;
            limiter.processStereo (l, r);
            // Bits are compared because == would take -0.0 for 0.0 and would fail for NaN even
            // when the results agree.
            EXPECT_EQ (bitsOf (l), bitsOf (OpampLimiter::limit (left))) << left << " beside " << right;
            EXPECT_EQ (bitsOf (r), bitsOf (OpampLimiter::limit (right))) << right << " beside " << left;
        }
    }
}

TEST (BitReducer, QuantisesAfterSoftClipping)
{
    BitReducer reducer;
    EXPECT_STREQ (reducer.getName(), "BitReducer");
    reducer.setBitDepth (8);
    reducer.update();

    struct Case
    {
        double in;
        double out;
    };
    // 8 bits give a scale of 128: tanh (0.5) * 128 = 59.15, rounded to 59. Full scale reaches 1.0
    // on both sides, not 127/128.
    const Case cases[] = { { 0.5, 59.0 / 128.0 }, { 100.0, 1.0 }, { -100.0, -1.0 }, { 0.0, 0.0 } };
    for (const auto& c : cases)
    {
        double y = c.in;
        reducer.processMono (y);
        EXPECT_EQ (y, c.out) << c.in;
    }

    double left = 0.5, right = -0.5;
    reducer.processStereo (left, right);
    EXPECT_EQ (left, 59.0 / 128.0);
    EXPECT_EQ (right, -59.0 / 128.0);
}

TEST (BitReducer, RoundsHalvesAwayFromZero)
{
    BitReducer reducer;
    reducer.setBitDepth (2); // steps of 1/2
    reducer.update();

    // An input whose tanh is exactly 1/4, half a step.
    double half = std::atanh (0.25);
    // atanh may miss by a few steps, so the input is nudged up, then down, until tanh gives
    // exactly 0.25; otherwise there would be no tie to test.
    while (std::tanh (half) < 0.25)
        half = std::nextafter (half, 1.0);
    while (std::tanh (half) > 0.25)
        half = std::nextafter (half, 0.0);
    ASSERT_EQ (std::tanh (half), 0.25);

    double y = half;
    reducer.processMono (y);
    // 0.25 * 2 = 0.5 rounds to 1, hence 1/2; rounding ties to even would give 0.
    EXPECT_EQ (y, 0.5);
    y = -half;
    reducer.processMono (y);
    EXPECT_EQ (y, -0.5);
}

TEST (BitReducer, TwentyFourBitsUntilUpdatedAndAnyDepthAfter)
{
    BitReducer reducer;
    EXPECT_EQ (reducer.getScale(), 8388608.0);
    reducer.setBitDepth (12);
    // A new depth takes effect only at update(); the scale is 2^(bits - 1), so 12 bits give 2^11 =
    // 2048.
    EXPECT_EQ (reducer.getScale(), 8388608.0);
    reducer.update();
    EXPECT_EQ (reducer.getScale(), 2048.0);

    reducer.setBitDepth (0);
    reducer.update();
    // Depths of zero and below follow the same formula without clamping: 2^-1 = 0.5 here and 2^-3
    // = 0.125 for -2.
    EXPECT_EQ (reducer.getScale(), 0.5);

    reducer.setBitDepth (-2);
    reducer.update();
    EXPECT_EQ (reducer.getScale(), 0.125);
}

} // namespace
} // namespace ze4417
