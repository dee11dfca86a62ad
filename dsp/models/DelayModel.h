#pragma once

#include "dsp/framework/ModuleModel.h"
#include "dsp/framework/RestingTail.h"

#include <array>
#include <tuple>

namespace ze4417
{

/** What the five delay models have in common besides the shared machinery:
    one modulated delay line of the model's kind, wired into the machinery's
    line hooks, and the per-sample helpers of their chains. Each model (the
    `Model` parameter) adds its own blocks, names them once in
    `forEachOwnBlock` so that their rate, reset, initialise and update are
    handled here, and writes its chain.

    setSampleRate allocates the line's buffers (4000 ms of delay), or only
    sizes them when the line borrows its storage: call it while preparing,
    never on the audio thread. */
template <class Line, class Model>
class DelayModel : public ModuleModel
{
public:
    /** The same defaults in every model: running, 500 ms, feedback 0.5,
        2 Hz, no depth, unity dry and wet. */
    static constexpr std::array<float, numModelParameters> defaultValues {
        1.0f, 0.0f, 0.0f, 0.5f, 0.625f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f / 6.0f, 0.0f, 0.5f, 0.5f
    };

    static constexpr float lineCapacityMs = 4000.0f;

    float getDefaultParameterValue (int index) const override
    {
        return index >= 0 && index < numModelParameters ? defaultValues[(size_t) index] : 0.0f;
    }

    float getTargetDelayMs() const override { return delayLine.getTargetDelay(); }

    void setLineBorrowing (bool shouldBorrow) override { delayLine.getBuffers().setBorrowing (shouldBorrow); }
    int getLineLength() const override { return delayLine.getBufferLength(); }
    void lendLineStorage (double* left, double* right) noexcept override { delayLine.getBuffers().lend (left, right); }

    void setSampleRate (float rate) override
    {
        ModuleModel::setSampleRate (rate);
        delayLine.setSampleRate (rate);
        delayLine.setMaxDelay (lineCapacityMs);
        ownBlocks ([rate] (auto& block) { block.setSampleRate (rate); });
    }

    void reset() override
    {
        delayLine.reset();
        ownBlocks ([] (auto& block) { block.reset(); });
        ModuleModel::reset();
    }

    void initialise() override
    {
        ModuleModel::initialise();
        delayLine.initialise();
        ownBlocks ([] (auto& block) { block.initialise(); });
    }

    void update() override
    {
        // The model's own blocks read nothing the shared update sets.
        ModuleModel::update();
        ownBlocks ([] (auto& block) { block.update(); });
    }

    const Line& getDelayLine() const noexcept { return delayLine; }

    /** How many silent samples a block watches for the tail after the line
        coming to rest (see RestingTail); 0 runs it on every sample. */
    void setTailWatchesPerBlock (int watches) noexcept { restingTail.setWatchesPerBlock (watches); }

protected:
    DelayModel() = default;

    // The machinery's line hooks --------------------------------------------------
    void setLineDelay (float ms) override { delayLine.setDelay (ms); }
    void startLineDelayRamp() override { delayLine.startDelayRamp(); }
    void setLineDepth (float ms) override { delayLine.setDepth (ms); }
    void startLineDepthRamp() override { delayLine.startDepthRamp(); }
    void updateLine() override { delayLine.update(); }
    void jumpLineToTargets() override { delayLine.jumpToTargets(); }

    // Per-sample helpers of the chains ------------------------------------------

    /** The modulation of both sides: the two complementary tables with stereo
        modulation, one shared value otherwise, each smoothed at 1 Hz. */
    void nextModulation (float& left, float& right) noexcept
    {
        float rawLeft = 0.0f, rawRight = 0.0f;

        if (stereoModOn)
        {
            modOscillator.tickStereo (rawLeft, rawRight);
        }
        else
        {
            modOscillator.tickMono (rawLeft);
            rawRight = rawLeft;
        }

        const StereoLanes smoothed = modSmoother.lowpassBoth (StereoLanes { rawLeft, rawRight });
        left = static_cast<float> (smoothed[0]);
        right = static_cast<float> (smoothed[1]);
    }

    float nextModulation() noexcept
    {
        float raw = 0.0f;
        modOscillator.tickMono (raw);
        return static_cast<float> (modSmoother.lowpassLeft (raw));
    }

