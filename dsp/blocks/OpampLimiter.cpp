#include "dsp/blocks/OpampLimiter.h"

#include <cmath>

namespace ze4417
{

double OpampLimiter::limitAboveThreshold (double x, double a) noexcept
{
    double gain;

    if (a >= kneeTop)
    {
        gain = ceiling / a;
    }
    else
    {
        // Inside the knee the gain is continuous in value and slope with
        // both the linear region and the ceiling.
        const double levelDb = std::log (a) * 8.685889638065037;
        const double d = (levelDb - thresholdDb) * 0.5;
        gain = std::exp ((thresholdDb - levelDb) * d * 0.11512925464970228);
    }

    return static_cast<double> (static_cast<float> (x * gain));
}

} // namespace ze4417
