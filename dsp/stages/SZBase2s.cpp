#include "dsp/stages/SZBase2s.h"

namespace ze4417
{

template class SZBaseOrder<2>;

} // namespace ze4417
