#pragma once

#include <algorithm>
#include <cmath>

// Plain helpers shared by the JUCE host tests and the lilv host: they look at
// the output of a click sent through the plug-in. No JUCE, no LV2 here.

namespace ze4417::host
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr const char* pluginUri = "https://orvane.invalid/plugins/vantrel-ze4417";

inline int msToSamples (double ms)
{
    return static_cast<int> (std::lround (ms * 0.001 * sampleRate));
}

inline double samplesToMs (int samples)
{
    return 1000.0 * samples / sampleRate;
}

/** The loudest sample in [from, to): where it is and how loud. */
struct Peak
{
    int index = -1;
    float magnitude = 0.0f;
};

inline Peak findPeak (const float* samples, int numSamples, int from, int to)
{
    Peak peak;
    from = std::max (0, from);
    to = std::min (numSamples, to);

    for (int i = from; i < to; ++i)
    {
        const float magnitude = std::abs (samples[i]);
        if (magnitude > peak.magnitude)
            peak = { i, magnitude };
    }

    return peak;
}

/** The largest jump between neighbouring samples in [from, to): a click
    shows as a step far above the signal's own. */
inline float largestStep (const float* samples, int from, int to)
{
    float step = 0.0f;
    for (int i = std::max (1, from); i < to; ++i)
        step = std::max (step, std::abs (samples[i] - samples[i - 1]));
    return step;
}

/** What one output channel did with a click sent in at `clickAt`. */
struct ClickResponse
{
    Peak dry;   ///< the first 5 ms
    Peak quiet; ///< from 5 ms after the click to 20 ms before the echo is due
    Peak echo;  ///< from 20 ms before the echo is due to 120 ms after

    double echoDelayMs (int clickAt) const { return samplesToMs (echo.index - clickAt); }
};

inline ClickResponse analyseClick (const float* samples, int numSamples, int clickAt, double expectedDelayMs)
{
    const int due = clickAt + msToSamples (expectedDelayMs);
    ClickResponse response;
    response.dry = findPeak (samples, numSamples, clickAt, clickAt + msToSamples (5.0));
    response.quiet = findPeak (samples, numSamples, clickAt + msToSamples (5.0), due - msToSamples (20.0));
    response.echo = findPeak (samples, numSamples, due - msToSamples (20.0), due + msToSamples (120.0));
    return response;
}

} // namespace ze4417::host
