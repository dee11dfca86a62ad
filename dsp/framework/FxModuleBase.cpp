/*
 * Replaces the default name once the DspBase part is constructed.
 */
#include "dsp/framework/FxModuleBase.h"

namespace ze4417
{

FxModuleBase::FxModuleBase()
{
    name = "FxModuleBase";
}

} // namespace ze4417
