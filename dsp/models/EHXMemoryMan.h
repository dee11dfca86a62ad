#pragma once

#include "dsp/blocks/Compressor.h"
#include "dsp/blocks/Expander.h"
#include "dsp/blocks/ModulatingDelayLine.h"
#include "dsp/models/DelayModel.h"
#include "dsp/stages/EHXMemoryManAntiAliasingStage.h"
#include "dsp/stages/EHXMemoryManDeEmphasisStage.h"
#include "dsp/stages/EHXMemoryManFirstReconstructionStage.h"
#include "dsp/stages/EHXMemoryManPreEmphasisStage.h"
#include "dsp/stages/EHXMemoryManSecondReconstructionStage.h"

namespace ze4417
{

/** The "Analog" delay: a companding bucket-brigade circuit. Pre-emphasis, a
    2:1 compressor, anti-aliasing and a 4.8 kHz low-pass before the line; the
    clipper right after it, then two reconstruction filters, the 1:2 expander
    and a sign-inverting loss. The feedback memory is itself band-limited by
    two low-passes and two high-passes before it re-enters. */
class EHXMemoryMan final : public DelayModel<ModulatingDelayLine, EHXMemoryMan>
{
public:
    EHXMemoryMan();

    // The circuit's fixed gains (single-precision values used in double).
    static constexpr double inputGain = 0.735288143157959;
    static constexpr double clipGain = 0.3053339123725891;
    static constexpr double loopGain = -0.8330000042915344;
    static constexpr double outputGain = 1.333521842956543;

protected:
    void configureBlocks() override;
    void processChainStereo (float* left, float* right, int numSamples) override;
    void processChainMono (float* samples, int numSamples) override;

private:
    friend DelayModel; // runs the lifecycle over forEachOwnBlock, and the tail

    /** The chain after the line, and the blocks it runs. */
    void tailStereo (double& l, double& r) noexcept;
    void tailMono (double& w) noexcept;
    auto tailBlocks() const noexcept
    {
        return std::tie (firstReconstruction, secondReconstruction, expander, feedbackLowpassA, feedbackLowpassB,
            feedbackHighpassA, feedbackHighpassB, deEmphasis);
    }

    /** Applies `action` to each of this model's own blocks. */
    template <typename Action>
    void forEachOwnBlock (Action&& action)
    {
        action (compressor);
        action (expander);
        action (preEmphasis);
        action (deEmphasis);
        action (antiAliasing);
        action (inputLowpass);
        action (firstReconstruction);
        action (secondReconstruction);
        action (feedbackLowpassA);
        action (feedbackLowpassB);
        action (feedbackHighpassA);
        action (feedbackHighpassB);
    }

    Compressor compressor;
    Expander expander;
    EHXMemoryManPreEmphasisStage preEmphasis;
    EHXMemoryManDeEmphasisStage deEmphasis;
    EHXMemoryManAntiAliasingStage antiAliasing;
    OnePole inputLowpass;
    EHXMemoryManFirstReconstructionStage firstReconstruction;
    EHXMemoryManSecondReconstructionStage secondReconstruction;
    OnePole feedbackLowpassA;
    OnePole feedbackLowpassB;
    OnePole feedbackHighpassA;
    OnePole feedbackHighpassB;
};

} // namespace ze4417
