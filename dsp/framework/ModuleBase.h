#pragma once

#include "dsp/framework/DspBase.h"

namespace ze4417
{

/** Base of the per-sample blocks (filters, filter stages, dynamics, bit
    reducer). Each call processes one sample, or one stereo pair, in place in
    double precision. Leaf blocks are final, so calls on blocks held by value
    resolve at compile time. */
class ModuleBase : public DspBase
{
public:
    ModuleBase();

    virtual void processStereo (double& left, double& right) = 0;
    virtual void processMono (double& sample) = 0;
};

} // namespace ze4417
