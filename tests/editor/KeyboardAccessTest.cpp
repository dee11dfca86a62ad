// The pedal from the keyboard and through assistive technology, in a real
// window (the framework makes a control's accessibility only for a control
// on screen): the order Tab walks, what each control is read out as, what
// the keys do to the parameters the host hears, and the focus ring. CTest
// runs these under xvfb-run; without a display they skip. A whole session
// by keyboard in the standalone program is tests/window's.

#include "EditorTestSupport.h"

#include "editor/OrvaneKnob.h"
#include "editor/PanelSupport.h"
#include "processor/ParameterText.h"

namespace ze4417
{
namespace
{

using P = parameters::Index;
using test::HostEar;
using Role = juce::AccessibilityRole;

class KeyboardAccess : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs a display (CTest runs these under xvfb-run)";
        test::EditorFixture::SetUp();
    }

    /** The editor in a window of its own, as a host shows it. */
    VantrelZE4417AudioProcessorEditor& openWindow()
    {
        openEditor();
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        test::pumpMessages();
        return *editor;
    }

    /** A key as the window system delivers it: to the control with the
        focus, then up through its parents, then the framework's Tab. */
    void type (const juce::KeyPress& key)
    {
        editor->getPeer()->handleKeyPress (key);
        test::pumpMessages();
    }

    static juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }

    std::vector<juce::Component*> tabOrder()
    {
        return editor->createKeyboardFocusTraverser()->getAllComponents (editor.get());
    }

    static juce::String valueOf (juce::Component& control)
    {
        auto* handler = control.getAccessibilityHandler();
        if (handler == nullptr || handler->getValueInterface() == nullptr)
            return "-";
        return handler->getValueInterface()->getCurrentValueAsString();
    }

    static juce::String text (int index, float value) { return parameters::displayTextWithUnit (index, value); }

    /** Presses a key on a control and delivers the click it may post. */
    static bool press (juce::Component& control, const juce::KeyPress& key)
    {
        const bool taken = control.keyPressed (key);
        test::pumpMessages();
        return taken;
    }
};

struct Expected
{
    const char* title;
    Role role;
    juce::String value; // "-" where the role has no value
};

// Tab walks the pedal as it is read, and each control tells a screen reader
// its name, its kind and its value in the pedal's words.
TEST_F (KeyboardAccess, TabWalksThePedalInReadingOrderAndEachControlSaysWhatItIs)
{
    openWindow();
    const auto d = [] (int index) { return parameters::defaultValue (index); };
    const std::vector<Expected> expected {
        { "File menu", Role::button, "-" },
        { "Preset", Role::comboBox, "Init" },
        { "Previous preset", Role::button, "-" },
        { "Next preset", Role::button, "-" },
        { "Parameter set", Role::toggleButton, "A" },
        { "Copy A to B", Role::button, "-" },
        { "Delay sync", Role::toggleButton, "Off" },
        { "Ping-pong", Role::toggleButton, "Off" },
        { "Stereo modulation", Role::toggleButton, "Off" },
        { "Modulation sync", Role::toggleButton, "Off" },
        { "Time", Role::slider, text (P::delay, d (P::delay)) },
        { "Feedback", Role::slider, "5.00" },
        { "Wet", Role::slider, text (P::wetLevel, d (P::wetLevel)) },
        { "Dry", Role::slider, text (P::dryLevel, d (P::dryLevel)) },
        { "Type", Role::comboBox, "Digital" },
        { "Rate", Role::slider, text (P::rate, d (P::rate)) },
        { "Depth", Role::slider, text (P::depth, d (P::depth)) },
        { "Tap tempo", Role::button, "-" },
        { "Effect on", Role::toggleButton, "On" },
        { "About Vantrel ZE4417", Role::button, "-" },
    };

    const auto order = tabOrder();
    ASSERT_EQ (order.size(), expected.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        SCOPED_TRACE (expected[i].title);
        auto* handler = order[i]->getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        EXPECT_EQ (handler->getTitle(), expected[i].title);
        EXPECT_EQ (handler->getRole(), expected[i].role);
        EXPECT_EQ (valueOf (*order[i]), expected[i].value);
        EXPECT_TRUE (handler->getActions().contains (juce::AccessibilityActionType::press)
            || handler->getRole() == Role::slider)
            << "every control but a knob can be pressed";
        EXPECT_FALSE (handler->getHelp().isEmpty()) << "the tooltip is read as help";
    }

    // Synced, the note knobs take the places of the time and rate knobs.
    processor->setParameterNotifyingHost (P::delaySyncOn, 1.0f);
    processor->setParameterNotifyingHost (P::rateSyncOn, 1.0f);
    tick();
    const auto synced = tabOrder();
    ASSERT_EQ (synced.size(), expected.size());
    EXPECT_EQ (synced[10]->getTitle(), "Time (note)");
    EXPECT_EQ (synced[15]->getTitle(), "Rate (note)");
    EXPECT_EQ (valueOf (*synced[6]), "On");
}

