#include "editor/OrvaneModDelaySyncKnob.h"

#include "dsp/framework/ModelConversions.h"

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
    return rateNoteLabel (rateNoteStep (static_cast<float> (value)));
}

} // namespace ze4417
