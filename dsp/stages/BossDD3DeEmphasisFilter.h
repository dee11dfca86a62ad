#pragma once

#include "dsp/stages/SZBase3s.h"

namespace ze4417
{

/** Digital model (BossDD3): the output de-emphasis network. An inverting treble
    cut that blocks DC (zeros at 0 Hz and 3386 Hz, poles at 4.8 Hz, 591 Hz and
    588 kHz); nearly the inverse of BossDD3PreEmphasisFilter in the audio band.

        H(s) = (-0.047 s - 2.209e-6 s^2) / (1 + 0.03327 s + 8.892e-6 s^2 + 2.406e-12 s^3)
*/
class BossDD3DeEmphasisFilter final : public SZBase3s
{
public:
    void update() override;
};

} // namespace ze4417
