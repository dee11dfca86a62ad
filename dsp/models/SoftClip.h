#pragma once

#include "dsp/blocks/StereoLanes.h"

namespace ze4417
{

/** The biased cubic soft clipper of the digital and analog delay circuits.
    The input is shifted by the circuit's bias of 0.74, bent by
    u - u^2/8 - u^3/18 + 1/8 between two thresholds where the curve meets its
    end values with zero slope, and shifted back so that 0 maps to exactly 0.
    The curve is asymmetric: its output carries a level-dependent offset. */
inline double softClip (double x) noexcept
{
    const double u = x - 0.74;
    double y;

    if (u >= 1.811737835407257)
        y = 1.1960587333780515;
    else if (u <= -3.311737847328186)
        y = -2.539808733338052;
    else
        y = u - 0.125 * u * u - 0.0555555555555556 * u * u * u + 0.125;

    return y + 0.6609375555555556;
}

/** softClip on both lanes: the curve is worked out in each and the end
    values chosen where the thresholds are passed, so a lane gets exactly
    softClip's operations and bits without its branches. */
inline StereoLanes softClipLanes (StereoLanes x) noexcept
{
    const StereoLanes u = x - 0.74;
    const StereoLanes curve = u - 0.125 * u * u - 0.0555555555555556 * u * u * u + 0.125;
    StereoLanes y = u >= 1.811737835407257 ? bothLanes (1.1960587333780515) : curve;
    y = u <= -3.311737847328186 ? bothLanes (-2.539808733338052) : y;
    return y + 0.6609375555555556;
}

} // namespace ze4417
