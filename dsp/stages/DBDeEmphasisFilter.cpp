#include "dsp/stages/DBDeEmphasisFilter.h"

namespace ze4417
{

void DBDeEmphasisFilter::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { -12000.0, 0.0 };
    static constexpr double denominator[] = { 24000.0, 0.0288 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
