#pragma once

#include "dsp/framework/DspBase.h"

namespace ze4417
{

/** Root of the complete effects: a named DSP object that the effect classes
    build on. */
class FxModuleBase : public DspBase
{
public:
    FxModuleBase();
};

} // namespace ze4417
