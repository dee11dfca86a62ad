#include "dsp/stages/SZBase.h"
