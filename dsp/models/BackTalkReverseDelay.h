#pragma once

#include "dsp/blocks/ModulatingReverseDelayLine.h"
#include "dsp/models/DelayModel.h"
#include "dsp/stages/BackTalkInput.h"
#include "dsp/stages/BackTalkOutput.h"

namespace ze4417
{

/** The "Reverse" delay: every copy that is heard plays backwards in windowed
    chunks of the delay time, while the copies fed back are the line's plain
    forward-delayed signal. An input band filter, a 5 Hz DC blocker, the
    reverse line, a fixed 0.3 and an output band filter. */
class BackTalkReverseDelay final : public DelayModel<ModulatingReverseDelayLine, BackTalkReverseDelay>
{
public:
    BackTalkReverseDelay();

    static constexpr double outputLoss = static_cast<double> (0.3f);

protected:
    void configureBlocks() override;
    void processChainStereo (float* left, float* right, int numSamples) override;
    void processChainMono (float* samples, int numSamples) override;

private:
    friend DelayModel; // runs the lifecycle over forEachOwnBlock

    /** Applies `action` to each of this model's own blocks. */
    template <typename Action>
    void forEachOwnBlock (Action&& action)
    {
        action (dcBlocker);
        action (inputFilter);
        action (outputFilter);
    }

    OnePole dcBlocker;
    BackTalkInput inputFilter;
    BackTalkOutput outputFilter;
};

} // namespace ze4417
