#include "dsp/blocks/ModulatingTapeDelayLine.h"
