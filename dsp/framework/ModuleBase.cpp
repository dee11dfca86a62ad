/*
 * Sets a default name, which a derived constructor can replace afterwards.
 */
#include "dsp/framework/ModuleBase.h"

namespace ze4417
{

ModuleBase::ModuleBase()
{
    name = "ModuleBase";
}

} // namespace ze4417
