#pragma once

#include "editor/OrvaneKnob.h"

namespace ze4417
{

/** The delay-time knob: its pop-up shows the time of the 9^x law up to
    2000 ms, in whole milliseconds. */
class Orvane2msLog25Knob final : public OrvaneKnob
{
public:
    explicit Orvane2msLog25Knob (const juce::String& name);

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane2msLog25Knob)
};

} // namespace ze4417
