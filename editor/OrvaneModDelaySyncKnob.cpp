#include "editor/OrvaneModDelaySyncKnob.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"

namespace ze4417
{

namespace
{
    // 1/18.1 in single precision: 19 steps that each sit just below a k/18.
    constexpr double rateSyncInterval = 0.05524861812591553;
} // namespace

OrvaneModDelaySyncKnob::OrvaneModDelaySyncKnob (const juce::String& name)
    : OrvaneKnob (name)
{
    setRange (0.0, 1.0, rateSyncInterval);
}

juce::String OrvaneModDelaySyncKnob::getTextFromValue (double value)
{
    // The host's text of the same parameter, with its unit.
    return parameters::displayTextWithUnit (parameters::rateSync, static_cast<float> (value));
}

} // namespace ze4417
