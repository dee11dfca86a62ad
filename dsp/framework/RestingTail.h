#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace ze4417
{

/** The stretch of a model's chain after its delay line (its tail), skipped
    while the line reads silence and the tail has come to rest.

    A line reads exactly +0.0 until its first echo arrives: after every
    clear, and so for the whole of a type cross-fade at all but the shortest
    delays, where the incoming model would otherwise run its whole chain on
    nothing. Fed +0.0, the tail's filters settle within a few samples on
    zeros of fixed signs. Once one sample of +0.0 leaves every block of the
    tail unchanged, byte for byte, every further sample of +0.0 gives the
    same outputs, so they are recalled instead of computed. The bits are the
    same by construction: nothing is assumed about the blocks, their bytes
    are compared.

    The tail must depend only on its blocks and its input, apart from
    settings that hold for a whole block: beginBlock() forgets everything at
    each block. Watching a sample costs a copy and a comparison of the
    blocks' bytes, so a block watches only its first few silent samples. */
class RestingTail
{
public:
    static constexpr int defaultWatchesPerBlock = 4;

    /** What the tail gives for a sample: the two wet samples, then the
        feedback memory of each side; a mono tail's wet sample and memory. */
    using Outputs = std::array<double, 4>;

    /** How many silent samples a block watches at most; 0 never skips the
        tail, the reference the skipping is held to. */
    void setWatchesPerBlock (int watches) noexcept { watchesPerBlock = watches; }

    /** Call at the start of every block: settings may have changed since. */
    void beginBlock() noexcept
    {
        resting = false;
        watchesLeft = watchesPerBlock;
    }

    /** True when every sample is +0.0, the value a silent line reads. */
    template <typename... Samples>
    static bool isSilent (Samples... samples) noexcept
    {
        return (bitsOf (samples) | ...) == 0;
    }

    /** Whether a silent sample goes to silentSample(): the tail rests, or
        may yet be seen coming to rest in this block. */
    bool takesSilentSamples() const noexcept { return resting || watchesLeft > 0; }

    /** The tail ran on anything else: its outputs no longer hold. */
    void leaveRest() noexcept { resting = false; }

    /** The outputs of the tail for a silent sample: recalled while it rests;
        otherwise `tail` (returning Outputs) runs, watched for whether it
        left its blocks unchanged. Only when takesSilentSamples(). */
    template <typename Tail, typename... Blocks>
    const Outputs& silentSample (Tail&& tail, const Blocks&... blocks) noexcept
    {
        assert (takesSilentSamples());

        if (resting)
            return kept;

        --watchesLeft;
        std::array<unsigned char, (sizeof (Blocks) + ...)> before;
        copyBytes (before.data(), blocks...);
        kept = tail();
        resting = sameBytes (before.data(), blocks...);
        return kept;
    }

private:
    static std::uint64_t bitsOf (double x) noexcept
    {
        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    // The blocks are compared as bytes and never rebuilt from them, so the
    // copy is sound for any block (the void casts say so to the compiler).
    template <typename... Blocks>
    static void copyBytes (unsigned char* to, const Blocks&... blocks) noexcept
    {
        ((std::memcpy (to, static_cast<const void*> (&blocks), sizeof (Blocks)), to += sizeof (Blocks)), ...);
    }

    template <typename... Blocks>
    static bool sameBytes (const unsigned char* from, const Blocks&... blocks) noexcept
    {
        bool same = true;
        ((same = same && std::memcmp (from, static_cast<const void*> (&blocks), sizeof (Blocks)) == 0,
             from += sizeof (Blocks)),
            ...);
        return same;
    }

    Outputs kept {};
    int watchesPerBlock = defaultWatchesPerBlock;
    int watchesLeft = 0;
    bool resting = false;
};

} // namespace ze4417
