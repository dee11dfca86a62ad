/*
 * Sets up three low-pass sections and forwards each lifecycle call to them in index order.
 */
#include "dsp/stages/BossDD3PreEmphasis2.h"

namespace ze4417
{

BossDD3PreEmphasis2::BossDD3PreEmphasis2()
{
    BossDD3PreEmphasis2::reset();
    BossDD3PreEmphasis2::initialise();
    sections[0].setup (BiquadFilter::lowPass, 5225.98876953125f, 0.55f, 0.0f);
    // A low-pass biquad's gain at its cutoff equals its Q, so these two reach about 1.47 * 1.74 =
    // 2.56 there, against the first section's roll-off.
    sections[1].setup (BiquadFilter::lowPass, 9014.796875f, 1.47f, 0.0f);
    sections[2].setup (BiquadFilter::lowPass, 9014.796875f, 1.74f, 0.0f);
}

void BossDD3PreEmphasis2::setSampleRate (float rate)
{
    for (auto& section : sections)
        section.setSampleRate (rate);
}

void BossDD3PreEmphasis2::reset()
{
    for (auto& section : sections)
        section.reset();
}

void BossDD3PreEmphasis2::initialise()
{
    for (auto& section : sections)
        section.initialise();
}

void BossDD3PreEmphasis2::update()
{
    for (auto& section : sections)
        section.update();
}

} // namespace ze4417
