#include "editor/OrvaneModDelaySyncKnob.h"

#include "dsp/framework/ModelConversions.h"

namespace ze4417
{

namespace
{
    const char* const rateNoteLabels[numRateNoteSteps] {
        "8/1", "4/1", "2/1", "1/1", "1/2D", "1/2", "1/2T", "1/4D", "1/4", "1/4T",
        "1/8D", "1/8", "1/8T", "1/16D", "1/16", "1/16T", "1/32D", "1/32", "1/32T"
    };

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
    return rateNoteLabels[rateNoteStep (static_cast<float> (value))];
}

} // namespace ze4417
