#include "dsp/blocks/DelayBuffers.h"

#include <algorithm>

namespace ze4417
{

void DelayBuffers::allocate (float bufferMs, float sampleRate)
{
    // Free first so that the old and new buffers never coexist in memory.
    freeStorage();

    const auto newLength = static_cast<int> (static_cast<double> (bufferMs) * 0.001 * static_cast<double> (sampleRate));

    if (newLength <= 0 || borrowing)
    {
        length = std::max (newLength, 0);
        return;
    }

    // The array form of make_unique value-initialises: the buffers start silent.
    ownedLeft = std::make_unique<double[]> (static_cast<size_t> (newLength));
    ownedRight = std::make_unique<double[]> (static_cast<size_t> (newLength));
    left = ownedLeft.get();
    right = ownedRight.get();
    length = newLength;
    freshLeft = newLength;
    freshRight = newLength;
}

void DelayBuffers::setBorrowing (bool shouldBorrow)
{
    borrowing = shouldBorrow;
    freeStorage();
}

void DelayBuffers::freeStorage() noexcept
{
    ownedLeft.reset();
    ownedRight.reset();
    left = nullptr;
    right = nullptr;
    length = 0;
    writeIndex = 0;
    freshLeft = 0;
    freshRight = 0;
}

void DelayBuffers::zeroGap (double* buffer, int fresh) const noexcept
{
    std::fill (buffer + fresh, buffer + writeIndex, 0.0);
}

} // namespace ze4417
