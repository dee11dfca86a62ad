#pragma once

#include <array>
#include <cstdint>

namespace ze4417
{

/** Times taps, given as sample positions, into an interval: two taps set it,
    each further tap refines it to the average of the last intervals (up to
    four). A tap after a pause longer than the longest interval starts a new
    count; a tap sooner than the shortest after the last one is a bounce of
    the same press and is ignored. Plain arithmetic on a fixed array, so the
    audio thread can run it. */
class TapTempo final
{
public:
    /** Intervals between these lengths count, in milliseconds. */
    static constexpr double shortestMs = 50.0;
    static constexpr double longestMs = 2000.0;
    static constexpr int mostIntervals = 4;

    void setSampleRate (double sampleRate) noexcept;

    /** Forgets the taps so far. */
    void reset() noexcept;

    /** A tap at `sample` (a running count); true when it gives a new interval. */
    bool tap (std::int64_t sample) noexcept;

    /** The interval the taps give, in milliseconds (0 before two taps). */
    double getIntervalMs() const noexcept { return intervalMs; }

private:
    double rate = 48000.0;
    std::array<std::int64_t, mostIntervals + 1> taps {};
    int count = 0;
    double intervalMs = 0.0;
};

} // namespace ze4417
