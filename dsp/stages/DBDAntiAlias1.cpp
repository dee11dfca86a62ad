#include "dsp/stages/DBDAntiAlias1.h"
