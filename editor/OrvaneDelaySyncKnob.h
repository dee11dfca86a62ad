#pragma once

#include "editor/OrvaneKnob.h"

namespace ze4417
{

/** The tempo-synced delay knob: 17 note values from "1/32T" to "2/1", one
    frame each; the interval of 0.001 lets every value land inside a step. */
class OrvaneDelaySyncKnob final : public OrvaneKnob
{
public:
    explicit OrvaneDelaySyncKnob (const juce::String& name);

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneDelaySyncKnob)
};

} // namespace ze4417
