#pragma once

#include "dsp/blocks/BiquadFilter.h"
#include "dsp/framework/ModuleBase.h"

namespace ze4417
{

/** Tape model (TapeDelay): the de-emphasis after the playback filter, a
    treble cut of 18 dB that undoes EchoplexPreEmphasisFilter. One cookbook
    high-shelf biquad, corner 2150 Hz, Q 0.37, gain -18 dB:

        H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)

    Forwards setSampleRate, reset, initialise and update to the biquad; its own
    sample-rate field is not used. */
class EchoplexDeEmphasisFilter final : public ModuleBase
{
public:
    EchoplexDeEmphasisFilter();

    void setSampleRate (float rate) override { shelf.setSampleRate (rate); }
    void reset() override { shelf.reset(); }
    void initialise() override { shelf.initialise(); }
    void update() override { shelf.update(); }

    void processStereo (double& left, double& right) override { shelf.processStereo (left, right); }
    void processMono (double& sample) override { shelf.processMono (sample); }

    const BiquadFilter& getShelf() const noexcept { return shelf; }

private:
    BiquadFilter shelf;
};

} // namespace ze4417
