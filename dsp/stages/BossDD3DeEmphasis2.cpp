/*
 * Sets up two low-pass sections, at 12163.5 Hz and 16384 Hz, and forwards each lifecycle call to
 * both.
 */
#include "dsp/stages/BossDD3DeEmphasis2.h"

namespace ze4417
{

BossDD3DeEmphasis2::BossDD3DeEmphasis2()
{
    // The qualified name fixes the call to this class's version, with no virtual dispatch during
    // construction.
    BossDD3DeEmphasis2::reset();
    BossDD3DeEmphasis2::initialise();
    sections[0].setup (BiquadFilter::lowPass, 12163.5f, 0.707f, 0.0f);
    sections[1].setup (BiquadFilter::lowPass, 16384.0f, 0.707f, 0.0f);
}

void BossDD3DeEmphasis2::setSampleRate (float rate)
{
    for (auto& section : sections)
        section.setSampleRate (rate);
}

void BossDD3DeEmphasis2::reset()
{
    for (auto& section : sections)
        section.reset();
}

void BossDD3DeEmphasis2::initialise()
{
    for (auto& section : sections)
        section.initialise();
}

void BossDD3DeEmphasis2::update()
{
    for (auto& section : sections)
        section.update();
}

} // namespace ze4417
