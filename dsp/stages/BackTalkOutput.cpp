#include "dsp/stages/BackTalkOutput.h"
