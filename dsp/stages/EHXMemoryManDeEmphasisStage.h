#pragma once

#include "dsp/stages/SZBase3s.h"

namespace ze4417
{

/** Analog model (EHXMemoryMan): the de-emphasis stage at the output. Unity at
    DC, about 0.7 through the bass and mids and a treble cut above about 2 kHz
    (poles at 1.6 Hz, 2160 Hz and 10969 Hz; zeros at 4018 Hz and, in the right
    half plane, 2.1 Hz).

        H(s) = (240000 - 17978.8 s - 0.7125 s^2) / (240000 + 24021.2 s + 2.117 s^2 + 2.566e-5 s^3)
*/
class EHXMemoryManDeEmphasisStage final : public SZBase3s
{
public:
    void update() override;
};

} // namespace ze4417
