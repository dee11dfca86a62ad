#include "dsp/blocks/ModulatingReverseDelayLine.h"
