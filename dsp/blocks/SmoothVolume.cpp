#include "dsp/blocks/SmoothVolume.h"
