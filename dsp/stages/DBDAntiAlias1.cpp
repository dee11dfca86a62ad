#include "dsp/stages/DBDAntiAlias1.h"

namespace ze4417
{

void DBDAntiAlias1::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { -20000.0, 0.0, 0.0 };
    static constexpr double denominator[] = { 10000.0, 1.1, 2.068e-5 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
