/*
 * Checks a one-pole filter by its coefficients and by what it does to steady, sinusoidal and
 * pulsed input. The filters come from makeOnePole, which sets the sample rate and cutoff before
 * calling update(), since the setters alone leave the output at zero. The process methods work in
 * place, so a loop must reload its input before each call.
 */
#include "dsp/blocks/OnePole.h"
#include "support/SignalHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ze4417
{
namespace
{

OnePole makeOnePole (float cutoff, float sampleRate)
{
    OnePole filter;
    filter.setSampleRate (sampleRate);
    filter.setCutoff (cutoff);
    filter.update();
    return filter;
}

TEST (OnePole, IsSilentUntilUpdated)
{
    OnePole filter;
    filter.setSampleRate (44100.0f);
    filter.setCutoff (1000.0f);

    double left = 1.0, right = -1.0;
    filter.processStereo (left, right);
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of a silent sample does not matter here.
    EXPECT_EQ (left, 0.0);
    EXPECT_EQ (right, 0.0);
}

TEST (OnePole, CoefficientsFollowTheCutoff)
{
    const auto filter = makeOnePole (1.0f, 44100.0f);
    const double p = std::exp (-6.283185307179586 / 44100.0);

    EXPECT_DOUBLE_EQ (filter.getA1(), -p);
    EXPECT_DOUBLE_EQ (filter.getB0(), 1.0 - p);
    EXPECT_LT (p, 1.0);
}

TEST (OnePole, LowpassPassesDcAndHighpassBlocksIt)
{
    auto lowpass = makeOnePole (1.0f, 44100.0f);
    auto highpass = makeOnePole (1.0f, 44100.0f);

    double low = 0.0, high = 0.0;
    // Ten seconds at a 1 Hz cutoff leave exp(-20 pi), about 5e-28, of the step still to settle,
    // far inside the 1e-9 tolerance.
    for (int n = 0; n < 44100 * 10; ++n)
    {
        low = 1.0;
        lowpass.processMono (low);
        high = 1.0;
        highpass.processHighpassMono (high);
    }

    EXPECT_NEAR (low, 1.0, 1e-9);
    EXPECT_NEAR (high, 0.0, 1e-9);
}

TEST (OnePole, HalfPowerNearTheCutoff)
{
    auto filter = makeOnePole (100.0f, 48000.0f);
    const double gain = test::measureGain ([&] (double x) { filter.processMono (x); return x; }, 100.0, 48000.0);
    EXPECT_NEAR (test::toDb (gain), -3.0, 0.1);
}

TEST (OnePole, StereoSidesKeepTheirOwnState)
{
    auto filter = makeOnePole (1000.0f, 44100.0f);
    auto mono = makeOnePole (1000.0f, 44100.0f);

    for (int n = 0; n < 100; ++n)
    {
        double left = n % 7 == 0 ? 1.0 : 0.0, right = 0.0;
        double reference = left;
        filter.processStereo (left, right);
        mono.processMono (reference);
        EXPECT_EQ (left, reference);
        EXPECT_EQ (right, 0.0);
    }
}

TEST (OnePole, ResetClearsStateButKeepsCoefficients)
{
    auto filter = makeOnePole (500.0f, 44100.0f);
    double x = 0.0;
    for (int n = 0; n < 50; ++n)
    {
        x = 0.8;
        filter.processMono (x);
    }

    filter.reset();
    double y = 0.8;
    filter.processMono (y);
    // With the state at zero only the b0 term is left, so this one value shows both a cleared
    // history and a kept coefficient.
    EXPECT_DOUBLE_EQ (y, filter.getB0() * 0.8);
}

} // namespace
} // namespace ze4417
