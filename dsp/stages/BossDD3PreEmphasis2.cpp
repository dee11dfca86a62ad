#include "dsp/stages/BossDD3PreEmphasis2.h"
