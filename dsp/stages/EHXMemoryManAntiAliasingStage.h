#pragma once

#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

/** Analog model (EHXMemoryMan): the anti-aliasing filter ahead of the analog
    delay line. A second-order low-pass with gain 1.36, pole pair at 3648 Hz,
    Q 1.01.

        H(s) = 3366000000 / (2475000000 + 106920 s + 4.711 s^2)
*/
class EHXMemoryManAntiAliasingStage final : public SZBase2s
{
public:
    void update() override;
};

} // namespace ze4417
