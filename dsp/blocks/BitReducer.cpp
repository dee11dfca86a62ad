/*
 * Derives the quantiser's scale, its inverse and the rounding threshold together, so the sample
 * path never mixes two bit depths.
 */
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
    setScale (8388608.0); // 2^23
}

void BitReducer::update()
{
    // 8 bits give a scale of 128, so steps of 1/128.
    setScale (std::ldexp (1.0, bitDepth - 1));
}

void BitReducer::setScale (double newScale) noexcept
{
    scale = newScale;
    inverseScale = 1.0 / newScale;
    clearOfHalfStep = 0.5 - tanhEstimateTolerance * newScale;
    scaleLanes = bothLanes (scale);
    inverseScaleLanes = bothLanes (inverseScale);
    clearOfHalfStepLanes = bothLanes (clearOfHalfStep);
}

} // namespace ze4417