/** Pixels of the focus ring's amber in a band around `area` (editor pixels). */
int ringPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    const auto band = area.expanded (6);
    for (int y = band.getY(); y < band.getBottom(); ++y)
        for (int x = band.getX(); x < band.getRight(); ++x)
        {
            if (area.expanded (1).contains (x, y) || ! image.getBounds().contains (x, y))
                continue;
            const auto c = image.getPixelAt (x, y);
            if (std::abs (c.getRed() - 0xf2) < 40 && std::abs (c.getGreen() - 0xa9) < 40 && std::abs (c.getBlue() - 0x3b) < 40)
                ++count;
        }
    return count;
}

// Tab from the pedal enters it, walks every control and comes round; keys
// reach the focused control first and the pedal's own (T) after it; the
// amber ring follows the focus.
TEST_F (KeyboardAccess, TabGoesRoundThePedalKeysReachTheFocusAndTheRingFollows)
{
    openWindow();
    editor->grabKeyboardFocus();
    if (! test::pumpMessagesUntil ([] { return focused() != nullptr; }, 3000))
        GTEST_SKIP() << "the window system gave the window no keyboard focus";

    const juce::KeyPress tab (juce::KeyPress::tabKey), backTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
    type (tab);
    ASSERT_NE (focused(), nullptr);
    EXPECT_EQ (focused()->getTitle(), "File menu");
    for (int i = 0; i < 20; ++i)
        type (tab);
    EXPECT_EQ (focused()->getTitle(), "File menu") << "twenty controls, then round again";
    type (backTab);
    EXPECT_EQ (focused()->getTitle(), "About Vantrel ZE4417");

    // To FEEDBACK: the twelfth control.
    for (int i = 0; i < 12; ++i)
        type (tab);
    ASSERT_EQ (focused()->getTitle(), "Feedback");
    type (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_NEAR (processor->getParameter (P::feedback), 0.51f, 1.0e-6f);

    HostEar taps;
    processor->getParameters()[P::tap]->addListener (&taps);
    type (juce::KeyPress ('t'));
    processor->getParameters()[P::tap]->removeListener (&taps);
    EXPECT_EQ (taps.begun, 1) << "T taps while a knob has the focus";

    tick();
    const auto withRing = editor->createComponentSnapshot (editor->getLocalBounds());
    const auto knob = test::findChild (*editor, "feedbackKnob_").getBounds();
    EXPECT_GT (ringPixels (withRing, knob), 100) << "an amber ring around FEEDBACK";
    EXPECT_EQ (ringPixels (withRing, test::findChild (*editor, "wetLevelKnob_").getBounds()), 0);

    editor->grabKeyboardFocus();
    tick();
    EXPECT_EQ (ringPixels (editor->createComponentSnapshot (editor->getLocalBounds()), knob), 0)
        << "no ring once the pedal itself has the focus";
}

// The value a screen reader reads follows the host's automation and the
// preset's changes, as the pedal's face does.
TEST_F (KeyboardAccess, ValuesFollowTheHost)
{
    openWindow();
    processor->getParameters()[P::delayType]->setValueNotifyingHost (parameters::stepValue (P::delayType, 2));
    processor->getParameters()[P::delay]->setValueNotifyingHost (0.3f);
    processor->getParameters()[P::onBypass]->setValueNotifyingHost (0.0f);
    tick (4);

    EXPECT_EQ (valueOf (test::findChild (*editor, "delayTypeKnob_")), "Tape");
    EXPECT_EQ (valueOf (test::findChild (*editor, "delayKnob_")), text (P::delay, 0.3f));
    EXPECT_EQ (valueOf (test::findChild (*editor, "bypassButton_")), "Off");
    EXPECT_EQ (valueOf (editor->getPresetMenu()), "Init, changed");
}

struct KeyCase
{
    const char* control;
    int parameter;
    juce::KeyPress key;
    float before;
    float after; // the parameter value the host hears
};

// The keys move a knob by a step (Shift: fine), a page, or to its ends; the
// type and the notes step by choice. Each key is one gesture the host
// records.
TEST_F (KeyboardAccess, KeysTurnKnobsAndStepChoicesAsOneGestureEach)
{
    const auto shift = juce::ModifierKeys::shiftModifier;
    const KeyCase cases[] {
        { "feedbackKnob_", P::feedback, juce::KeyPress (juce::KeyPress::upKey), 0.5f, 0.51f },
        { "feedbackKnob_", P::feedback, juce::KeyPress (juce::KeyPress::rightKey), 0.5f, 0.51f },
        { "feedbackKnob_", P::feedback, juce::KeyPress (juce::KeyPress::downKey, shift, 0), 0.5f, 0.499f },
        { "feedbackKnob_", P::feedback, juce::KeyPress (juce::KeyPress::pageUpKey), 0.5f, 0.6f },
        { "feedbackKnob_", P::feedback, juce::KeyPress (juce::KeyPress::pageDownKey), 0.05f, 0.0f },
        { "feedbackKnob_", P::feedback, juce::KeyPress (juce::KeyPress::endKey), 0.5f, 1.0f },
        { "wetLevelKnob_", P::wetLevel, juce::KeyPress (juce::KeyPress::homeKey), 0.5f, 0.0f },
        { "delayTypeKnob_", P::delayType, juce::KeyPress (juce::KeyPress::upKey), 0.0f, parameters::stepValue (P::delayType, 1) },
        { "delayTypeKnob_", P::delayType, juce::KeyPress (juce::KeyPress::endKey), 0.0f, parameters::stepValue (P::delayType, 4) },
        { "delayTypeKnob_", P::delayType, juce::KeyPress (juce::KeyPress::leftKey), parameters::stepValue (P::delayType, 3),
            parameters::stepValue (P::delayType, 2) },
        { "delaySyncKnob_", P::delaySync, juce::KeyPress (juce::KeyPress::downKey), parameters::stepValue (P::delaySync, 10),
            parameters::stepValue (P::delaySync, 9) },
        { "rateSyncKnob_", P::rateSync, juce::KeyPress (juce::KeyPress::pageUpKey), parameters::stepValue (P::rateSync, 3),
            parameters::stepValue (P::rateSync, 7) },
    };

    openWindow();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.control) + " " + c.key.getTextDescription());
        processor->setParameterNotifyingHost (c.parameter, c.before);
        tick();
        HostEar ear;
        auto* parameter = processor->getParameters()[c.parameter];
        parameter->addListener (&ear);
        EXPECT_TRUE (press (test::findChild (*editor, c.control), c.key));
        parameter->removeListener (&ear);

        EXPECT_NEAR (processor->getParameter (c.parameter), c.after, 1.0e-6f);
        EXPECT_EQ (parameters::stepOf (c.parameter, processor->getParameter (c.parameter)),
            parameters::stepOf (c.parameter, c.after));
        EXPECT_EQ (ear.begun, 1);
        EXPECT_EQ (ear.ended, 1);
        EXPECT_EQ (ear.values.size(), 1);
    }

    // Keys that are not the knob's go on to the pedal and the host.
    auto& feedback = test::findChild (*editor, "feedbackKnob_");
    EXPECT_FALSE (feedback.keyPressed (juce::KeyPress ('t')));
    EXPECT_FALSE (feedback.keyPressed (juce::KeyPress (juce::KeyPress::tabKey)));
    EXPECT_FALSE (feedback.keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::ctrlModifier, 0)));
}

