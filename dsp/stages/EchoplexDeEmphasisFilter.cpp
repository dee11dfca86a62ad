#include "dsp/stages/EchoplexDeEmphasisFilter.h"
