#pragma once

#include <cstdint>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace ze4417
{

/** The left and right channel as the two lanes of one vector register (left
    in lane 0): SSE2 on x86-64, NEON on AArch64. Every operation on it is the
    same IEEE operation on each lane as on a double, so a block that runs its
    one-channel operations, in their order, on both lanes at once gives the
    same bits as running them on each channel in turn, at about half the
    instructions. The build turns floating-point contraction off, so no
    multiply is ever fused with an add on any architecture.

    Platform: GCC's vector extension (Clang has it too). Another compiler
    needs a two-double type with the same operators here. The few operations
    the extension has no operator for take SSE2's instruction on x86-64 and
    a portable form with the same results (NaN and -0.0 included) elsewhere;
    both forms are compiled everywhere, so the tests compare them. */
#if ! defined(__GNUC__)
    #error "StereoLanes needs GCC's or Clang's vector extension"
#endif
using StereoLanes = double __attribute__ ((vector_size (16)));
using StereoLaneBits = std::int64_t __attribute__ ((vector_size (16)));
using StereoFloatLanes = float __attribute__ ((vector_size (8)));

/** |x| in each lane, as x < 0 ? -x : x (NaN and -0.0 pass unchanged). */
inline StereoLanes absoluteLanes (StereoLanes x) noexcept
{
    return x < 0.0 ? -x : x;
}

/** The forms that need no particular instruction set. */
namespace portableLanes
{
    inline StereoLanes magnitude (StereoLanes x) noexcept
    {
        const StereoLaneBits signBits { INT64_MIN, INT64_MIN };
        return (StereoLanes) ((StereoLaneBits) x & ~signBits);
    }

    inline StereoLanes min (StereoLanes a, StereoLanes b) noexcept
    {
        return a < b ? a : b;
    }

    inline StereoLanes max (StereoLanes a, StereoLanes b) noexcept
    {
        return a > b ? a : b;
    }

    inline StereoLanes roundedToFloat (StereoLanes x) noexcept
    {
        return __builtin_convertvector(__builtin_convertvector(x, StereoFloatLanes), StereoLanes);
    }
} // namespace portableLanes

/** |x| in each lane by clearing the sign bit, one instruction instead of
    absoluteLanes' five. Unlike it, -0.0 becomes +0.0 and a NaN loses its
    sign: use it where only a comparison or a later sign decides. */
inline StereoLanes magnitudeLanes (StereoLanes x) noexcept
{
#if defined(__SSE2__)
    return _mm_andnot_pd (_mm_set1_pd (-0.0), x);
#else
    return portableLanes::magnitude (x);
#endif
}

/** a < b ? a : b in each lane (so b when either is NaN): SSE2's minpd,
    which the compiler does not make of the comparison by itself. */
inline StereoLanes minLanes (StereoLanes a, StereoLanes b) noexcept
{
#if defined(__SSE2__)
    return _mm_min_pd (a, b);
#else
    return portableLanes::min (a, b);
#endif
}

/** a > b ? a : b in each lane (so b when either is NaN): SSE2's maxpd. */
inline StereoLanes maxLanes (StereoLanes a, StereoLanes b) noexcept
{
#if defined(__SSE2__)
    return _mm_max_pd (a, b);
#else
    return portableLanes::max (a, b);
#endif
}

/** Each lane rounded to single precision and back, as (double) (float) x. */
inline StereoLanes roundedToFloatLanes (StereoLanes x) noexcept
{
#if defined(__SSE2__)
    return _mm_cvtps_pd (_mm_cvtpd_ps (x));
#else
    return portableLanes::roundedToFloat (x);
#endif
}

/** c in both lanes. A coefficient kept this way is multiplied straight from
    memory; a plain double is loaded and copied into both lanes on every
    sample first. */
inline StereoLanes bothLanes (double c) noexcept
{
    return StereoLanes { c, c };
}

} // namespace ze4417
