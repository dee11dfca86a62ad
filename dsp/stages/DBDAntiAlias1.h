#pragma once

#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

/** Lo-Fi model (DeepBlueDelay): the first anti-alias filter ahead of the delay.
    An inverting second-order low-pass with gain 2 and real poles at 1852 Hz and
    6614 Hz.

        H(s) = -20000 / (10000 + 1.1 s + 2.068e-5 s^2)
*/
class DBDAntiAlias1 final : public SZBase2s
{
public:
    void update() override;
};

} // namespace ze4417