// Space and Enter press a focused switch, the footswitch or a button, as a
// click does; the host hears one gesture.
TEST_F (KeyboardAccess, SpaceAndEnterPressSwitchesAndButtons)
{
    openWindow();
    for (const auto& [name, index, key] : { std::tuple { "pingpongOnButton_", (int) P::pingpongOn, juce::KeyPress::spaceKey },
             std::tuple { "bypassButton_", (int) P::onBypass, juce::KeyPress::returnKey },
             std::tuple { "delaySyncOnButton_", (int) P::delaySyncOn, juce::KeyPress::spaceKey } })
    {
        SCOPED_TRACE (name);
        const auto before = processor->getParameter (index);
        HostEar ear;
        processor->getParameters()[index]->addListener (&ear);
        EXPECT_TRUE (press (test::findChild (*editor, name), juce::KeyPress (key)));
        processor->getParameters()[index]->removeListener (&ear);
        EXPECT_EQ (processor->getParameter (index), 1.0f - before);
        EXPECT_EQ (ear.begun, 1);
        EXPECT_EQ (ear.ended, 1);
    }
    tick();
    EXPECT_TRUE (test::findChild (*editor, "delaySyncKnob_").isVisible()) << "the sync switch shows the note knob";

    // The A/B switch by key, read out as the set it chose.
    auto& ab = test::findChild (*editor, "abButton_");
    EXPECT_TRUE (press (ab, juce::KeyPress (juce::KeyPress::spaceKey)));
    tick();
    EXPECT_EQ (processor->getActiveChannel(), 1);
    EXPECT_EQ (valueOf (ab), "B");
    EXPECT_EQ (test::findChild (*editor, "abCopyButton_").getTitle(), "Copy B to A");
}

