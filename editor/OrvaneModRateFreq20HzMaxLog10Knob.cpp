#include "editor/OrvaneModRateFreq20HzMaxLog10Knob.h"

#include "dsp/framework/ModelConversions.h"

namespace ze4417
{

OrvaneModRateFreq20HzMaxLog10Knob::OrvaneModRateFreq20HzMaxLog10Knob (const juce::String& name)
    : OrvaneKnob (name)
{
}

juce::String OrvaneModRateFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    // The bottom of the law is 0 Hz, which the oscillator never runs at.
    constexpr float lowestRate = 0.01f;
    const auto hertz = juce::jmax (lowestRate, modCurve (static_cast<float> (value)) * maxRateHz);
    return juce::String (hertz, 2) + " Hz";
}

} // namespace ze4417
