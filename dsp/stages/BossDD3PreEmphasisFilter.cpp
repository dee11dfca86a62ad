#include "dsp/stages/BossDD3PreEmphasisFilter.h"
