#include "dsp/stages/SZBase4s.h"
