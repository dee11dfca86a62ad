#include "dsp/stages/SZBase1s.h"

namespace ze4417
{

template class SZBaseOrder<1>;

} // namespace ze4417
