#pragma once

#include "dsp/stages/SZBase3s.h"

namespace ze4417
{

/** Digital model (BossDD3): the input emphasis network. An inverting treble
    boost that blocks DC (zeros at 0 Hz and 594 Hz, poles at 3.4 Hz, 3402 Hz and
    146 kHz); nearly the inverse of BossDD3DeEmphasisFilter in the audio band.

        H(s) = (-0.033 s - 8.841e-6 s^2) / (1 + 0.04727 s + 2.260e-6 s^2 + 2.406e-12 s^3)
*/
class BossDD3PreEmphasisFilter final : public SZBase3s
{
public:
    void update() override;
};

} // namespace ze4417
