#pragma once

#include "dsp/stages/SZBaseOrder.h"

namespace ze4417
{

/** Third-order section: H(s) = (beta0 + ... + beta3 s^3) / (alpha0 + ... + alpha3 s^3).
    The named stages of order 3 derive from it and only supply the arrays. */
class SZBase3s : public SZBaseOrder<3>
{
};

// Instantiated once, in SZBase3s.cpp.
extern template class SZBaseOrder<3>;

} // namespace ze4417
