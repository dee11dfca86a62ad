#pragma once

#include "dsp/blocks/BitReducer.h"
#include "dsp/blocks/ModulatingSmearingDelayLine.h"
#include "dsp/blocks/OpampLimiter.h"
#include "dsp/models/DelayModel.h"
#include "dsp/stages/DBDAntiAlias1.h"
#include "dsp/stages/DBDAntiAlias2.h"
#include "dsp/stages/DBDeEmphasisFilter.h"
#include "dsp/stages/DBPreEmphasisFilter.h"

namespace ze4417
{

/** The "Lo-Fi" delay: the input is band-limited and reduced to 12 bits through
    a saturating quantiser, delayed by the smearing line (random jitter of the
    read head), high-passed at 80 Hz and attenuated by 0.55 per pass; the
    feedback memory is low-passed at about 3.4 kHz, so repeats grow darker.
    An op-amp limiter sits at the output. */
class DeepBlueDelay final : public DelayModel<ModulatingSmearingDelayLine, DeepBlueDelay>
{
public:
    DeepBlueDelay();

    /** The shared update, then the bit reducer takes its depth. */
    void update() override;

    static constexpr double loopLoss = static_cast<double> (0.55f);

protected:
    void configureBlocks() override;
    void processChainStereo (float* left, float* right, int numSamples) override;
    void processChainMono (float* samples, int numSamples) override;

private:
    friend DelayModel; // runs the lifecycle over forEachOwnBlock, and the tail

    /** The chain after the line, and the blocks it runs. */
    void tailStereo (double& l, double& r) noexcept;
    void tailMono (double& w) noexcept;
    auto tailBlocks() const noexcept { return std::tie (postLineHighpass, antiAlias2, feedbackLowpass, deEmphasis, limiter); }

    /** Applies `action` to each of this model's own blocks (the limiter,
        which keeps no state and needs no rate, aside). */
    template <typename Action>
    void forEachOwnBlock (Action&& action)
    {
        action (preEmphasis);
        action (deEmphasis);
        action (antiAlias1);
        action (antiAlias2);
        action (postLineHighpass);
        action (feedbackLowpass);
        action (bitReducer);
    }

    BitReducer bitReducer;
    DBPreEmphasisFilter preEmphasis;
    DBDeEmphasisFilter deEmphasis;
    DBDAntiAlias1 antiAlias1;
    DBDAntiAlias2 antiAlias2;
    OnePole postLineHighpass;
    OnePole feedbackLowpass;
    OpampLimiter limiter;
};

} // namespace ze4417
