#include "dsp/stages/EHXMemoryManFirstReconstructionStage.h"

namespace ze4417
{

void EHXMemoryManFirstReconstructionStage::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 1.0, 0.27025, 0.0, 0.0 };
    static constexpr double denominator[] = { 1.0, 0.11429639999999998, 3.1286822400000006e-6, 2.1314327040000003e-10 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
