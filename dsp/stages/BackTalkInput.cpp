#include "dsp/stages/BackTalkInput.h"
