#pragma once

namespace ze4417
{

/** Every ramp, fade and glide length in the product derives from one
    classification of the sample rate: below 34050 Hz, below 68000 Hz,
    below 136000 Hz, and above. */
int sampleRateClass (float sampleRate);

/** Level ramps, bypass fades and oscillator glides: 1024, 2048, 4096, 8192 samples. */
int rampLengthForRate (float sampleRate);

/** Delay-time glides: 16384, 32768, 65536, 131072 samples. */
int delayGlideLengthForRate (float sampleRate);

} // namespace ze4417
