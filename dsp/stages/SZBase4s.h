#pragma once

#include "dsp/stages/SZBaseOrder.h"

namespace ze4417
{

/** Fourth-order section: H(s) = (beta0 + ... + beta4 s^4) / (alpha0 + ... + alpha4 s^4).
    The named stages of order 4 derive from it and only supply the arrays. */
class SZBase4s : public SZBaseOrder<4>
{
};

// Instantiated once, in SZBase4s.cpp.
extern template class SZBaseOrder<4>;

} // namespace ze4417
