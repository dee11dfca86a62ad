#include "dsp/stages/SZBase1s.h"
