#include "dsp/stages/EchoplexPreTapeFilter.h"
