#pragma once

#include "dsp/stages/SZBaseOrder.h"

namespace ze4417
{

/** First-order section: H(s) = (beta0 + beta1 s) / (alpha0 + alpha1 s).
    The named stages of order 1 derive from it and only supply the arrays. */
class SZBase1s : public SZBaseOrder<1>
{
};

// Instantiated once, in SZBase1s.cpp.
extern template class SZBaseOrder<1>;

} // namespace ze4417
