#include "EditorTestSupport.h"

#include "editor/AssetImages.h"
#include "editor/PanelLayout.h"

namespace ze4417
{
namespace
{

using test::click;
using test::doubleClick;
using P = parameters::Index;

class EditorWindow : public test::EditorFixture
{
};

struct ChildPlace
{
    const char* name;
    juce::Rectangle<int> bounds;
    bool visible;
};

const juce::Rectangle<int> wholePanel { 0, 0, layout::panelWidth, layout::panelHeight };

// Every child, in creation order (later ones lie on top), where it sits and
// whether it shows on a fresh processor.
const ChildPlace childPlaces[] {
    { "fileButton_", layout::fileButton, true },
    { "presetDecButton_", layout::presetDecButton, true },
    { "presetIncButton_", layout::presetIncButton, true },
    { "presetMenu_", layout::presetDisplay, true },
    { "abButton_", layout::abSwitch, true },
    { "abCopyButton_", layout::abCopyButton, true },
    { "tapButton_", layout::tapButton, true },
    { "bypassButton_", layout::footswitch, true },
    { "pingpongOnButton_", layout::pingpongSwitch, true },
    { "delaySyncOnButton_", layout::delaySyncSwitch, true },
    { "stereoModOnButton_", layout::stereoModSwitch, true },
    { "rateSyncOnButton_", layout::rateSyncSwitch, true },
    { "delayKnob_", layout::delayKnob, true },
    { "delaySyncKnob_", layout::delayKnob, false },
    { "feedbackKnob_", layout::feedbackKnob, true },
    { "wetLevelKnob_", layout::wetLevelKnob, true },
    { "dryLevelKnob_", layout::dryLevelKnob, true },
    { "rateKnob_", layout::rateKnob, true },
    { "rateSyncKnob_", layout::rateKnob, false },
    { "depthKnob_", layout::depthKnob, true },
    { "delayTypeKnob_", layout::typeSelector, true },
    { "aboutShowButton_", layout::aboutHotSpot, true },
    { "valueReadout_", { 0, 0, 0, 0 }, false },
    { "aboutContainer_", wholePanel, false },
    { "savePresetBrowser_", wholePanel, false },
    { "overwritePresetComponent_", wholePanel, false },
    { "alert_", wholePanel, false },
};

TEST_F (EditorWindow, ProcessorHandsOutThePedalEditor)
{
    std::unique_ptr<juce::AudioProcessorEditor> made (processor->createEditor());
    EXPECT_NE (dynamic_cast<VantrelZE4417AudioProcessorEditor*> (made.get()), nullptr);
    EXPECT_TRUE (processor->hasEditor());
}

// No framework overlay (a splash or a banner) may cover the footswitch: the
// editor holds exactly its own children, in its order, at their places.
// The live texts (preset name, version, messages, the file list) are set in
// the artwork's typeface even where the desktop has other sans-serif fonts
// the framework would prefer, such as Liberation Sans.
TEST_F (EditorWindow, LiveTextsUseTheArtworksTypeface)
{
    openEditor();
    for (const auto& font : { editor->getPresetMenu().getFont(), juce::Font (15.0f), juce::Font (13.0f, juce::Font::bold) })
    {
        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "DejaVu Sans");
    }
}

TEST_F (EditorWindow, HoldsItsOwnChildrenAndNothingElse)
{
    auto& ed = openEditor();
    EXPECT_EQ (ed.getBounds(), wholePanel);
    // Beside them only the tooltips' window, which shows nothing until a
    // control is hovered.
    ASSERT_EQ (ed.getNumChildComponents(), (int) std::size (childPlaces) + 1);
    auto* tooltips = ed.getChildComponent (ed.getNumChildComponents() - 1);
    EXPECT_NE (dynamic_cast<juce::TooltipWindow*> (tooltips), nullptr);
    EXPECT_FALSE (tooltips->isVisible());

    for (int i = 0; i < (int) std::size (childPlaces); ++i)
    {
        const auto& expected = childPlaces[i];
        auto* c = ed.getChildComponent (i);
        SCOPED_TRACE (expected.name);
        EXPECT_EQ (c->getName(), expected.name);
        EXPECT_EQ (c->getBounds(), expected.bounds);
        EXPECT_EQ (c->isVisible(), expected.visible);
    }
}

TEST_F (EditorWindow, ShowsWhatTheProcessorHolds)
{
    processor->setParameter (P::delaySyncOn, 1.0f);
    processor->setParameter (P::pingpongOn, 1.0f);
    processor->setParameter (P::onBypass, 0.0f);
    processor->setParameter (P::feedback, 0.7f);
    processor->setParameter (P::delayType, 0.75f);
    openEditor();

    EXPECT_TRUE (child<juce::Button> ("pingpongOnButton_").getToggleState());
    EXPECT_TRUE (child<juce::Button> ("delaySyncOnButton_").getToggleState());
    EXPECT_FALSE (child<juce::Button> ("bypassButton_").getToggleState());
    EXPECT_FALSE (child<juce::Button> ("abButton_").getToggleState());
    EXPECT_FLOAT_EQ ((float) child<juce::Slider> ("feedbackKnob_").getValue(), 0.7f);
    EXPECT_DOUBLE_EQ (child<juce::Slider> ("delayTypeKnob_").getValue(), 0.75);
    EXPECT_FALSE (child ("delayKnob_").isVisible());
    EXPECT_TRUE (child ("delaySyncKnob_").isVisible());
    EXPECT_TRUE (child ("rateKnob_").isVisible());
    EXPECT_FALSE (child ("rateSyncKnob_").isVisible());
}

// The two knobs of a pair share one place: switching sync from the editor
// swaps them at once, from the host within one timer tick.
TEST_F (EditorWindow, SyncSwitchesSwapTheKnobPairs)
{
    openEditor();
    click (child<juce::Button> ("delaySyncOnButton_"));
    EXPECT_FLOAT_EQ (parameter (P::delaySyncOn), 1.0f);
    EXPECT_FALSE (child ("delayKnob_").isVisible());
    EXPECT_TRUE (child ("delaySyncKnob_").isVisible());

    processor->setParameter (P::rateSyncOn, 1.0f);
    processor->setParameter (P::delaySyncOn, 0.0f);
    tick();
    EXPECT_FALSE (child ("rateKnob_").isVisible());
    EXPECT_TRUE (child ("rateSyncKnob_").isVisible());
    EXPECT_TRUE (child ("delayKnob_").isVisible());
    EXPECT_FALSE (child ("delaySyncKnob_").isVisible());
    EXPECT_FALSE (child<juce::Button> ("delaySyncOnButton_").getToggleState());
}

TEST_F (EditorWindow, SwitchesSetTheirParameters)
{
    openEditor();
    struct Case
    {
        const char* name;
        int index;
        float before, after;
    };
    for (const auto c : { Case { "bypassButton_", P::onBypass, 1.0f, 0.0f }, Case { "pingpongOnButton_", P::pingpongOn, 0.0f, 1.0f },
             Case { "stereoModOnButton_", P::stereoModOn, 0.0f, 1.0f }, Case { "rateSyncOnButton_", P::rateSyncOn, 0.0f, 1.0f } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_FLOAT_EQ (parameter (c.index), c.before);
        click (child<juce::Button> (c.name));
        EXPECT_FLOAT_EQ (parameter (c.index), c.after);
    }
}

// A double click (or an Alt-press) returns a knob to its home value and
// reaches the processor like a drag.
TEST_F (EditorWindow, DoubleClickSetsEachKnobsHomeValue)
{
    processor->setParameter (P::delaySyncOn, 1.0f);
    processor->setParameter (P::rateSyncOn, 1.0f);
    for (int i = 0; i < parameters::patchCount; ++i)
        if (i != P::delaySyncOn && i != P::rateSyncOn && i != P::onBypass)
            processor->setParameter (i, 0.9f);
    openEditor();

    struct Case
    {
        const char* name;
        int index;
        float value;
    };
    for (const auto c : { Case { "delaySyncKnob_", P::delaySync, 0.625f }, Case { "feedbackKnob_", P::feedback, 0.5f },
             Case { "wetLevelKnob_", P::wetLevel, 0.5f }, Case { "dryLevelKnob_", P::dryLevel, 0.5f },
             // "1/1", held as its step's value whatever the knob's grid sends
             Case { "rateSyncKnob_", P::rateSync, 1.0f / 6.0f }, Case { "depthKnob_", P::depth, 0.0f } })
    {
        SCOPED_TRACE (c.name);
        doubleClick (child<juce::Slider> (c.name));
        EXPECT_FLOAT_EQ (parameter (c.index), c.value);
    }

    click (child<juce::Button> ("delaySyncOnButton_"));
    click (child<juce::Button> ("rateSyncOnButton_"));
    doubleClick (child<juce::Slider> ("delayKnob_"));
    doubleClick (child<juce::Slider> ("rateKnob_"));
    EXPECT_FLOAT_EQ (parameter (P::delay), 0.5f);
    EXPECT_FLOAT_EQ (parameter (P::rate), 0.2f);

    // The selector has no home value: it stays at Reverse (0.9 selected it).
    doubleClick (child<juce::Slider> ("delayTypeKnob_"));
    EXPECT_EQ (parameter (P::delayType), 1.0f);
}

TEST_F (EditorWindow, KnobsKeepTheirTexts)
{
    openEditor();
    auto& rateSync = child<juce::Slider> ("rateSyncKnob_");
    EXPECT_EQ (rateSync.getTextFromValue ((double) (1.0f / 6.0f)), "1/1");
    EXPECT_EQ (child<juce::Slider> ("delayKnob_").getTextFromValue (0.5), "500 ms");
}

TEST_F (EditorWindow, TypeNamesAndDragsReachTheProcessor)
{
    openEditor();
    auto& selector = child<OrvaneVantrelKnob> ("delayTypeKnob_");
    selector.mouseDown (test::pressAt (selector, { 110.0f, 50.0f })); // on "Lo-Fi"
    test::pumpMessages();
    EXPECT_FLOAT_EQ (parameter (P::delayType), 0.75f);

    auto& feedback = child<juce::Slider> ("feedbackKnob_");
    feedback.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (parameter (P::feedback), 0.25f);
}

TEST_F (EditorWindow, LedFollowsTheProcessor)
{
    openEditor();
    auto& footswitch = child<Orvane4StateButton3PDTLed> ("bypassButton_");
    // Off darkens the LED once the fade to the dry signal is over; on
    // restarts the delay's period with it lit.
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    for (const bool lit : { false, true, false })
    {
        processor->setParameter (parameters::onBypass, lit ? 1.0f : 0.0f);
        for (int i = 0; i < 8; ++i)
        {
            block.clear();
            processor->processBlock (block, midi);
        }
        tick();
        EXPECT_EQ (footswitch.isLedOn(), lit);
    }
}

// A: feedback 0.3. Switching to B shows B's preset and the B-to-A copy
// button; copying then puts B's values into A and changes nothing audible.
TEST_F (EditorWindow, SwitchingToBThenCopyingFillsA)
{
    writePresetTree();
    processor->setParameter (P::feedback, 0.3f);
    processor->getPresetSlot (0).presetPath[1] = "Live/x.vzep";
    openEditor();

    juce::Array<int> reported;
    struct Recorder final : juce::AudioProcessorListener
    {
        explicit Recorder (juce::Array<int>& r)
            : indices (r)
        {
        }
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { indices.add (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        juce::Array<int>& indices;
    } recorder (reported);
    processor->addListener (&recorder);

    auto& ab = child<juce::Button> ("abButton_");
    click (ab);
    processor->removeListener (&recorder);
    tick (3);

    EXPECT_EQ (processor->getActiveChannel(), 1);
    EXPECT_TRUE (ab.getToggleState());
    EXPECT_EQ (shownName(), "x*") << "B holds the defaults, not x's values";
    EXPECT_EQ (reported.size(), parameters::patchCount);
    EXPECT_FLOAT_EQ (parameter (P::feedback), 0.5f); // B still holds the defaults

    auto& copy = child<Orvane2StateKickButton> ("abCopyButton_");
    const auto painted = test::paintControl (copy);
    const auto bToA = loadAssetImage ("button_copy_b_to_a_png");
    juce::Image expected (juce::Image::ARGB, 70, 24, true);
    {
        juce::Graphics g (expected);
        g.fillAll (juce::Colours::black);
        g.drawImage (bToA, 0, 0, 70, 24, 0, 0, 70, 24);
    }
    EXPECT_EQ (painted.getPixelAt (35, 12), expected.getPixelAt (35, 12));
    EXPECT_EQ (painted.getPixelAt (10, 8), expected.getPixelAt (10, 8));

    processor->setParameter (P::feedback, 0.9f);
    click (copy);
    EXPECT_FLOAT_EQ (processor->getPresetSlot (0).getValue (0, P::feedback), 0.9f);
    EXPECT_FLOAT_EQ (parameter (P::feedback), 0.9f);
    EXPECT_EQ (processor->getActiveChannel(), 1);
}

// Everything shown lives in the processor: a new editor shows it all again.
TEST_F (EditorWindow, ReopeningRestoresEverything)
{
    writePresetTree();
    openEditor();
    click (child<juce::Button> ("abButton_"));
    editor->getPresetMenu().rebuildMenu();
    editor->getPresetMenu().menuItemChosen (2); // a
    click (child<juce::Button> ("rateSyncOnButton_"));
    click (child<juce::Button> ("pingpongOnButton_"));
    child<juce::Slider> ("wetLevelKnob_").setValue (0.8, juce::sendNotificationSync);
    tick (4);
    const auto nameBefore = shownName();
    EXPECT_EQ (nameBefore, "a*");

    closeEditor();
    openEditor();
    EXPECT_TRUE (child<juce::Button> ("abButton_").getToggleState());
    EXPECT_TRUE (child<juce::Button> ("pingpongOnButton_").getToggleState());
    EXPECT_TRUE (child ("rateSyncKnob_").isVisible());
    EXPECT_FALSE (child ("rateKnob_").isVisible());
    EXPECT_FLOAT_EQ ((float) child<juce::Slider> ("wetLevelKnob_").getValue(), 0.8f);
    EXPECT_EQ (shownName(), nameBefore);
}

// Two plug-in instances, two editors: each shows only its own processor.
TEST_F (EditorWindow, EditorsOfTwoInstancesStayApart)
{
    VantrelZE4417AudioProcessor other;
    VantrelZE4417AudioProcessorEditor otherEditor (other);
    openEditor();

    click (child<juce::Button> ("pingpongOnButton_"));
    otherEditor.timerCallback();
    tick();
    EXPECT_FLOAT_EQ (other.getParameter (P::pingpongOn), 0.0f);
    EXPECT_FALSE (test::findChild<juce::Button> (otherEditor, "pingpongOnButton_").getToggleState());
    EXPECT_TRUE (child<juce::Button> ("pingpongOnButton_").getToggleState());
}

// The printed captions are click targets as the type names are: a switch's
// caption toggles it, the A and B marks choose the channel (the one shown
// already does nothing).
TEST_F (EditorWindow, CaptionsAndTheABMarksAnswerClicks)
{
    openEditor();
    struct Caption
    {
        juce::Point<float> at;
        int index;
    };
    for (const auto& c : { Caption { { 22.0f, 63.0f }, P::delaySyncOn }, Caption { { 68.0f, 63.0f }, P::pingpongOn },
             Caption { { 256.0f, 63.0f }, P::stereoModOn }, Caption { { 302.0f, 63.0f }, P::rateSyncOn } })
    {
        SCOPED_TRACE (c.index);
        const auto before = parameter (c.index);
        editor->mouseDown (test::pressAt (*editor, c.at));
        test::pumpMessages(); // a triggered click arrives as a message
        EXPECT_NE (parameter (c.index), before);
    }

    for (const auto& [x, channel] : { std::pair { 148.0f, 1 }, std::pair { 148.0f, 1 }, std::pair { 97.0f, 0 }, std::pair { 97.0f, 0 } })
    {
        editor->mouseDown (test::pressAt (*editor, { x, 46.0f }));
        test::pumpMessages();
        EXPECT_EQ (processor->getActiveChannel(), channel) << x;
    }
}

TEST_F (EditorWindow, AboutPanelShowsTheVersionUntilClicked)
{
    openEditor();
    click (child<juce::Button> ("aboutShowButton_"));
    auto& about = editor->getAboutPanel();
    EXPECT_TRUE (about.isVisible());
    EXPECT_TRUE (about.isCurrentlyModal());
    EXPECT_EQ (about.getVersionText(), "1.0.0");

    about.mouseDown (test::pressAt (about, { 300.0f, 440.0f }));
    EXPECT_FALSE (about.isVisible());
    EXPECT_FALSE (about.isCurrentlyModal());
}

} // namespace
} // namespace ze4417
