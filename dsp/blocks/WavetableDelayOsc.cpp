#include "dsp/blocks/WavetableDelayOsc.h"

#include <cmath>

namespace ze4417
{

WavetableDelayOsc::WavetableDelayOsc()
{
    for (int i = 0; i < tableSize; ++i)
    {
        const float c = static_cast<float> (i) / static_cast<float> (tableSize);
        // Rises 0 -> 1 over the first half of the cycle and falls back over the second.
        const float t = c < 0.5f ? 2.0f * c : 1.0f - (c - 0.5f) * 2.0f;
        table[static_cast<size_t> (i)] = warp (t);
        antiPhaseTable[static_cast<size_t> (i)] = warp (1.0f - t);
    }
}

float WavetableDelayOsc::warp (float t) noexcept
{
    constexpr float a = 2.2313356f;
    constexpr float aMinusOne = 1.2313356f;
    // Written as (A - 1) - ((A - 1) t - 1) so that t = 0 gives exactly A and
    // t = 1 exactly 1: the table ends are exactly 0 and 1.
    // The logarithms are taken in double precision and the quotient rounded
    // to float once: single-precision log differs in its last bit between
    // C libraries, which put different tables (and so different echoes) in
    // the Linux and Windows builds.
    const float ratio = a / (aMinusOne - (aMinusOne * t - 1.0f));
    return static_cast<float> (std::log (static_cast<double> (ratio)) / std::log (static_cast<double> (a)));
}

void WavetableDelayOsc::reset()
{
    phase = 0.0f;
}

void WavetableDelayOsc::initialise()
{
    OscBaseClass::initialise();
    phase = 0.0f;
}

void WavetableDelayOsc::update()
{
    targetIncrement = frequency * static_cast<float> (tableSize) / sampleRate;
}

float WavetableDelayOsc::tick()
{
    float out;
    tickMono (out);
    return out;
}

} // namespace ze4417
