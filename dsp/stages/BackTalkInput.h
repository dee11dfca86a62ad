#pragma once

#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

/** Reverse model (BackTalkReverseDelay): the input filter. Unity at DC, rising
    to a gain of 2 above a few hundred hertz (zeros at 94 Hz and 347 kHz, poles
    at 188 Hz and 173 kHz).

        H(s) = (1 + 1.693e-3 s + 7.766e-10 s^2) / (1 + 8.469e-4 s + 7.766e-10 s^2)
*/
class BackTalkInput final : public SZBase2s
{
public:
    void update() override;
};

} // namespace ze4417
