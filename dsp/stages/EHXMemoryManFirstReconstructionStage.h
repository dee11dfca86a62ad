#pragma once

#include "dsp/stages/SZBase3s.h"

namespace ze4417
{

/** Analog model (EHXMemoryMan): the first reconstruction filter after the analog
    delay line. A resonant low-pass (pole pair at 3685 Hz, Q 1.58) with a low
    shelf from a zero at 0.59 Hz and a pole at 1.39 Hz.

        H(s) = (1 + 0.27025 s) / (1 + 0.1143 s + 3.129e-6 s^2 + 2.131e-10 s^3)
*/
class EHXMemoryManFirstReconstructionStage final : public SZBase3s
{
public:
    void update() override;
};

} // namespace ze4417
