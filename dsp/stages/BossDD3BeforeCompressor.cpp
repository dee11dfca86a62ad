#include "dsp/stages/BossDD3BeforeCompressor.h"

namespace ze4417
{

void BossDD3BeforeCompressor::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 0.0, 0.9999999974752427, 0.0001862999996230911 };
    static constexpr double denominator[] = { 1.0, 1.0471862973566726, 0.00018909179961744293 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
