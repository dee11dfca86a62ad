#include "dsp/blocks/Compressor.h"
