#pragma once

#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

/** Reverse model (BackTalkReverseDelay): the output filter, nearly the inverse
    of the input filter with an inverting gain of 2: -2 at DC falling to -1 in
    the audio band (zero at 188 Hz, poles at 94 Hz and 347 kHz).

        H(s) = (-18000 - 15.228 s) / (9000 + 15.236 s + 6.99e-6 s^2)
*/
class BackTalkOutput final : public SZBase2s
{
public:
    void update() override;
};

} // namespace ze4417
