/*
 * Stores the sample rate for derived classes to compute from.
 */
#include "dsp/framework/CommonBase.h"

namespace ze4417
{

void CommonBase::setSampleRate (float rate)
{
    sampleRate = rate;
}

} // namespace ze4417
