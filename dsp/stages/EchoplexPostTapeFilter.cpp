#include "dsp/stages/EchoplexPostTapeFilter.h"
