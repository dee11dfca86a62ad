#pragma once

#include "editor/OrvaneKnob.h"

namespace ze4417
{

/** The tempo-synced modulation-rate knob: 19 note values from "8/1" (slow)
    to "1/32T" (fast). Its interval of 1/18.1 puts step k just below k/18, so
    every reachable value falls inside its own note label. */
class OrvaneModDelaySyncKnob final : public OrvaneKnob
{
public:
    explicit OrvaneModDelaySyncKnob (const juce::String& name);

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneModDelaySyncKnob)
};

} // namespace ze4417
