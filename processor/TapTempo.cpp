#include "processor/TapTempo.h"

#include <cstddef>

namespace ze4417
{

void TapTempo::setSampleRate (double sampleRate) noexcept
{
    rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    reset();
}

void TapTempo::reset() noexcept
{
    count = 0;
    intervalMs = 0.0;
}

bool TapTempo::tap (std::int64_t sample) noexcept
{
    if (count > 0)
    {
        const double sinceLast = static_cast<double> (sample - taps[(std::size_t) count - 1]) * 1000.0 / rate;
        if (sinceLast < shortestMs)
            return false; // the same press bouncing
        if (sinceLast > longestMs)
            count = 0; // a pause: this tap starts a new count
    }

    // Only the last few taps count, so a player can follow a drifting band.
    if (count == static_cast<int> (taps.size()))
    {
        for (std::size_t i = 1; i < taps.size(); ++i)
            taps[i - 1] = taps[i];
        --count;
    }
    taps[(std::size_t) count++] = sample;

    if (count < 2)
        return false;

    intervalMs = static_cast<double> (taps[(std::size_t) count - 1] - taps[0]) * 1000.0 / rate / (count - 1);
    return true;
}

} // namespace ze4417
