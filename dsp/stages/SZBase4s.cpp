#include "dsp/stages/SZBase4s.h"

namespace ze4417
{

template class SZBaseOrder<4>;

} // namespace ze4417
