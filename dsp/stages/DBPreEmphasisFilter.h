#pragma once

#include "dsp/stages/SZBase1s.h"

namespace ze4417
{

/** Lo-Fi model (DeepBlueDelay): the pre-emphasis amplifier in front of the
    delay line. An inverting gain of 2 with a first-order roll-off at 9.4 kHz.

        H(s) = -360000 / (180000 + 3.0456 s)
*/
class DBPreEmphasisFilter final : public SZBase1s
{
public:
    void update() override;
};

} // namespace ze4417
