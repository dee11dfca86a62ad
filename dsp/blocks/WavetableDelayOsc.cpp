#include "dsp/blocks/WavetableDelayOsc.h"
