#include "dsp/stages/DBPreEmphasisFilter.h"
