#include "EditorTestSupport.h"

#include "dsp/framework/ModelConversions.h"

#include <cmath>
#include <set>

namespace ze4417
{
namespace
{

using P = parameters::Index;

/** What a stepped control shows, as a step number: the frame its picture
    draws and, for the note knobs, the label its pop-up writes (-1 when the
    two disagree with each other). */
int shownStep (juce::Component& control, int index)
{
    if (auto* button = dynamic_cast<juce::Button*> (&control))
        return button->getToggleState() ? 1 : 0;

    if (auto* selector = dynamic_cast<OrvaneVantrelKnob*> (&control))
        return selector->getSelectorFrameIndex();

    auto& knob = dynamic_cast<OrvaneKnob&> (control);
    const auto frame = knob.getFrameIndex();
    const auto label = knob.getTextFromValue (knob.getValue());
    const auto expectedLabel = index == P::delaySync ? delayNoteLabel (frame) : rateNoteLabel (frame);
    return label == expectedLabel ? frame : -1;
}

/** Every value a host might send: a fine grid over [0, 1], and a few ulps
    either side of every step's threshold, where rounding decides. */
std::set<float> hostValues (int steps)
{
    std::set<float> values;
    for (int i = 0; i <= 4096; ++i)
        values.insert ((float) i / 4096.0f);

    for (int k = 0; k < steps; ++k)
    {
        for (const auto threshold : { (float) k / (float) (steps - 1), (float) ((double) k / (double) (steps - 1)) })
        {
            auto below = threshold, above = threshold;
            for (int ulp = 0; ulp < 4; ++ulp)
            {
                values.insert (below);
                values.insert (above);
                below = std::nextafter (below, 0.0f);
                above = std::nextafter (above, 1.0f);
            }
        }
    }

    values.erase (values.lower_bound (-1.0f), values.lower_bound (0.0f));
    values.erase (values.upper_bound (1.0f), values.end());
    return values;
}

struct SteppedControl
{
    int index;
    const char* control;
};

class SteppedControls : public test::EditorFixture, public ::testing::WithParamInterface<SteppedControl>
{
};

// A host may send any value to a stepped parameter; the pedal must point at
// what sounds (the type, the note, the switch), not at the nearest picture.
TEST_P (SteppedControls, ShowTheStepTheProcessorUsesForEveryHostValue)
{
    const auto [index, name] = GetParam();
    openEditor();
    auto& control = child (name);

    int mismatches = 0;
    juce::String firstMismatches;
    for (const auto value : hostValues (parameters::numSteps (index)))
    {
        processor->setParameter (index, value);
        tick();

        const auto expected = parameters::stepOf (index, parameter (index));
        const auto shown = shownStep (control, index);
        if (shown != expected && ++mismatches <= 5)
            firstMismatches << juce::String (value, 9) << " plays " << expected << " shows " << shown << "; ";
    }

    EXPECT_EQ (mismatches, 0) << firstMismatches;
}

INSTANTIATE_TEST_SUITE_P (Editor, SteppedControls,
    ::testing::Values (SteppedControl { P::delayType, "delayTypeKnob_" }, SteppedControl { P::delaySync, "delaySyncKnob_" },
        SteppedControl { P::rateSync, "rateSyncKnob_" }, SteppedControl { P::onBypass, "bypassButton_" },
        SteppedControl { P::pingpongOn, "pingpongOnButton_" }, SteppedControl { P::delaySyncOn, "delaySyncOnButton_" },
        SteppedControl { P::stereoModOn, "stereoModOnButton_" }, SteppedControl { P::rateSyncOn, "rateSyncOnButton_" }),
    [] (const auto& info) { return juce::String (info.param.control).trimCharactersAtEnd ("_").toStdString(); });

class TypeSelector : public test::EditorFixture
{
};

// The case a host showed: 0.294 plays Tape, so the selector points at Tape.
TEST_F (TypeSelector, PointsAtTapeForAHostsInBetweenValue)
{
    openEditor();
    processor->setParameter (P::delayType, 0.294f);
    tick();
    EXPECT_EQ (child<OrvaneVantrelKnob> ("delayTypeKnob_").getSelectorFrameIndex(), 2);
    EXPECT_EQ (parameters::delayTypeIndex (parameter (P::delayType)), 2);
}

} // namespace
} // namespace ze4417
