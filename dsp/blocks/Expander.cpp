#include "dsp/blocks/Expander.h"
