#include "dsp/blocks/OpampLimiter.h"
