#include "dsp/stages/SZBase3s.h"

namespace ze4417
{

template class SZBaseOrder<3>;

} // namespace ze4417
