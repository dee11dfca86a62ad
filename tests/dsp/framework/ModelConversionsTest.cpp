/*
 * Checks the functions that turn parameter values from 0 to 1 into curve values, note steps, times
 * and rates, and those that pick ramp lengths from the sample rate. A synced value passes through
 * a note step to a multiplier, which the tempo then scales to seconds or hertz. The cases sit on
 * and right beside the thresholds, where a changed comparison or rounding would show first.
 */
#include "dsp/framework/ModelConversions.h"
#include "dsp/framework/RampLengths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ze4417
{
namespace
{

TEST (ModelConversions, CurvesMapTheUnitRangeOntoItself)
{
    EXPECT_EQ (delayCurve (0.0f), 0.0f);
    EXPECT_EQ (delayCurve (1.0f), 1.0f);
    EXPECT_NEAR (delayCurve (0.5f), 0.25f, 1e-7f);

    EXPECT_EQ (modCurve (0.0f), 0.0f);
    EXPECT_NEAR (modCurve (1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (modCurve (0.5f), 0.1f, 1e-7f);
}

TEST (ModelConversions, DelayNoteStepsAtTheirThresholds)
{
    // Each range is open below and closed above, in steps of 1/16.
    const float below = -std::numeric_limits<float>::min();
    // Input outside the range is clamped to step 0 or 16, and NaN lands on 0.
    EXPECT_EQ (delayNoteStep (below), 0);
    EXPECT_EQ (delayNoteStep (0.0f), 0);
    EXPECT_EQ (delayNoteStep (std::numeric_limits<float>::denorm_min()), 1);

    for (int k = 1; k <= 15; ++k)
    {
        // Sixteenths are exact in single precision, so the threshold itself still belongs to step
        // k and the next float above it to k + 1.
        const float threshold = static_cast<float> (k) / 16.0f;
        EXPECT_EQ (delayNoteStep (threshold), k) << k;
        EXPECT_EQ (delayNoteStep (std::nextafter (threshold, 2.0f)), k + 1) << k;
    }

    EXPECT_EQ (delayNoteStep (1.0f), 16);
    EXPECT_EQ (delayNoteStep (5.0f), 16);
    EXPECT_EQ (delayNoteStep (std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST (ModelConversions, RateNoteStepsCompareWithSinglePrecisionThresholds)
{
    for (int k = 1; k <= 17; ++k)
    {
        // k / 18 has no exact binary form in general, so the division is done in double and then
        // rounded once to float. Comparing against the unrounded double could put the threshold
        // value itself on the wrong side.
        const float threshold = static_cast<float> (k / 18.0);
        EXPECT_EQ (rateNoteStep (threshold), k) << k;
        EXPECT_EQ (rateNoteStep (std::nextafter (threshold, 2.0f)), k + 1) << k;
        EXPECT_EQ (rateNoteStep (std::nextafter (threshold, -1.0f)), k) << k;
    }

    EXPECT_EQ (rateNoteStep (0.0f), 0);
    EXPECT_EQ (rateNoteStep (1.0f), 18);
}

TEST (ModelConversions, SyncedTimesAndRates)
{
    struct Case
    {
        float v;
        float bpm;
        float seconds;
    };
    // A multiplier counts half beats of 30 / bpm seconds. At 120 bpm that is 0.25 s, so 0.625
    // (step 10, two half beats) gives 0.5 s, and 1.0 s at 60 bpm.
    const Case delays[] = {
        { 0.0f, 120.0f, 0.166f * 0.25f }, // 1/32 triplet
        { 0.5f, 120.0f, 1.5f * 0.25f },   // dotted eighth: 1.5 half beats
        { 0.625f, 120.0f, 0.5f },         // quarter note
        { 0.625f, 60.0f, 1.0f },
        { 1.0f, 120.0f, 4.0f }, // two whole notes
    };
    for (const auto& c : delays)
        EXPECT_FLOAT_EQ (noteDelaySeconds (c.v, c.bpm), c.seconds) << c.v << " at " << c.bpm;

    // Rates run the other way from delays: 0 picks the longest period, 64 half beats or 16 s at
    // 120 bpm, hence 0.0625 Hz.
    EXPECT_FLOAT_EQ (noteRateHz (0.0f, 120.0f), 0.0625f);
    EXPECT_FLOAT_EQ (noteRateHz (1.0f, 120.0f), 1.0f / (0.166f * 0.25f));
    EXPECT_FLOAT_EQ (noteRateHz (static_cast<float> (11.0 / 18.0), 120.0f), 4.0f); // quarter note at 120 bpm

    // The triplets are three-decimal values, not exact thirds.
    EXPECT_EQ (delayNoteMultiplier (3), 0.333f);
    EXPECT_EQ (rateNoteMultiplier (6), 2.666f);
}

TEST (RampLengths, FollowTheFourSampleRateClasses)
{
    struct Case
    {
        float rate;
        int ramp;
        int glide;
    };
    // The glide is 16 times the ramp in each class, for example 2048 * 16 = 32768.
    const Case cases[] = {
        { 22050.0f, 1024, 16384 },
        { 34049.99f, 1024, 16384 },
        { 34050.0f, 2048, 32768 },
        { 44100.0f, 2048, 32768 },
        { 48000.0f, 2048, 32768 },
        { 68000.0f, 4096, 65536 },
        { 96000.0f, 4096, 65536 },
        { 135999.0f, 4096, 65536 },
        { 136000.0f, 8192, 131072 },
        { 192000.0f, 8192, 131072 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (rampLengthForRate (c.rate), c.ramp) << c.rate;
        EXPECT_EQ (delayGlideLengthForRate (c.rate), c.glide) << c.rate;
    }
}

} // namespace
} // namespace ze4417
