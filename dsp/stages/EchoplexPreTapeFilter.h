#pragma once

#include "dsp/blocks/OnePole.h"
#include "dsp/framework/ModuleBase.h"

namespace ze4417
{

/** Tape model (TapeDelay): the record filter in front of the tape, a band-pass
    made of a one-pole high-pass at 60 Hz followed by a one-pole low-pass at
    2000 Hz (each one-pole H(z) = (1 - p) / (1 - p z^-1), p = exp(-2 pi fc / fs)):

        H(z) = (1 - H60(z)) H2000(z)

    Forwards setSampleRate, reset, initialise and update to its two one-poles;
    its own sample-rate field is not used. */
class EchoplexPreTapeFilter final : public ModuleBase
{
public:
    EchoplexPreTapeFilter();

    void setSampleRate (float rate) override;
    void reset() override;
    void initialise() override;
    void update() override;

    void processStereo (double& left, double& right) override
    {
        highpass.processHighpassStereo (left, right);
        lowpass.processStereo (left, right);
    }

    void processMono (double& sample) override
    {
        highpass.processHighpassMono (sample);
        lowpass.processMono (sample);
    }

    const OnePole& getLowpass() const noexcept { return lowpass; }
    const OnePole& getHighpass() const noexcept { return highpass; }

private:
    OnePole lowpass;  // 2000 Hz, runs second
    OnePole highpass; // 60 Hz, used as its complementary high-pass, runs first
};

} // namespace ze4417
