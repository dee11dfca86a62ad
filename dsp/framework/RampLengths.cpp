/*
 * Sorts a sample rate into four classes and doubles a base length once per class.
 */
#include "dsp/framework/RampLengths.h"

namespace ze4417
{

int sampleRateClass (float sampleRate)
{
    if (sampleRate < 34050.0f)
        return 0;
    if (sampleRate < 68000.0f)
        return 1;
    if (sampleRate < 136000.0f)
        return 2;
    return 3;
}

int rampLengthForRate (float sampleRate)
{
    // For example, 48000 Hz is class 1, so 1024 << 1 = 2048.
    return 1024 << sampleRateClass (sampleRate);
}

int delayGlideLengthForRate (float sampleRate)
{
    return 16384 << sampleRateClass (sampleRate);
}

} // namespace ze4417
