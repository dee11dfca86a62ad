#include "dsp/stages/EHXMemoryManDeEmphasisStage.h"
