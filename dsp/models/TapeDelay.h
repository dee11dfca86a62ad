#pragma once

#include "dsp/blocks/LegacyRandom.h"
#include "dsp/blocks/ModulatingTapeDelayLine.h"
#include "dsp/models/DelayModel.h"
#include "dsp/stages/EchoplexDeEmphasisFilter.h"
#include "dsp/stages/EchoplexPostTapeFilter.h"
#include "dsp/stages/EchoplexPreEmphasisFilter.h"
#include "dsp/stages/EchoplexPreTapeFilter.h"

namespace ze4417
{

/** The "Tape" delay: a strong shelving pre-emphasis before the tape and the
    matching de-emphasis after it, error-function saturation, and the tape
    line, whose delay wobbles randomly and glides to a new time over three
    times its length, bending the pitch like a change of tape speed. Each pass
    loses 0.935. */
class TapeDelay final : public DelayModel<ModulatingTapeDelayLine, TapeDelay>
{
public:
    TapeDelay();

    static constexpr double loopLoss = static_cast<double> (0.935f);

protected:
    void processChainStereo (float* left, float* right, int numSamples) override;
    void processChainMono (float* samples, int numSamples) override;

private:
    friend DelayModel; // runs the lifecycle over forEachOwnBlock, and the tail

    /** The chain after the line, and the blocks it runs. */
    void tailStereo (double& l, double& r) noexcept;
    void tailMono (double& w) noexcept;
    auto tailBlocks() const noexcept { return std::tie (postTape, deEmphasis); }

    /** Applies `action` to each of this model's own blocks. */
    template <typename Action>
    void forEachOwnBlock (Action&& action)
    {
        action (preEmphasis);
        action (deEmphasis);
        action (preTape);
        action (postTape);
    }

    /** The tape wobble: one uniform value in 0..1 per sample, from the
        model's own generator so renders are reproducible. */
    float nextWobble() noexcept
    {
        return static_cast<float> (wobbleSource.next()) / 32767.0f;
    }

    EchoplexPreEmphasisFilter preEmphasis;
    EchoplexDeEmphasisFilter deEmphasis;
    EchoplexPreTapeFilter preTape;
    EchoplexPostTapeFilter postTape;
    LegacyRandom wobbleSource;
};

} // namespace ze4417
