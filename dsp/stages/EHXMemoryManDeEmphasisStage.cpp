#include "dsp/stages/EHXMemoryManDeEmphasisStage.h"

namespace ze4417
{

void EHXMemoryManDeEmphasisStage::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 240000.0, -17978.832, -0.7125433919999999, 0.0 };
    static constexpr double denominator[] = { 240000.0, 24021.168, 2.1170566080000004, 2.56608e-5 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
