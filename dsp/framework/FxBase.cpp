/*
 * Holds the parameter pointer, block size and tempo of an effect; the derived class supplies the
 * array.
 */
#include "dsp/framework/FxBase.h"

namespace ze4417
{

float FxBase::getParameter (int index) const
{
    // Only a null array is caught here; the index is not checked.
    return values != nullptr ? values[index] : 0.0f;
}

const float* FxBase::getParameterValues() const
{
    return values;
}

int FxBase::getNumParameters() const
{
    return numParameters;
}

void FxBase::setMaxBlockSize (int size)
{
    maxBlockSize = size;
}

int FxBase::getMaxBlockSize() const
{
    return maxBlockSize;
}

void FxBase::setTempo (float bpm)
{
    tempo = bpm;
}

float FxBase::getTempo() const
{
    return tempo;
}

} // namespace ze4417
