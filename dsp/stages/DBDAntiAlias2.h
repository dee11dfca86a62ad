#pragma once

#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

/** Lo-Fi model (DeepBlueDelay): the second anti-alias filter, after the delay.
    An inverting second-order low-pass with unity gain, pole pair at 2770 Hz,
    Q 0.87.

        H(s) = -10000 / (10000 + 0.66 s + 3.3e-5 s^2)
*/
class DBDAntiAlias2 final : public SZBase2s
{
public:
    void update() override;
};

} // namespace ze4417
