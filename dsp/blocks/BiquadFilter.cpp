/*
 * Turns stored filter settings into the coefficients of a second-order section that runs on one or
 * two channels. The setters only store values; update() designs normalised coefficients from them
 * and the sample rate, and setCoefficients() hands them to both the scalar copy that mono reads
 * and the lane copy that stereo reads. Past samples are kept apart from the coefficients: reset()
 * clears the samples, initialise() the coefficients, so update() must follow initialise() before
 * anything is heard.
 */
#include "dsp/blocks/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace ze4417
{

BiquadFilter::BiquadFilter()
{
    name = "Biquad Filter";
    BiquadFilter::reset();
    BiquadFilter::initialise();
}

void BiquadFilter::setGain (float dB) noexcept
{
    gainDb = std::clamp (dB, -20.0f, 20.0f);
}

// Only the gain is bounded here; q must be nonzero because designCoefficients() divides by it.
void BiquadFilter::setup (int newType, float hz, float newQ, float dB) noexcept
{
    type = newType;
    frequency = hz;
    q = newQ;
    setGain (dB);
}

void BiquadFilter::reset()
{
    state = {};
}

void BiquadFilter::initialise()
{
    // All-zero coefficients, feedback included, make the output 0 whatever the history holds.
    setCoefficients ({});
}

void BiquadFilter::update()
{
    setCoefficients (designCoefficients (type, frequency, q, gainDb, sampleRate));
}

// The two copies must change together, or mono and stereo calls would filter differently.
void BiquadFilter::setCoefficients (const Coefficients& newCoeffs) noexcept
{
    coeffs = newCoeffs;
    laneCoeffs = { bothLanes (coeffs.b0), bothLanes (coeffs.b1), bothLanes (coeffs.b2),
        bothLanes (coeffs.a1), bothLanes (coeffs.a2) };
}

BiquadFilter::Coefficients BiquadFilter::designCoefficients (int type, float frequency, float q,
    float gainDb, float sampleRate)
{
    constexpr double twoPi = 6.283185307179586;
    // Peaking and shelf gains reach A squared, hence 40 and not 20: +20 dB gives A = 3.162 and a
    // gain of 10.
    const double A = std::pow (10.0, static_cast<double> (gainDb) / 40.0);

    // A corner at or above Nyquist (the fixed 12 and 16 kHz low-passes at a
    // 22.05 or 32 kHz rate) would turn alpha negative and the section
    // unstable; such a corner is held just below Nyquist instead.
    const float corner = std::min (frequency, maxCornerRatio * sampleRate);
    // At 22050 Hz a 12 kHz corner is held at 10804.5 Hz, so w0 is about 3.079, just under pi, and
    // its sine stays positive.
    const double w0 = twoPi * static_cast<double> (corner) / static_cast<double> (sampleRate);
    const double s = std::sin (w0);
    const double c = std::cos (w0);
    const double alpha = s / (2.0 * static_cast<double> (q));
    const double beta = std::sqrt (A) * s / static_cast<double> (q);

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;

    // Each case's coefficients as the cookbook lays them out.
    // clang-format off
    switch (type)
    {
        case lowPass:
            b0 = (1.0 - c) / 2.0; b1 = 1.0 - c; b2 = (1.0 - c) / 2.0;
            a0 = 1.0 + alpha; a1 = -2.0 * c; a2 = 1.0 - alpha;
            break;
        case highPass:
            b0 = (1.0 + c) / 2.0; b1 = -(1.0 + c); b2 = (1.0 + c) / 2.0;
            a0 = 1.0 + alpha; a1 = -2.0 * c; a2 = 1.0 - alpha;
            break;
        case bandPass:
            b0 = alpha; b1 = 0.0; b2 = -alpha;
            a0 = 1.0 + alpha; a1 = -2.0 * c; a2 = 1.0 - alpha;
            break;
        case notch:
            b0 = 1.0; b1 = -2.0 * c; b2 = 1.0;
            a0 = 1.0 + alpha; a1 = -2.0 * c; a2 = 1.0 - alpha;
            break;
        case peaking:
            b0 = 1.0 + alpha * A; b1 = -2.0 * c; b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A; a1 = -2.0 * c; a2 = 1.0 - alpha / A;
            break;
        // At 0 dB A is 1 and numerator equals denominator, so the shelf leaves the signal
        // unchanged.
        case lowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * c + beta);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
            b2 = A * ((A + 1.0) - (A - 1.0) * c - beta);
            a0 = (A + 1.0) + (A - 1.0) * c + beta;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
            a2 = (A + 1.0) + (A - 1.0) * c - beta;
            break;
        case highShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * c + beta);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
            b2 = A * ((A + 1.0) + (A - 1.0) * c - beta);
            a0 = (A + 1.0) - (A - 1.0) * c + beta;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
            a2 = (A + 1.0) - (A - 1.0) * c - beta;
            break;
        default: break; // pass-through
    }
    // clang-format on

    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

} // namespace ze4417
