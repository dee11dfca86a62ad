#include "dsp/blocks/LegacyRandom.h"

// The generator is small enough to live in its header; this file keeps the
// one-class-per-pair layout and checks that the header stands on its own.
