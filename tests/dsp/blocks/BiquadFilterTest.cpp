/*
 * Checks a biquad filter through its public interface: the settings it stores, the gains its
 * coefficients give and the samples it puts out. Coefficients go to test::biquadMagnitude for
 * gains at exact frequencies, while test::measureGain and the settling helper run signals through
 * processMono. A new filter is silent until update() has run, so most tests get theirs from
 * makeBiquad, which makes the calls in the order sample rate, setup, update. Processing overwrites
 * its arguments and carries state from sample to sample, so the tests share no filter.
 */
#include "dsp/blocks/BiquadFilter.h"
#include "support/SignalHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ze4417
{
namespace
{

BiquadFilter makeBiquad (int type, float frequency, float q, float gainDb, float sampleRate)
{
    BiquadFilter filter;
    filter.setSampleRate (sampleRate);
    filter.setup (type, frequency, q, gainDb);
    filter.update();
    return filter;
}

// Returns the last output after feeding the same value `samples` times, which approaches value
// times the DC gain. The default is about 4.5 seconds at 44.1 kHz, long enough for the transient
// to fall below the tolerances used here. The filter keeps its charged state afterwards.
double settleOnConstant (BiquadFilter& filter, double value, int samples = 200000)
{
    double y = 0.0;
    for (int n = 0; n < samples; ++n)
    {
        // Reloaded on each pass because processMono replaced it with the output.
        y = value;
        filter.processMono (y);
    }
    return y;
}

TEST (BiquadFilter, DefaultsAreA1kHzLowpassThatIsSilentUntilUpdated)
{
    BiquadFilter filter;
    EXPECT_STREQ (filter.getName(), "Biquad Filter");
    EXPECT_EQ (filter.getType(), BiquadFilter::lowPass);
    EXPECT_EQ (filter.getFrequency(), 1000.0f);
    EXPECT_EQ (filter.getQ(), 0.707f);
    EXPECT_EQ (filter.getGain(), 0.0f);

    filter.setSampleRate (44100.0f);
    // Non-zero inputs, so that zeros coming out show the filter's silence and not the signal's.
    double left = 1.0, right = 1.0;
    filter.processStereo (left, right);
    EXPECT_EQ (left, 0.0);
    EXPECT_EQ (right, 0.0);

    filter.update();
    const auto& c = filter.getCoefficients();
    // A second-order low-pass has a gain equal to Q at its corner, hence 0.707 at 1000 Hz.
    EXPECT_NEAR (test::biquadMagnitude (c.b0, c.b1, c.b2, c.a1, c.a2, 1000.0, 44100.0), 0.707, 1e-3);
}

TEST (BiquadFilter, GainIsHeldWithinTwentyDecibels)
{
    BiquadFilter filter;
    filter.setGain (30.0f);
    EXPECT_EQ (filter.getGain(), 20.0f);
    filter.setGain (-25.0f);
    EXPECT_EQ (filter.getGain(), -20.0f);
    // setup() has to apply the same limit as setGain(): 35 dB is stored as 20.
    filter.setup (BiquadFilter::peaking, 1000.0f, 1.0f, 35.0f);
    EXPECT_EQ (filter.getGain(), 20.0f);
    EXPECT_EQ (filter.getType(), BiquadFilter::peaking);
    EXPECT_EQ (filter.getQ(), 1.0f);
}

TEST (BiquadFilter, UnknownTypesPassTheSignalThrough)
{
    for (int type : { 7, -1, 100 })
    {
        auto filter = makeBiquad (type, 1000.0f, 0.707f, 6.0f, 44100.0f);
        // The closing 0.0 follows non-zero samples, so any remembered signal would show up in it.
        for (double x : { 0.3, -0.7, 1.0, 0.0 })
        {
            double y = x;
            filter.processMono (y);
            EXPECT_EQ (y, x) << "type " << type;
        }
    }
}

// One row of the response table. The DC and Nyquist gains are linear factors, the centre gain is
// in decibels.
struct ResponseCase
{
    const char* name;
    int type;
    float gainDb;
    double dcGain;
    double nyquistGain;
    double centreGainDb; // at the corner frequency (the notch: far below -60 dB)
};

class BiquadResponse : public ::testing::TestWithParam<ResponseCase>
{
};

// Gains at DC, at Nyquist (from the coefficients) and at the corner (measured
// with a sine) for each response type at 1 kHz, Q 0.707, 44.1 kHz.
TEST_P (BiquadResponse, MatchesTheCookbookResponse)
{
    const auto& rc = GetParam();
    auto filter = makeBiquad (rc.type, 1000.0f, 0.707f, rc.gainDb, 44100.0f);
    const auto& c = filter.getCoefficients();

    EXPECT_NEAR (test::biquadMagnitude (c.b0, c.b1, c.b2, c.a1, c.a2, 0.0, 44100.0), rc.dcGain, 1e-9);
    EXPECT_NEAR (test::biquadMagnitude (c.b0, c.b1, c.b2, c.a1, c.a2, 22050.0, 44100.0), rc.nyquistGain, 1e-9);

    // The filter is captured by reference so its state lasts through the sine; x is the lambda's
    // own copy, overwritten and returned.
    const double measured = test::measureGain ([&] (double x) { filter.processMono (x); return x; }, 1000.0, 44100.0);
    // The notch is only held to an upper bound, so the -200 in its row is never compared.
    if (rc.type == BiquadFilter::notch)
        EXPECT_LT (test::toDb (measured), -60.0);
    else
        EXPECT_NEAR (test::toDb (measured), rc.centreGainDb, 0.05);
}

const double shelfUp = std::pow (10.0, 12.0 / 20.0);

INSTANTIATE_TEST_SUITE_P (AllTypes, BiquadResponse,
    ::testing::Values (
        ResponseCase { "LowPass", BiquadFilter::lowPass, 0.0f, 1.0, 0.0, -3.01 },
        ResponseCase { "HighPass", BiquadFilter::highPass, 0.0f, 0.0, 1.0, -3.01 },
        ResponseCase { "BandPass", BiquadFilter::bandPass, 0.0f, 0.0, 0.0, 0.0 },
        ResponseCase { "Notch", BiquadFilter::notch, 0.0f, 1.0, 1.0, -200.0 },
        ResponseCase { "Peaking", BiquadFilter::peaking, 12.0f, 1.0, 1.0, 12.0 },
        ResponseCase { "LowShelf", BiquadFilter::lowShelf, 12.0f, shelfUp, 1.0, 6.0 },
        ResponseCase { "HighShelf", BiquadFilter::highShelf, 12.0f, 1.0, shelfUp, 6.0 }),
    [] (const ::testing::TestParamInfo<ResponseCase>& info) { return std::string (info.param.name); });

TEST (BiquadFilter, LowpassSettlesToOneAndHighpassToZeroOnAConstant)
{
    auto lowpass = makeBiquad (BiquadFilter::lowPass, 1000.0f, 0.707f, 0.0f, 44100.0f);
    auto highpass = makeBiquad (BiquadFilter::highPass, 1000.0f, 0.707f, 0.0f, 44100.0f);
    EXPECT_NEAR (settleOnConstant (lowpass, 1.0), 1.0, 1e-12);
    EXPECT_NEAR (settleOnConstant (highpass, 1.0), 0.0, 1e-12);
}

// Corners at or above Nyquist (a 16 kHz low-pass at 22.05 kHz) are held just
// below it, so the section stays stable and passes low frequencies.
TEST (BiquadFilter, CornersAboveNyquistStayStable)
{
    for (int type : { BiquadFilter::lowPass, BiquadFilter::highPass, BiquadFilter::highShelf })
    {
        auto filter = makeBiquad (type, 16384.0f, 0.707f, 6.0f, 22050.0f);
        // The getter still reports the requested 16384 Hz although Nyquist is 11025 Hz: the limit
        // applies to the coefficients, not to the stored setting.
        EXPECT_EQ (filter.getFrequency(), 16384.0f);

        double peak = 0.0;
        for (int n = 0; n < 22050; ++n)
        {
            // A unit impulse followed by one second of silence, in which an unstable section would
            // grow.
            double y = n == 0 ? 1.0 : 0.0;
            filter.processMono (y);
            peak = std::max (peak, std::abs (y));
        }
        EXPECT_LT (peak, 4.0) << type;

        const auto& c = filter.getCoefficients();
        EXPECT_LT (std::abs (c.a2), 1.0) << type; // both poles inside the unit circle
    }

    auto lowpass = makeBiquad (BiquadFilter::lowPass, 16384.0f, 0.707f, 0.0f, 22050.0f);
    EXPECT_NEAR (settleOnConstant (lowpass, 1.0), 1.0, 1e-9);
}

TEST (BiquadFilter, ResetClearsStateButKeepsCoefficients)
{
    auto filter = makeBiquad (BiquadFilter::lowPass, 2000.0f, 0.707f, 0.0f, 44100.0f);
    // Leaves non-zero state behind for reset() to clear.
    settleOnConstant (filter, 0.5, 100);

    filter.reset();
    double left = 0.5, right = -0.25;
    filter.processStereo (left, right);
    // With no history, the first output is b0 times the input alone.
    EXPECT_DOUBLE_EQ (left, filter.getCoefficients().b0 * 0.5);
    EXPECT_DOUBLE_EQ (right, filter.getCoefficients().b0 * -0.25);
}

TEST (BiquadFilter, RestartSilencesUntilTheNextUpdate)
{
    auto filter = makeBiquad (BiquadFilter::lowPass, 2000.0f, 0.707f, 0.0f, 44100.0f);
    // Unlike reset(), this also stops the filter from passing signal, until update() is called
    // again.
    filter.restart();
    double y = 1.0;
    filter.processMono (y);
    EXPECT_EQ (y, 0.0);
}

} // namespace
} // namespace ze4417
