#include "editor/Orvane2msLog25Knob.h"

#include "dsp/framework/ModelConversions.h"

namespace ze4417
{

Orvane2msLog25Knob::Orvane2msLog25Knob (const juce::String& name)
    : OrvaneKnob (name)
{
}

juce::String Orvane2msLog25Knob::getTextFromValue (double value)
{
    // Single precision, like the host's display text of the same parameter.
    const auto milliseconds = delayCurve (static_cast<float> (value)) * maxDelayMs;
    return juce::String (static_cast<int> (milliseconds)) + " ms";
}

} // namespace ze4417
