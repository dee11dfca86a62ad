#include "dsp/stages/BackTalkOutput.h"

namespace ze4417
{

void BackTalkOutput::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { -18000.0, -15.228, 0.0 };
    static constexpr double denominator[] = { 9000.0, 15.236262, 6.989651999999998e-6 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
