#include "dsp/stages/EHXMemoryManAntiAliasingStage.h"

namespace ze4417
{

void EHXMemoryManAntiAliasingStage::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 3366000000.0, 0.0, 0.0 };
    static constexpr double denominator[] = { 2475000000.0, 106920.0, 4.71132288 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
