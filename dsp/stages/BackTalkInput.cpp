#include "dsp/stages/BackTalkInput.h"

namespace ze4417
{

void BackTalkInput::update()
{
    // Ascending powers of s, to full double precision.
    static constexpr double numerator[] = { 1.0, 0.0016929179999999999, 7.766279999999998e-10 };
    static constexpr double denominator[] = { 1.0, 0.000846918, 7.766279999999998e-10 };
    setAnalogCoefficients (denominator, numerator);
}

} // namespace ze4417
