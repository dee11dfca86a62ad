#include "dsp/stages/EHXMemoryManSecondReconstructionStage.h"

namespace ze4417
{

void EHXMemoryManSecondReconstructionStage::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 1.0, 0.25379999999999997, 0.0, 0.0, 0.0 };
    static constexpr double denominator[] = { 1.0, 0.18340705899999998, 1.6682853553799998e-5, 6.066259277040001e-10, 7.0843001112000006e-15 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
