/*
 * Checks a gain that moves to its target over a ramp whose length depends on the sample rate.
 * setTarget only names the goal; startRamp begins the move, and the process methods advance it
 * sample by sample. The first ramp of a new or reset object jumps straight to its target, so the
 * gliding tests spend one ramp on reaching a known start.
 */
#include "dsp/blocks/SmoothVolume.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

TEST (SmoothVolume, FirstRampAfterResetJumpsToItsTarget)
{
    SmoothVolume volume;
    volume.setSampleRate (44100.0f);
    volume.reset();
    volume.setTarget (0.5f);
    volume.startRamp();

    double left = 1.0, right = -2.0;
    volume.processStereo (left, right);
    EXPECT_EQ (left, 0.5);
    EXPECT_EQ (right, -1.0);
}

TEST (SmoothVolume, LaterRampsGlideAndEndExactlyOnTarget)
{
    SmoothVolume volume;
    volume.setSampleRate (44100.0f);
    volume.setTarget (0.5f);
    volume.startRamp();
    volume.setTarget (1.0f);
    volume.startRamp();

    // The first ramp has already jumped to 0.5, so the second climbs from there to 1.0 in the 2048
    // samples used at 44100 Hz.
    double previous = 0.5;
    for (int n = 1; n <= 2048; ++n)
    {
        double x = 1.0;
        volume.processMono (x);
        EXPECT_GT (x, previous) << "sample " << n;
        previous = x;
        if (n < 2048)
        {
            EXPECT_LT (x, 1.0);
        }
    }
    EXPECT_EQ (volume.getCurrentGain(), 1.0);

    double after = 0.25;
    volume.processMono (after);
    EXPECT_EQ (after, 0.25);
}

TEST (SmoothVolume, RampLengthFollowsTheSampleRateClass)
{
    // Each class includes its lower bound: 34049 still gives 1024, while 34050 gives 2048.
    const std::pair<float, int> cases[] = {
        { 22050.0f, 1024 }, { 34049.0f, 1024 }, { 34050.0f, 2048 }, { 48000.0f, 2048 },
        { 67999.0f, 2048 }, { 68000.0f, 4096 }, { 96000.0f, 4096 }, { 136000.0f, 8192 }, { 192000.0f, 8192 }
    };

    for (const auto& [rate, length] : cases)
    {
        SmoothVolume volume;
        volume.setSampleRate (rate);
        EXPECT_EQ (volume.getRampLength(), length) << rate;
    }
}

TEST (SmoothVolume, ResetArmsTheNextRampToJump)
{
    SmoothVolume volume;
    volume.setSampleRate (48000.0f);
    volume.setTarget (1.0f);
    volume.startRamp();
    volume.setTarget (0.0f);
    volume.startRamp();

    double x = 1.0;
    volume.processMono (x);
    EXPECT_GT (x, 0.99); // gliding down from 1

    volume.reset();
    volume.setTarget (0.25f);
    volume.startRamp();
    x = 1.0;
    volume.processMono (x);
    EXPECT_EQ (x, 0.25);
}

} // namespace
} // namespace ze4417
