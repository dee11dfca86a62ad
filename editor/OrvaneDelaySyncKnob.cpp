#include "editor/OrvaneDelaySyncKnob.h"

#include "dsp/framework/ModelConversions.h"

namespace ze4417
{

OrvaneDelaySyncKnob::OrvaneDelaySyncKnob (const juce::String& name)
    : OrvaneKnob (name)
{
    setRange (0.0, 1.0, 0.001);
}

juce::String OrvaneDelaySyncKnob::getTextFromValue (double value)
{
    return delayNoteLabel (delayNoteStep (static_cast<float> (value)));
}

} // namespace ze4417
