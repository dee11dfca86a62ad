#include "dsp/stages/BossDD3PreEmphasisFilter.h"

namespace ze4417
{

void BossDD3PreEmphasisFilter::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 0.0, -0.03299999991668301, -8.840699873830372e-6, 0.0 };
    static constexpr double denominator[] = { 1.0, 0.04726898887814218, 2.260474709206608e-6, 2.4056008612141714e-12 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
