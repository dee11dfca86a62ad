#pragma once

#include "dsp/framework/ModuleBase.h"

#include <array>
#include <cstddef>

namespace ze4417
{

/** Digital coefficients of an order-N section, already divided by A0 (so the
    implied a0 is 1). */
template <int N>
struct SZCoefficients
{
    double leadingDenominator = 1.0; // A0 before normalisation, kept for reference
    std::array<double, N> a {};      // a1 ... aN
    std::array<double, N + 1> b {};  // b0 ... bN
};

/** Bilinear transform, without frequency pre-warping, of the analog prototype

               beta0  + beta1  s + ... + betaN  s^N
        H(s) = ------------------------------------
               alpha0 + alpha1 s + ... + alphaN s^N

    with s = K (1 - z^-1) / (1 + z^-1) and K = 2 fs. Multiplying through by
    (1 + z^-1)^N gives the digital polynomials

        A_k = sum over i of alpha_i K^i C(i, k),  B_k likewise from beta,

    where C(i, k) is the coefficient of z^-k in (1 - z^-1)^i (1 + z^-1)^(N - i).
    The result holds A0 and a_k = A_k / A0, b_k = B_k / A0.

    Both arrays hold N + 1 coefficients in ascending powers of s; the
    denominator comes first. K is formed from the single-precision rate widened
    to double, as every block of the library does. Instantiated for N = 1 ... 4. */
template <int N>
SZCoefficients<N> bilinearTransform (const double* denominator, const double* numerator, float sampleRate) noexcept;

/** Base of the fixed filter stages described by an analog transfer function
    H(s): the order classes SZBase1s ... SZBase4s turn it into a digital IIR
    filter at the current sample rate. reset, initialise and update do nothing
    here; a named stage's update() passes its fixed coefficient arrays to
    setAnalogCoefficients(). */
class SZBase : public ModuleBase
{
public:
    /** Both arrays in ascending powers of s, the denominator first; uses the
        current sample rate. */
    virtual void setAnalogCoefficients (const double* denominator, const double* numerator) = 0;
};

} // namespace ze4417
