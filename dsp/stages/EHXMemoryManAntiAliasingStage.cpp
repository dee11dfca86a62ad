#include "dsp/stages/EHXMemoryManAntiAliasingStage.h"
