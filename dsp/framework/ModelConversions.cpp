/*
 * Turns normalised values into times, rates and note steps. The free settings go through
 * exponential curves with matching inverses; the synced ones are first quantised to a step, which
 * then indexes a multiplier and a label table. The note functions chain these parts: value to
 * step, step to length in half beats, length to seconds or hertz at the given tempo.
 */
#include "dsp/framework/ModelConversions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ze4417
{

namespace
{
    // Triplets are these three-decimal values, not exact thirds.
    constexpr std::array<float, numDelayNoteSteps> delayMultipliers {
        0.166f, 0.25f, 0.375f, 0.333f, 0.5f, 0.75f, 0.666f, 1.0f, 1.5f,
        1.333f, 2.0f, 3.0f, 2.666f, 4.0f, 6.0f, 8.0f, 16.0f
    };

    // Entry k belongs to entry k of rateLabels. The values do not fall steadily: 1/2T (2.666)
    // stands before 1/4D (3.0), so the table must not be sorted.
    constexpr std::array<float, numRateNoteSteps> rateMultipliers {
        64.0f, 32.0f, 16.0f, 8.0f, 6.0f, 4.0f, 2.666f, 3.0f, 2.0f, 1.333f,
        1.5f, 1.0f, 0.666f, 0.75f, 0.5f, 0.333f, 0.375f, 0.25f, 0.166f
    };

    constexpr std::array<const char*, numDelayNoteSteps> delayLabels {
        "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D",
        "1/4T", "1/4", "1/4D", "1/2T", "1/2", "1/2D", "1/1", "2/1"
    };

    constexpr std::array<const char*, numRateNoteSteps> rateLabels {
        "8/1", "4/1", "2/1", "1/1", "1/2D", "1/2", "1/2T", "1/4D", "1/4", "1/4T",
        "1/8D", "1/8", "1/8T", "1/16D", "1/16", "1/16T", "1/32D", "1/32", "1/32T"
    };

    /** Step k such that threshold(k-1) < v <= threshold(k), with the first
        step for v <= 0 and the last one above the last threshold. */
    template <typename Threshold>
    int stepFor (float v, int numSteps, Threshold threshold)
    {
        // Written as a negation so that NaN also gives step 0.
        if (! (v > 0.0f))
            return 0;

        // The last step needs no threshold. With 17 delay steps, v = 0.5 stops at k = 8 because
        // 8/16 is included, while anything above 15/16 falls through to step 16.
        for (int k = 1; k < numSteps - 1; ++k)
            if (v <= threshold (k))
                return k;

        return numSteps - 1;
    }
} // namespace

float delayCurve (float v)
{
    return (std::pow (9.0f, v) - 1.0f) * 0.125f;
}

float modCurve (float v)
{
    return (std::pow (81.0f, v) - 1.0f) * 0.0125f;
}

double delayCurveInverse (double curve)
{
    // Undoes delayCurve: 0.25 gives ln(1 + 2) / ln 9 = 0.5.
    return std::log1p (curve * 8.0) / std::log (9.0);
}

double modCurveInverse (double curve)
{
    return std::log1p (curve * 80.0) / std::log (81.0);
}

int delayNoteStep (float v)
{
    return stepFor (v, numDelayNoteSteps, [] (int k) { return static_cast<float> (k) / 16.0f; });
}

int rateNoteStep (float v)
{
    // Divided in double and rounded to float once, so a parameter stored as the float value of
    // k/18 compares equal and lands on step k, not k + 1.
    return stepFor (v, numRateNoteSteps, [] (int k) { return static_cast<float> (static_cast<double> (k) / 18.0); });
}

float delayNoteMultiplier (int step)
{
    // A step outside the table takes the nearest end.
    return delayMultipliers[(size_t) std::clamp (step, 0, numDelayNoteSteps - 1)];
}

float rateNoteMultiplier (int step)
{
    return rateMultipliers[(size_t) std::clamp (step, 0, numRateNoteSteps - 1)];
}

const char* delayNoteLabel (int step)
{
    return delayLabels[(size_t) std::clamp (step, 0, numDelayNoteSteps - 1)];
}

const char* rateNoteLabel (int step)
{
    return rateLabels[(size_t) std::clamp (step, 0, numRateNoteSteps - 1)];
}

float noteDelaySeconds (float v, float bpm)
{
    // At 120 bpm, v = 0.5 is step 8 (1/8D): 1.5 * 0.5 * 0.5 = 0.375 s.
    return delayNoteMultiplier (delayNoteStep (v)) * 0.5f * (60.0f / bpm);
}

float noteRateHz (float v, float bpm)
{
    return 1.0f / (rateNoteMultiplier (rateNoteStep (v)) * 0.5f * (60.0f / bpm));
}

} // namespace ze4417
