#include "EditorTestSupport.h"

#include "processor/ParameterText.h"

namespace ze4417
{
namespace
{

using P = parameters::Index;

juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
        &c, &c, now, position, now, 1, false);
}

/** Counts the gestures a host is told of, per parameter. */
struct GestureLog final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int index, bool starting) override { (starting ? begun : ended)[index]++; }
    std::map<int, int> begun, ended;
};

class ValueReadout : public test::EditorFixture
{
protected:
    OrvaneValueReadout& readout() { return editor->getValueReadout(); }

    void hover (OrvaneKnob& knob) { knob.mouseEnter (mouseAt (knob, { 20.0f, 20.0f }, {})); }
    void leave (OrvaneKnob& knob) { knob.mouseExit (mouseAt (knob, { -5.0f, -5.0f }, {})); }

    /** Right-clicks the knob, types `text` and presses Return. */
    void typeInto (OrvaneKnob& knob, const juce::String& text)
    {
        knob.mouseDown (mouseAt (knob, { 20.0f, 20.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
        ASSERT_TRUE (readout().isEntering());
        readout().getEntry().setText (text, false);
        readout().getEntry().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        test::pumpMessages(); // the entry's Return arrives as a message
    }
};

struct Readout
{
    const char* knob;
    int index;
};

// Every knob shows its value, as the host writes it with its unit, in a
// plate above it while hovered: clear of its caption (below the knob) and
// inside the pedal; it follows a turn and goes when the mouse leaves.
TEST_F (ValueReadout, EveryKnobShowsItsValueAboveItWhileHovered)
{
    processor->setParameter (P::delaySyncOn, 1.0f); // so both knobs of a pair can be met
    openEditor();
    for (const auto& r : { Readout { "delayKnob_", P::delay }, Readout { "delaySyncKnob_", P::delaySync },
             Readout { "feedbackKnob_", P::feedback }, Readout { "wetLevelKnob_", P::wetLevel },
             Readout { "dryLevelKnob_", P::dryLevel }, Readout { "rateKnob_", P::rate },
             Readout { "rateSyncKnob_", P::rateSync }, Readout { "depthKnob_", P::depth },
             Readout { "delayTypeKnob_", P::delayType } })
    {
        SCOPED_TRACE (r.knob);
        auto& knob = child<OrvaneKnob> (r.knob);
        hover (knob);
        ASSERT_TRUE (readout().isVisible());
        EXPECT_EQ (readout().getText(), parameters::displayTextWithUnit (r.index, parameter (r.index)));
        EXPECT_TRUE (editor->getLocalBounds().contains (readout().getBounds()));
        EXPECT_LE (readout().getBottom(), knob.getY() + (r.index == P::delayType ? 27 : 0)) << "above the knob's picture";

        knob.setValue (0.75, juce::sendNotificationSync); // as a drag does
        EXPECT_EQ (readout().getText(), parameters::displayTextWithUnit (r.index, parameter (r.index)));

        leave (knob);
        EXPECT_FALSE (readout().isVisible());
    }

    auto& delay = child<OrvaneKnob> ("delayKnob_");
    processor->setParameter (P::delaySyncOn, 0.0f);
    tick();
    hover (delay);
    EXPECT_EQ (readout().getText(), "1049 ms");            // where the loop left it
    processor->setParameterNotifyingHost (P::delay, 0.0f); // host automation while hovered
    tick();
    EXPECT_EQ (readout().getText(), "0 ms");
}

struct Typed
{
    const char* knob;
    int index;
    const char* text;
    const char* shows; // nullptr: refused, nothing changes
};

// A right-click opens a field where a value is typed as hosts and the
// renderer read it; what means nothing changes nothing and the field stays
// open; every change reaches the host as one gesture.
TEST_F (ValueReadout, TypedValuesAreReadAsHostsReadThem)
{
    processor->setParameter (P::delaySyncOn, 1.0f);
    processor->setParameter (P::rateSyncOn, 1.0f);
    openEditor();
    GestureLog gestures;
    for (auto* parameter : processor->getParameters())
        parameter->addListener (&gestures);

    for (const auto& t : { Typed { "delaySyncKnob_", P::delaySync, "1/8D", "1/8D" },
             Typed { "delaySyncKnob_", P::delaySync, "1/7", nullptr }, Typed { "feedbackKnob_", P::feedback, "7.5", "7.50" },
             Typed { "feedbackKnob_", P::feedback, "lots", nullptr }, Typed { "delayTypeKnob_", P::delayType, "tape", "Tape" },
             Typed { "delayTypeKnob_", P::delayType, "Tap", nullptr }, Typed { "rateSyncKnob_", P::rateSync, "1/4T", "1/4T" },
             Typed { "depthKnob_", P::depth, "2", "2.00" } })
    {
        SCOPED_TRACE (juce::String (t.knob) + " " + t.text);
        const auto before = parameter (t.index);
        const auto begunBefore = gestures.begun[t.index];
        typeInto (child<OrvaneKnob> (t.knob), t.text);

        if (t.shows == nullptr)
        {
            EXPECT_EQ (parameter (t.index), before);
            EXPECT_TRUE (readout().isEntering()) << "the field stays open for another try";
            readout().getEntry().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            test::pumpMessages();
            EXPECT_FALSE (readout().isEntering());
            EXPECT_EQ (gestures.begun[t.index], begunBefore);
            continue;
        }
        EXPECT_EQ (parameters::displayText (t.index, parameter (t.index)), t.shows);
        EXPECT_FALSE (readout().isEntering());
        EXPECT_EQ (gestures.begun[t.index], begunBefore + 1);
        EXPECT_EQ (gestures.ended[t.index], gestures.begun[t.index]);
    }

    processor->setParameter (P::delaySyncOn, 0.0f);
    tick();
    typeInto (child<OrvaneKnob> ("delayKnob_"), "350 ms");
    EXPECT_EQ (parameters::displayText (P::delay, parameter (P::delay)), "350");

    for (auto* parameter : processor->getParameters())
        parameter->removeListener (&gestures);
}

// A drag is one gesture; Shift makes it fine (Ctrl too, as before).
TEST_F (ValueReadout, ShiftDragIsFineAndADragIsOneGesture)
{
    openEditor();
    GestureLog gestures;
    processor->getParameters()[P::feedback]->addListener (&gestures);
    auto& knob = child<OrvaneKnob> ("feedbackKnob_");

    auto dragBy = [&] (float pixels, juce::ModifierKeys mods) {
        knob.setValue (0.5, juce::sendNotificationSync);
        const auto down = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        knob.mouseDown (mouseAt (knob, { 32.0f, 32.0f }, down));
        for (int i = 1; i <= 4; ++i)
            knob.mouseDrag (mouseAt (knob, { 32.0f, 32.0f - pixels * (float) i / 4.0f }, down));
        knob.mouseUp (mouseAt (knob, { 32.0f, 32.0f - pixels }, down));
        return knob.getValue() - 0.5;
    };

    const auto plain = dragBy (20.0f, {});
    const auto fine = dragBy (20.0f, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_GT (plain, 0.0);
    EXPECT_GT (fine, 0.0);
    EXPECT_LT (fine, plain * 0.5) << "plain " << plain << ", fine " << fine;
    EXPECT_EQ (gestures.begun[P::feedback], 2);
    EXPECT_EQ (gestures.ended[P::feedback], 2);
    processor->getParameters()[P::feedback]->removeListener (&gestures);
}

// Every knob and switch says in a line what it is and how to play it.
TEST_F (ValueReadout, EveryControlHasATooltip)
{
    openEditor();
    for (const auto* name : { "delayKnob_", "delaySyncKnob_", "feedbackKnob_", "wetLevelKnob_", "dryLevelKnob_", "rateKnob_",
             "rateSyncKnob_", "depthKnob_", "delayTypeKnob_", "bypassButton_", "pingpongOnButton_", "delaySyncOnButton_",
             "stereoModOnButton_", "rateSyncOnButton_", "abButton_", "abCopyButton_", "fileButton_", "presetMenu_" })
    {
        auto* client = dynamic_cast<juce::SettableTooltipClient*> (&child (name));
        ASSERT_NE (client, nullptr) << name;
        EXPECT_TRUE (client->getTooltip().isNotEmpty()) << name;
    }
}

} // namespace
} // namespace ze4417
