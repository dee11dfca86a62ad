#pragma once

#include "dsp/blocks/Compressor.h"
#include "dsp/blocks/Expander.h"
#include "dsp/blocks/ModulatingDelayLine.h"
#include "dsp/blocks/OpampLimiter.h"
#include "dsp/models/DelayModel.h"
#include "dsp/stages/BossDD3BeforeCompressor.h"
#include "dsp/stages/BossDD3DeEmphasis2.h"
#include "dsp/stages/BossDD3DeEmphasisFilter.h"
#include "dsp/stages/BossDD3PreEmphasis2.h"
#include "dsp/stages/BossDD3PreEmphasisFilter.h"

namespace ze4417
{

/** The "Digital" delay: a companding loop around a clean modulated line.
    Emphasis and a 2:1 compressor before the line, a biased soft clipper and a
    5 Hz DC blocker in front of it; de-emphasis, a 1:2 expander and a loss of
    0.888 per pass after it; a 40 Hz high-pass and an op-amp limiter at the
    output. */
class BossDD3 final : public DelayModel<ModulatingDelayLine, BossDD3>
{
public:
    BossDD3();

    /** The per-pass loss of the feedback loop (the float 0.888 used in double). */
    static constexpr double loopLoss = static_cast<double> (0.888f);

protected:
    void configureBlocks() override;
    void processChainStereo (float* left, float* right, int numSamples) override;
    void processChainMono (float* samples, int numSamples) override;

private:
    friend DelayModel; // runs the lifecycle over forEachOwnBlock, and the tail

    /** The chain after the line, and the blocks it runs. */
    void tailStereo (double& l, double& r) noexcept;
    void tailMono (double& w) noexcept;
    auto tailBlocks() const noexcept { return std::tie (deEmphasis2, expander, deEmphasis, outputHighpass, limiter); }

    /** Applies `action` to each of this model's own blocks (the limiter,
        which keeps no state and needs no rate, aside). */
    template <typename Action>
    void forEachOwnBlock (Action&& action)
    {
        action (preEmphasis);
        action (preEmphasis2);
        action (inputBand);
        action (feedbackBand);
        action (compressor);
        action (dcBlocker);
        action (outputHighpass);
        action (expander);
        action (deEmphasis2);
        action (deEmphasis);
    }

    BossDD3PreEmphasisFilter preEmphasis;
    BossDD3PreEmphasis2 preEmphasis2;
    BossDD3BeforeCompressor inputBand;
    BossDD3BeforeCompressor feedbackBand;
    Compressor compressor;
    OnePole dcBlocker;
    OnePole outputHighpass;
    Expander expander;
    BossDD3DeEmphasis2 deEmphasis2;
    BossDD3DeEmphasisFilter deEmphasis;
    OpampLimiter limiter;
};

} // namespace ze4417
