#include "editor/OrvaneModRateFreq20HzMaxLog10Knob.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"

namespace ze4417
{

OrvaneModRateFreq20HzMaxLog10Knob::OrvaneModRateFreq20HzMaxLog10Knob (const juce::String& name)
    : OrvaneKnob (name)
{
}

juce::String OrvaneModRateFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    // The host's text of the same parameter, with its unit.
    return parameters::displayTextWithUnit (parameters::rate, static_cast<float> (value));
}

} // namespace ze4417
