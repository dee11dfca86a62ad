#include "dsp/stages/EHXMemoryManPreEmphasisStage.h"

namespace ze4417
{

void EHXMemoryManPreEmphasisStage::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 100000.0, 40012.0, 4.8 };
    static constexpr double denominator[] = { 200000.0, 40012.0, 2.4 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
