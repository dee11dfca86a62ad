#include "dsp/blocks/BitReducer.h"

namespace ze4417
{

BitReducer::BitReducer()
{
    name = "BitReducer";
    BitReducer::reset();
    BitReducer::initialise();
}

void BitReducer::initialise()
{
    scale = 8388608.0; // 2^23
    inverseScale = 1.0 / 8388608.0;
    clearOfHalfStep = 0.5 - tanhEstimateTolerance * scale;
}

void BitReducer::update()
{
    scale = std::ldexp (1.0, bitDepth - 1);
    inverseScale = 1.0 / scale;
    clearOfHalfStep = 0.5 - tanhEstimateTolerance * scale;
}

} // namespace ze4417
