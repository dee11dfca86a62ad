#include "EditorTestSupport.h"

#include "ParameterValueText.h"
#include "processor/ParameterText.h"

namespace ze4417
{
namespace
{

using P = parameters::Index;

class ParameterReaders : public test::EditorFixture
{
};

const std::map<int, const char*> knobOf {
    { P::delayType, "delayTypeKnob_" },
    { P::delay, "delayKnob_" },
    { P::delaySync, "delaySyncKnob_" },
    { P::feedback, "feedbackKnob_" },
    { P::rate, "rateKnob_" },
    { P::rateSync, "rateSyncKnob_" },
    { P::depth, "depthKnob_" },
    { P::wetLevel, "wetLevelKnob_" },
    { P::dryLevel, "dryLevelKnob_" },
};

// Every reader of a value shows the same text for it, over the whole range of
// every parameter: the host's parameter object, the processor's text of the
// value it holds, the pedal's knob (the value plate and what assistive
// technology reads), and the host's, the pedal's and the renderer's readings
// of that text, which come back to a value that shows it again.
TEST_F (ParameterReaders, ShowAndReadTheSameTextForEveryValue)
{
    openEditor();
    constexpr int points = 2000;

    for (int index = 0; index < parameters::count; ++index)
    {
        SCOPED_TRACE (parameters::identifier (index));
        auto* host = processor->getParameters()[index];
        const auto unit = parameters::unitLabel (index);
        OrvaneKnob* knob = knobOf.count (index) > 0 ? &child<OrvaneKnob> (knobOf.at (index)) : nullptr;

        for (int i = 0; i <= points; ++i)
        {
            const float v = static_cast<float> (i) / static_cast<float> (points);
            const auto text = host->getText (v, 1024);
            const auto withUnit = unit.isEmpty() ? text : text + " " + unit;
            SCOPED_TRACE (juce::String (v, 6) + " shows " + text);

            ASSERT_EQ (parameters::displayText (index, v), text);
            ASSERT_EQ (parameters::displayTextWithUnit (index, v), withUnit);
            processor->setParameter (index, v);
            ASSERT_EQ (processor->getParameterText (index), text);
            if (knob != nullptr)
            {
                ASSERT_EQ (knob->getTextFromValue (v), withUnit);
            }

            ASSERT_EQ (host->getText (host->getValueForText (text), 1024), text);
            const auto typed = parameters::parseTypedText (index, withUnit);
            ASSERT_TRUE (typed.has_value());
            ASSERT_EQ (parameters::displayText (index, *typed), text);

            // The renderer takes a level as its normalised value (its plain
            // numbers are 0..1), and the rest as the pedal writes them.
            juce::String error;
            const bool isLevel = parameters::kindOf (index) == parameters::Kind::level;
            const auto rendered = parameterText::parse (index, isLevel ? juce::String (v, 6) : withUnit, error);
            ASSERT_TRUE (rendered.has_value()) << error;
            ASSERT_EQ (parameters::displayText (index, *rendered), text);
        }
    }
}

} // namespace
} // namespace ze4417
