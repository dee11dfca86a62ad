#pragma once

#include <emmintrin.h>

namespace ze4417
{

/** The left and right channel as the two lanes of one SSE2 register (left
    in lane 0). Every operation on it is the same IEEE operation on each lane
    as on a double, so a block that runs its one-channel operations, in their
    order, on both lanes at once gives the same bits as running them on each
    channel in turn, at about half the instructions. No FMA contraction: the
    compiler targets plain x86-64 and never fuses a multiply with an add.

    Platform: GCC's vector extension (Clang has it too). Another compiler
    needs a two-double type with the same operators here. */
#if ! defined(__GNUC__)
    #error "StereoLanes needs GCC's or Clang's vector extension"
#endif
using StereoLanes = double __attribute__ ((vector_size (16)));

/** |x| in each lane, as x < 0 ? -x : x (NaN and -0.0 pass unchanged). */
inline StereoLanes absoluteLanes (StereoLanes x) noexcept
{
    return x < 0.0 ? -x : x;
}

/** |x| in each lane by clearing the sign bit, one instruction instead of
    absoluteLanes' five. Unlike it, -0.0 becomes +0.0 and a NaN loses its
    sign: use it where only a comparison or a later sign decides. */
inline StereoLanes magnitudeLanes (StereoLanes x) noexcept
{
    return _mm_andnot_pd (_mm_set1_pd (-0.0), x);
}

/** a < b ? a : b in each lane (so b when either is NaN): SSE2's minpd,
    which the compiler does not make of the comparison by itself. */
inline StereoLanes minLanes (StereoLanes a, StereoLanes b) noexcept
{
    return _mm_min_pd (a, b);
}

/** a > b ? a : b in each lane (so b when either is NaN): SSE2's maxpd. */
inline StereoLanes maxLanes (StereoLanes a, StereoLanes b) noexcept
{
    return _mm_max_pd (a, b);
}

/** c in both lanes. A coefficient kept this way is multiplied straight from
    memory; a plain double is loaded and copied into both lanes on every
    sample first. */
inline StereoLanes bothLanes (double c) noexcept
{
    return StereoLanes { c, c };
}

} // namespace ze4417
