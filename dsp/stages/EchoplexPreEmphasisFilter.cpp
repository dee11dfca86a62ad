/*
 * Boosts treble by 18 dB; corner and Q must match EchoplexDeEmphasisFilter for the two to cancel.
 */
#include "dsp/stages/EchoplexPreEmphasisFilter.h"

namespace ze4417
{

EchoplexPreEmphasisFilter::EchoplexPreEmphasisFilter()
{
    EchoplexPreEmphasisFilter::reset();
    EchoplexPreEmphasisFilter::initialise();
    shelf.setup (BiquadFilter::highShelf, 2150.0f, 0.37f, 18.0f);
}

} // namespace ze4417
