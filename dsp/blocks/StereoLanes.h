#pragma once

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

} // namespace ze4417
