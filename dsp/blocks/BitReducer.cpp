#include "dsp/blocks/BitReducer.h"
