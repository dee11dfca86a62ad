#include "dsp/stages/BossDD3BeforeCompressor.h"
