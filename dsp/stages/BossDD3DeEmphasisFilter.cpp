#include "dsp/stages/BossDD3DeEmphasisFilter.h"
