#pragma once

#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

/** Analog model (EHXMemoryMan): the pre-emphasis stage in front of the analog
    delay line. 1/2 at DC, 1 through the low mids, rising to 2 in the treble
    (zeros at 0.4 Hz and 1326 Hz, poles at 0.8 Hz and 2653 Hz).

        H(s) = (100000 + 40012 s + 4.8 s^2) / (200000 + 40012 s + 2.4 s^2)
*/
class EHXMemoryManPreEmphasisStage final : public SZBase2s
{
public:
    void update() override;
};

} // namespace ze4417
