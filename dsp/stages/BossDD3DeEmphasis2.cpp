#include "dsp/stages/BossDD3DeEmphasis2.h"
