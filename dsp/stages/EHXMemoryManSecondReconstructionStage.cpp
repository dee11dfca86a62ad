#include "dsp/stages/EHXMemoryManSecondReconstructionStage.h"
