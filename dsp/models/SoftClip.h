#pragma once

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

} // namespace ze4417
