#include "dsp/stages/DBPreEmphasisFilter.h"

namespace ze4417
{

void DBPreEmphasisFilter::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { -360000.0, 0.0 };
    static constexpr double denominator[] = { 180000.0, 3.0456000000000003 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
