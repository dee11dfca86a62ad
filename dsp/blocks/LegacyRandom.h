#pragma once

#include <cstdint>

namespace ze4417
{

/** A small pseudo-random generator owned by the block that uses it: the
    classic C-library linear congruence, state = state * 214013 + 2531011
    (mod 2^32), giving 15-bit values 0 ... 32767.

    Each owner has its own, so two instances in one host never disturb each
    other's sequence and the range is the same on every platform (a library
    rand() may return up to 2^31 - 1). */
class LegacyRandom
{
public:
    static constexpr int maxValue = 32767;

    /** Starts from seed 1, like a C library that was never seeded. */
    LegacyRandom() = default;
    explicit LegacyRandom (std::uint32_t seed) noexcept
        : state (seed)
    {
    }

    void setSeed (std::uint32_t seed) noexcept { state = seed; }

    /** The next value, uniform in 0 ... maxValue. */
    int next() noexcept
    {
        // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
        state = state * 214013u + 2531011u;
        return static_cast<int> ((state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state = 1;
};

} // namespace ze4417
