#include "dsp/blocks/ModulatingSmearingDelayLine.h"
