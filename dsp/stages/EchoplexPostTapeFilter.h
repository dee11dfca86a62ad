#pragma once

#include "dsp/blocks/OnePole.h"

namespace ze4417
{

/** Tape model (TapeDelay): the playback filter after the tape, a one-pole
    low-pass at 5500 Hz,

        H(z) = (1 - p) / (1 - p z^-1),  p = exp(-2 pi 5500 / fs).
*/
class EchoplexPostTapeFilter final : public OnePole
{
public:
    EchoplexPostTapeFilter();
};

} // namespace ze4417
