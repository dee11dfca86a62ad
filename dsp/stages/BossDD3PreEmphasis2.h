#pragma once

#include "dsp/blocks/BiquadFilter.h"
#include "dsp/framework/ModuleBase.h"

#include <array>
#include <cstddef>

namespace ze4417
{

/** Digital model (BossDD3): the second input emphasis stage, a sixth-order
    low-pass that band-limits the input: three cookbook low-pass biquads in
    series, 5226 Hz with Q 0.55, then 9015 Hz with Q 1.47, then 9015 Hz with
    Q 1.74:

        H(z) = H1(z) H2(z) H3(z),  Hi(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)

    Forwards setSampleRate, reset, initialise and update to the sections; its
    own sample-rate field is not used. */
class BossDD3PreEmphasis2 final : public ModuleBase
{
public:
    static constexpr std::size_t numSections = 3;

    BossDD3PreEmphasis2();

    void setSampleRate (float rate) override;
    void reset() override;
    void initialise() override;
    void update() override;

    void processStereo (double& left, double& right) override
    {
        for (auto& section : sections)
            section.processStereo (left, right);
    }

    void processMono (double& sample) override
    {
        for (auto& section : sections)
            section.processMono (sample);
    }

    const BiquadFilter& getSection (std::size_t index) const noexcept { return sections[index]; }

private:
    std::array<BiquadFilter, numSections> sections; // processed in index order
};

} // namespace ze4417
