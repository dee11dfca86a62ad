#include "dsp/stages/EHXMemoryManPreEmphasisStage.h"
