#include "dsp/blocks/OscBaseClass.h"
