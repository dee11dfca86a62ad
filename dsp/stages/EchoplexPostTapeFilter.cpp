/*
 * Sets the inherited one-pole's cutoff once, at construction, and adds no other behaviour.
 */
#include "dsp/stages/EchoplexPostTapeFilter.h"

namespace ze4417
{

EchoplexPostTapeFilter::EchoplexPostTapeFilter()
{
    setCutoff (5500.0f);
}

} // namespace ze4417
