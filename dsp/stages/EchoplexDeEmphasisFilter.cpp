/*
 * Fixes the shelf's type, corner, Q and cut at construction; the other calls only forward.
 */
#include "dsp/stages/EchoplexDeEmphasisFilter.h"

namespace ze4417
{

EchoplexDeEmphasisFilter::EchoplexDeEmphasisFilter()
{
    EchoplexDeEmphasisFilter::reset();
    EchoplexDeEmphasisFilter::initialise();
    shelf.setup (BiquadFilter::highShelf, 2150.0f, 0.37f, -18.0f);
}

} // namespace ze4417
