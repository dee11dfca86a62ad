#include "dsp/stages/DBDeEmphasisFilter.h"
