#pragma once

#include "editor/OrvaneKnob.h"

namespace ze4417
{

/** The modulation-rate knob: its pop-up shows the rate of the 81^x law up to
    20 Hz, never below 0.01 Hz, with two decimals. */
class OrvaneModRateFreq20HzMaxLog10Knob final : public OrvaneKnob
{
public:
    explicit OrvaneModRateFreq20HzMaxLog10Knob (const juce::String& name);

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneModRateFreq20HzMaxLog10Knob)
};

} // namespace ze4417
