#pragma once

namespace ze4417
{

/** Conversions from normalised parameter values to the models' units, all in
    single precision, and the names of the note steps. Shared by every delay
    model, the processor's display texts and the editor's knobs. */

/** The tops of the knobs' ranges, which the curves below scale: the free
    delay time (synced notes reach further, up to the lines' capacity), the
    modulation rate and depth, and the gain of a level at 10. */
constexpr float maxFreeDelayMs = 2000.0f;
constexpr float maxRateHz = 20.0f;
constexpr float maxDepthMs = 25.0f;
constexpr float maxLevelGain = 2.0f;

/** (9^v - 1) / 8: maps 0..1 onto 0..1 with 0.5 -> 0.25 (so "Delay" 0.5 is 500 ms). */
float delayCurve (float v);

/** (81^v - 1) / 80: maps 0..1 onto 0..1 with 0.5 -> 0.1 (2 Hz rate, 2.5 ms depth). */
float modCurve (float v);

/** The value a curve maps to `curve` (0..1), in double precision: where a
    typed time or rate is turned back into a parameter value. */
double delayCurveInverse (double curve);
double modCurveInverse (double curve);

constexpr int numDelayNoteSteps = 17;
constexpr int numRateNoteSteps = 19;

/** Step 0..16 of the synced delay: ranges of 1/16, open below, closed above. */
int delayNoteStep (float v);

/** Step 0..18 of the synced rate: ranges of 1/18 (thresholds are the float
    values of k/18), from the slowest note to the fastest. */
int rateNoteStep (float v);

/** Length of a synced delay step in half beats (three-decimal triplets). */
float delayNoteMultiplier (int step);

/** Length of a synced rate step in half beats. */
float rateNoteMultiplier (int step);

/** The name of a synced delay step ("1/32T" ... "2/1"). */
const char* delayNoteLabel (int step);

/** The name of a synced rate step ("8/1" ... "1/32T"). */
const char* rateNoteLabel (int step);

/** Synced delay time in seconds: m x 0.5 x (60 / bpm). */
float noteDelaySeconds (float v, float bpm);

/** Synced modulation rate in hertz: 1 / (m x 0.5 x (60 / bpm)). */
float noteRateHz (float v, float bpm);

} // namespace ze4417
