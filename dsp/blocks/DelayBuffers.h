#pragma once

#include <cmath>
#include <memory>

namespace ze4417
{

/** The two circular sample buffers of a delay line, their write head and the
    fractional read. Positions are single precision, samples and the
    interpolation double precision.

    Clearing takes constant time, so that the events that start the echoes
    afresh never stall the audio thread (a line holds seconds of audio: filling
    it with zeros took milliseconds at high rates). Each buffer instead knows
    which part of itself is stale: after a clear the write head restarts at
    element 0 and only ever restarts there again, so the elements written since
    form a prefix [0, fresh) of the buffer, and a read of any element beyond it
    gives exactly the 0.0 a zero-filled buffer would hold. The only exception,
    a right buffer that resumes writing past its fresh part after a stretch on
    one channel, zero-fills the gap (see zeroGap).

    allocate() allocates memory and so must never run on the audio thread;
    everything else is allocation-free.

    An owner that runs several lines but never all of them at once can lend
    them storage instead (setBorrowing, then lend): allocate() then only
    sizes the buffers, and a line has storage from the moment it is lent
    some. Lent storage reads as silence, as a fresh allocation would, so a
    line sounds the same whichever storage it writes into. */
class DelayBuffers
{
public:
    /** Frees the old buffers, then allocates bufferMs of zeroed audio per
        channel: int (bufferMs * 0.001 * sampleRate) samples, computed in double
        and truncated. Restarts the write head. Allocates. */
    void allocate (float bufferMs, float sampleRate);

    /** From now on allocate() only sizes the buffers (getLength()) and frees
        what it owned: the storage comes from lend(). Call it before
        allocate(), while preparing. */
    void setBorrowing (bool shouldBorrow);

    /** Writes into storage of at least getLength() elements per channel from
        now on, owned by the lender, and clears (constant time): whatever the
        storage holds reads as silence. */
    void lend (double* leftStorage, double* rightStorage) noexcept
    {
        left = leftStorage;
        right = rightStorage;
        clear();
    }

    /** Both buffers read as silence from now on, until written again, and the
        write head restarts at element 0. Constant time. */
    void clear() noexcept
    {
        writeIndex = 0;
        freshLeft = 0;
        freshRight = 0;
    }

    bool isAllocated() const noexcept { return left != nullptr; }
    int getLength() const noexcept { return length; }

    int getWriteIndex() const noexcept { return writeIndex; }
    void restartWriting() noexcept { writeIndex = 0; }

    /** How many elements from the start hold audio written since the last clear. */
    int getFreshLeft() const noexcept { return freshLeft; }
    int getFreshRight() const noexcept { return freshRight; }

    void writeLeft (double x) noexcept
    {
        left[writeIndex] = x;
        extendFresh (left, freshLeft);
    }

    void writeRight (double x) noexcept
    {
        right[writeIndex] = x;
        extendFresh (right, freshRight);
    }

    void advanceWriteIndex() noexcept
    {
        if (++writeIndex >= length)
            writeIndex = 0;
    }

    /** The position ms milliseconds behind head, in samples (single precision). */
    static float positionBehind (int head, float ms, float sampleRate) noexcept
    {
        return static_cast<float> (head) - ms * 0.001f * sampleRate;
    }

    double readLeft (float pos) const noexcept { return read (left, freshLeft, pos); }
    double readRight (float pos) const noexcept { return read (right, freshRight, pos); }

    /** Linear interpolation at pos, wrapped into the buffer first; elements
        at or beyond fresh read as 0.0. */
    double read (const double* buffer, int fresh, float pos) const noexcept
    {
        pos = wrap (pos);
        // pos is not negative, so truncation is floor (without a library call).
        const auto i = static_cast<int> (pos);
        const auto frac = static_cast<double> (pos - static_cast<float> (i));
        const int j = i + 1 < length ? i + 1 : 0;
        const double a = i < fresh ? buffer[i] : 0.0;
        const double b = j < fresh ? buffer[j] : 0.0;
        return (1.0 - frac) * a + frac * b;
    }

    /** Wraps a read position into [0, length): add one length when negative,
        then the remainder of a division by the length. */
    float wrap (float pos) const noexcept
    {
        const auto len = static_cast<float> (length);

        if (pos < 0.0f)
            pos += len;

        if (pos >= len)
        {
            // Below two lengths the subtraction is exact (the operands are
            // within a factor of two), so it equals fmod and spares its cost.
            pos = pos < 2.0f * len ? pos - len : std::fmod (pos, len);
        }
        else if (pos < 0.0f)
        {
            // Only a read more than a whole buffer behind gets here: the owner
            // keeps delay plus modulation inside the buffer. Fold it back in
            // rather than read outside the memory.
            pos = std::fmod (pos, len) + len;
        }

        // Rounding up to the length, or a NaN position.
        if (! (pos < len))
            pos = 0.0f;

        return pos;
    }

private:
    /** Once the whole buffer is fresh (the steady state) this never branches. */
    void extendFresh (double* buffer, int& fresh) const noexcept
    {
        if (writeIndex >= fresh)
        {
            if (writeIndex > fresh)
                zeroGap (buffer, fresh);
            fresh = writeIndex + 1;
        }
    }

    /** The right buffer is not written while a line runs on one channel, so
        when two channels start again its writes may begin past its fresh
        part: the stale elements between become true zeros, keeping the fresh
        part a prefix. The left buffer, written on every call, never needs it. */
    void zeroGap (double* buffer, int fresh) const noexcept;

    /** Frees what it owns, forgets lent storage and empties the buffers. */
    void freeStorage() noexcept;

    std::unique_ptr<double[]> ownedLeft;
    std::unique_ptr<double[]> ownedRight;
    double* left = nullptr; // the owned or the lent storage
    double* right = nullptr;
    bool borrowing = false;
    int length = 0;
    int writeIndex = 0;
    int freshLeft = 0;
    int freshRight = 0;
};

} // namespace ze4417
