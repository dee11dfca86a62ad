#include "editor/OrvaneDelaySyncKnob.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"

namespace ze4417
{

OrvaneDelaySyncKnob::OrvaneDelaySyncKnob (const juce::String& name)
    : OrvaneKnob (name)
{
    setRange (0.0, 1.0, 0.001);
}

juce::String OrvaneDelaySyncKnob::getTextFromValue (double value)
{
    // The host's text of the same parameter, with its unit.
    return parameters::displayTextWithUnit (parameters::delaySync, static_cast<float> (value));
}

} // namespace ze4417
