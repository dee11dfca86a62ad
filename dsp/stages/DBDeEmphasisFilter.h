#pragma once

#include "dsp/stages/SZBase1s.h"

namespace ze4417
{

/** Lo-Fi model (DeepBlueDelay): the de-emphasis amplifier at the output. An
    inverting gain of 1/2, flat across the audio band (its pole sits at 133 kHz).

        H(s) = -12000 / (24000 + 0.0288 s)
*/
class DBDeEmphasisFilter final : public SZBase1s
{
public:
    void update() override;
};

} // namespace ze4417
