#pragma once

#include "dsp/blocks/StereoLanes.h"

namespace ze4417
{

/** Integer view of a StereoLanes register, for the bit operations below. */
using LaneBits = long long __attribute__ ((vector_size (16)));

/** 1.5 * 2^52: adding it to a value in [0, 2^51) and subtracting it again
    rounds the value to the nearest integer (ties to even), and the integer
    sits in the low bits of the sum. */
constexpr double laneRoundingShift = 6755399441055744.0;

/** x rounded to the nearest integer, ties to even, for 0 <= x < 2^51. */
inline StereoLanes roundNonNegativeLanes (StereoLanes x) noexcept
{
    return (x + laneRoundingShift) - laneRoundingShift;
}

/** The sign bit of `from` set on `magnitude` (which must have none). */
inline StereoLanes withSignOf (StereoLanes magnitude, StereoLanes from) noexcept
{
    const LaneBits signBit { (long long) 0x8000000000000000ULL, (long long) 0x8000000000000000ULL };
    return (StereoLanes) ((LaneBits) magnitude | ((LaneBits) from & signBit));
}

/** tanh of both lanes to within tanhEstimateTolerance of the C library's
    tanh, at a fraction of its cost and without a call. It is not the
    library's result: a caller that needs those bits uses the estimate only
    where the tolerance cannot change its outcome and the library elsewhere
    (see BitReducer). NaN gives a number: callers check for NaN themselves.

    tanh(x) = 1 - 2 / (e^2|x| + 1) with the sign of x. e^t comes from
    t = n ln2 + r, |r| <= ln2 / 2: 2^n built in the exponent bits and e^r by
    its Taylor series to the 12th power, whose remainder is below 2e-16.
    The error against the true tanh stays within a few units in the last
    place; |x| is held at 20, where tanh is 1 to within 1e-17. */
inline StereoLanes tanhEstimate (StereoLanes x) noexcept
{
    constexpr double log2e = 1.4426950408889634;
    constexpr double ln2High = 0.693147180369123816490; // few bits, so n * ln2High is exact
    constexpr double ln2Low = 1.90821492927058770002e-10;

    // The sign of a zero cannot matter here (the result takes x's sign), and
    // a NaN becomes 20 either way.
    const StereoLanes magnitude = minLanes (magnitudeLanes (x), bothLanes (20.0));
    const StereoLanes t = magnitude * 2.0;

    const StereoLanes shifted = t * log2e + laneRoundingShift;
    const StereoLanes n = shifted - laneRoundingShift;
    const StereoLanes r = (t - n * ln2High) - n * ln2Low;

    // e^r, its Taylor series to the 12th power in Estrin's scheme: pairs of
    // terms, then pairs of pairs, so that the chain of dependent operations
    // is four deep instead of twelve.
    const StereoLanes r2 = r * r;
    const StereoLanes r4 = r2 * r2;
    const StereoLanes r8 = r4 * r4;
    const StereoLanes p01 = 1.0 + r;
    const StereoLanes p23 = 1.0 / 2.0 + r * (1.0 / 6.0);
    const StereoLanes p45 = 1.0 / 24.0 + r * (1.0 / 120.0);
    const StereoLanes p67 = 1.0 / 720.0 + r * (1.0 / 5040.0);
    const StereoLanes p89 = 1.0 / 40320.0 + r * (1.0 / 362880.0);
    const StereoLanes p1011 = 1.0 / 3628800.0 + r * (1.0 / 39916800.0);
    const StereoLanes p0123 = p01 + r2 * p23;
    const StereoLanes p4567 = p45 + r2 * p67;
    const StereoLanes p891011 = p89 + r2 * p1011;
    const StereoLanes p = (p0123 + r4 * p4567) + r8 * (p891011 + r4 * (1.0 / 479001600.0));

    // 2^n: n (0..58) sits in the low bits of `shifted`; move it, biased, into
    // the exponent field.
    const LaneBits shiftBits = (LaneBits) StereoLanes { laneRoundingShift, laneRoundingShift };
    const LaneBits exponent = ((LaneBits) shifted - shiftBits + 1023) << 52;
    const StereoLanes e = p * (StereoLanes) exponent;

    return withSignOf (1.0 - 2.0 / (e + 1.0), x);
}

/** How far tanhEstimate may lie from the library's tanh, with a wide margin:
    measured, the two differ by a few 1e-16 at most. */
constexpr double tanhEstimateTolerance = 1.0 / 1099511627776.0; // 2^-40

} // namespace ze4417
