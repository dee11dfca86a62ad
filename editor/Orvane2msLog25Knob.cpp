#include "editor/Orvane2msLog25Knob.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"

namespace ze4417
{

Orvane2msLog25Knob::Orvane2msLog25Knob (const juce::String& name)
    : OrvaneKnob (name)
{
}

juce::String Orvane2msLog25Knob::getTextFromValue (double value)
{
    // The host's text of the same parameter, with its unit.
    return parameters::displayTextWithUnit (parameters::delay, static_cast<float> (value));
}

} // namespace ze4417
