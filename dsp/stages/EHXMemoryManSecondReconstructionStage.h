#pragma once

#include "dsp/stages/SZBase4s.h"

namespace ze4417
{

/** Analog model (EHXMemoryMan): the second reconstruction filter. A low-pass
    with a pole pair at 3712 Hz (Q 0.61) and a pole at 7569 Hz, with a low shelf
    from a zero at 0.63 Hz and a pole at 0.87 Hz.

        H(s) = (1 + 0.2538 s) / (1 + 0.1834 s + 1.668e-5 s^2 + 6.066e-10 s^3 + 7.084e-15 s^4)
*/
class EHXMemoryManSecondReconstructionStage final : public SZBase4s
{
public:
    void update() override;
};

} // namespace ze4417
