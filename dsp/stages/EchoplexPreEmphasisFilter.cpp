#include "dsp/stages/EchoplexPreEmphasisFilter.h"
