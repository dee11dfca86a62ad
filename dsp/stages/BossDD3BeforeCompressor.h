#pragma once

#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

/** Digital model (BossDD3): the band filter in front of the compressor, used on
    the input and on the feedback path. It blocks DC (zero at 0 Hz, pole at
    0.15 Hz), passes the bass at 0.955 and the treble at 0.985 (zero at 854 Hz
    against a pole at 881 Hz).

        H(s) = (1.0 s + 1.863e-4 s^2) / (1 + 1.0472 s + 1.891e-4 s^2)
*/
class BossDD3BeforeCompressor final : public SZBase2s
{
public:
    void update() override;
};

} // namespace ze4417