    /** Adds the scaled feedback memory; ping-pong feeds the mono sum into the
        left line and the left memory only into the right one. The memory
        keeps its value. */
    void mixScaledFeedback (double& left, double& right) const noexcept
    {
        const double amount = feedback;

        if (pingpongOn)
        {
            left = (left + right) * 0.5 + amount * feedbackLeft;
            right = amount * feedbackRight;
        }
        else
        {
            left += amount * feedbackLeft;
            right += amount * feedbackRight;
        }
    }

    /** The memory takes this pass's wet samples, crossed over in ping-pong. */
    void storeFeedback (double left, double right) noexcept
    {
        feedbackLeft = pingpongOn ? right : left;
        feedbackRight = pingpongOn ? left : right;
    }

    /** Dry and wet levels, summed into the output samples. */
    void writeOutput (float& left, float& right, double wetLeft, double wetRight,
        double dryLeft, double dryRight) noexcept
    {
        wetVolume.processStereo (wetLeft, wetRight);
        dryVolume.processStereo (dryLeft, dryRight);
        left = static_cast<float> (wetLeft + dryLeft);
        right = static_cast<float> (wetRight + dryRight);
    }

    void writeOutput (float& sample, double wet, double dry) noexcept
    {
        wetVolume.processMono (wet);
        dryVolume.processMono (dry);
        sample = static_cast<float> (wet + dry);
    }

    /** The chain after the line, for a model that names it: `tailStereo`,
        `tailMono` and `tailBlocks` (a tuple of the blocks they run). A
        silent line's sample takes the resting tail's path (see RestingTail);
        any other runs the tail here. */
    void lineTailStereo (double& left, double& right) noexcept
    {
        if (RestingTail::isSilent (left, right) && restingTail.takesSilentSamples())
        {
            const StereoLanes wet = silentLineTailStereo();
            left = wet[0];
            right = wet[1];
        }
        else
        {
            restingTail.leaveRest();
            static_cast<Model&> (*this).tailStereo (left, right);
        }
    }

    void lineTailMono (double& sample) noexcept
    {
        if (RestingTail::isSilent (sample) && restingTail.takesSilentSamples())
        {
            sample = silentLineTailMono();
        }
        else
        {
            restingTail.leaveRest();
            static_cast<Model&> (*this).tailMono (sample);
        }
    }

    /** Runs an action on every block the model itself adds. */
    template <typename Action>
    void ownBlocks (Action&& action)
    {
        static_cast<Model&> (*this).forEachOwnBlock (action);
    }

    // Out of the chain's loop: the tail only takes this path while its line
    // is silent, and the loop keeps its samples in registers.
    [[gnu::noinline]] StereoLanes silentLineTailStereo() noexcept
    {
        auto& model = static_cast<Model&> (*this);
        const auto& outputs = restingOutputs ([this, &model] {
            double left = 0.0, right = 0.0;
            model.tailStereo (left, right);
            return RestingTail::Outputs { left, right, feedbackLeft, feedbackRight };
        });
        feedbackLeft = outputs[2];
        feedbackRight = outputs[3];
        return StereoLanes { outputs[0], outputs[1] };
    }

    [[gnu::noinline]] double silentLineTailMono() noexcept
    {
        auto& model = static_cast<Model&> (*this);
        const auto& outputs = restingOutputs ([this, &model] {
            double sample = 0.0;
            model.tailMono (sample);
            return RestingTail::Outputs { sample, feedbackLeft, 0.0, 0.0 };
        });
        feedbackLeft = outputs[1];
        return outputs[0];
    }

    /** The resting tail's outputs for a silent sample, watching the
        model's tail blocks while `tail` runs. */
    template <typename Tail>
    const RestingTail::Outputs& restingOutputs (Tail&& tail) noexcept
    {
        return std::apply ([&] (const auto&... blocks) -> const RestingTail::Outputs& {
            return restingTail.silentSample (tail, blocks...);
        },
            static_cast<Model&> (*this).tailBlocks());
    }

    /** The tail's state while its line reads silence (see lineTailStereo). */
    RestingTail restingTail;

    Line delayLine;
};

} // namespace ze4417
