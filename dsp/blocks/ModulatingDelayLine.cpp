#include "dsp/blocks/ModulatingDelayLine.h"
