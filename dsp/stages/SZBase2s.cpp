#include "dsp/stages/SZBase2s.h"
