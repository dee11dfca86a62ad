#include "dsp/stages/DBDAntiAlias2.h"
