#include "editor/OrvaneDelaySyncKnob.h"

#include "dsp/framework/ModelConversions.h"

namespace ze4417
{

namespace
{
    const char* const delayNoteLabels[numDelayNoteSteps] {
        "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D",
        "1/4T", "1/4", "1/4D", "1/2T", "1/2", "1/2D", "1/1", "2/1"
    };
} // namespace

OrvaneDelaySyncKnob::OrvaneDelaySyncKnob (const juce::String& name)
    : OrvaneKnob (name)
{
    setRange (0.0, 1.0, 0.001);
}

juce::String OrvaneDelaySyncKnob::getTextFromValue (double value)
{
    return delayNoteLabels[delayNoteStep (static_cast<float> (value))];
}

} // namespace ze4417
