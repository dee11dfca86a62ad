#include "dsp/stages/BossDD3DeEmphasisFilter.h"

namespace ze4417
{

void BossDD3DeEmphasisFilter::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 0.0, -0.04699999988133641, -2.208999968474362e-6, 0.0 };
    static constexpr double denominator[] = { 1.0, 0.03326945091346872, 8.891955768474693e-6, 2.4056008612141714e-12 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