// Enter on a knob opens the typed entry, as a right-click does; what is
// typed there sets the value.
TEST_F (KeyboardAccess, EnterOnAKnobOpensTheTypedEntry)
{
    openWindow();
    auto& time = test::findChild (*editor, "delayKnob_");
    EXPECT_TRUE (time.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    auto& readout = editor->getValueReadout();
    EXPECT_TRUE (readout.isVisible());
    EXPECT_TRUE (readout.isEntering());
}

// The panels are dialogs titled by their message, and Tab stays inside one
// while it is open.
TEST_F (KeyboardAccess, PanelsAreDialogsThatKeepTabInside)
{
    openWindow();
    auto& alert = editor->getAlert();
    alert.setMessage ("The preset file could not be read.");
    alert.show (2, panels::warningIcon);
    auto* handler = alert.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), Role::dialogWindow);
    EXPECT_EQ (handler->getTitle(), "The preset file could not be read.");
    EXPECT_TRUE (alert.isKeyboardFocusContainer());

    std::vector<juce::String> inside;
    for (auto* control : alert.createKeyboardFocusTraverser()->getAllComponents (&alert))
        inside.push_back (control->getTitle().isNotEmpty() ? control->getTitle() : control->getName());
    EXPECT_EQ (inside, (std::vector<juce::String> { "OK", "CANCEL" }));
    EXPECT_TRUE (press (alert.getCancelButton(), juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (alert.isVisible());

    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetAsItem);
    auto* browser = editor->getSaveBrowser().getAccessibilityHandler();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getRole(), Role::dialogWindow);
    EXPECT_EQ (browser->getTitle(), "Save preset as");
}

// SAVE AS by keys: the name is ready to be typed over, Return saves once,
// and the keys go back to the control that opened the panel with nothing
// left waiting in front of the pedal.
TEST_F (KeyboardAccess, SaveAsTakesATypedNameAndReturnsTheKeys)
{
    openWindow();
    editor->grabKeyboardFocus();
    if (! test::pumpMessagesUntil ([] { return focused() != nullptr; }, 3000))
        GTEST_SKIP() << "the window system gave the window no keyboard focus";
    type (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_EQ (focused()->getTitle(), "File menu");

    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetAsItem);
    auto* nameBox = dynamic_cast<juce::TextEditor*> (focused());
    ASSERT_NE (nameBox, nullptr) << "the name field has the keys";
    EXPECT_EQ (nameBox->getHighlightedText(), nameBox->getText()) << "the offered name is selected";
    nameBox->setText ("Take", true); // typing itself: tests/window/keyboard_session_test.py
    type (juce::KeyPress (juce::KeyPress::returnKey));
    test::pumpMessagesUntil ([this] { return ! editor->getSaveBrowser().isVisible(); }, 3000);
    test::pumpMessages();

    EXPECT_TRUE (presetFolder().getChildFile ("Take.vzep").existsAsFile());
    EXPECT_FALSE (editor->getSaveBrowser().isVisible());
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0) << "no question left behind";
    ASSERT_NE (focused(), nullptr);
    EXPECT_EQ (focused()->getTitle(), "File menu");
    type (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_EQ (focused()->getTitle(), "Preset");
}

} // namespace
} // namespace ze4417
