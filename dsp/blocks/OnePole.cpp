/*
 * Clears the filter and derives its coefficients; a new cutoff or sample rate has no effect until
 * update().
 */
#include "dsp/blocks/OnePole.h"

#include <cmath>

namespace ze4417
{

OnePole::OnePole()
{
    OnePole::reset();
    OnePole::initialise();
}

void OnePole::reset()
{
    state = StereoLanes {};
}

void OnePole::initialise()
{
    b0 = StereoLanes {};
    a1 = StereoLanes {};
}

void OnePole::update()
{
    constexpr double twoPi = 6.283185307179586;
    const double p = std::exp (-twoPi * static_cast<double> (cutoff) / static_cast<double> (sampleRate));
    // Stored negated because the low-pass subtracts a1 * state; b0 = 1 - p then gives unity gain
    // at DC.
    a1 = bothLanes (-p);
    b0 = bothLanes (1.0 - p);
}

} // namespace ze4417
