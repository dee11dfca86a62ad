#include "dsp/stages/DBDAntiAlias2.h"

namespace ze4417
{

void DBDAntiAlias2::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { -10000.0, 0.0, 0.0 };
    static constexpr double denominator[] = { 10000.0, 0.66, 3.2999999999999996e-5 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
