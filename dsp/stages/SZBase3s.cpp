#include "dsp/stages/SZBase3s.h"
