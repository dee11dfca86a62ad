#pragma once

#include "dsp/stages/SZBaseOrder.h"

namespace ze4417
{

/** Second-order section: H(s) = (beta0 + beta1 s + beta2 s^2) / (alpha0 + alpha1 s + alpha2 s^2).
    The named stages of order 2 derive from it and only supply the arrays. */
class SZBase2s : public SZBaseOrder<2>
{
};

// Instantiated once, in SZBase2s.cpp.
extern template class SZBaseOrder<2>;

} // namespace ze4417
