#include "dsp/stages/EHXMemoryManFirstReconstructionStage.h"
