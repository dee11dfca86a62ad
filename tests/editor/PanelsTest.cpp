#include "EditorTestSupport.h"

#include "editor/PanelSupport.h"

namespace ze4417
{
namespace
{

using test::click;
using P = parameters::Index;
using test::HostEar;

class Panels : public test::EditorFixture
{
protected:
    /** Opens the save browser from the file menu with a name typed in. */
    OrvanePresetBrowser& browserWithName (const juce::String& name)
    {
        editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetAsItem);
        auto& browser = editor->getSaveBrowser();
        browser.getBrowser()->setFileName (name);
        browser.timerCallback();
        return browser;
    }
};

// The five entries keep their ids; the trails setting and the zoom choices
// follow below them.
TEST_F (Panels, FileMenuHasItsFiveEntriesThenTrailsAndTheZoom)
{
    openEditor();
    juce::StringArray texts;
    juce::Array<int> ids;
    const auto menu = editor->createFileMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        texts.add (it.getItem().isSeparator ? "-" : it.getItem().text);
        ids.add (it.getItem().itemID);
    }
    EXPECT_EQ (texts.joinIntoString ("|"),
        "Save Preset|Save Preset As...|-|Go to Preset Folder...|-|User Manual|-|Orvane Website|-|Trails when switched off|-|Zoom|75 %|100 %|125 %|150 %|200 %");
    EXPECT_EQ (ids, juce::Array<int> ({ 1, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 7, 8, 9, 10, 11 }));
}

// The trails entry turns the pedal's trails on and off, ticked while they
// are on, as one gesture the host records; the preset keeps its name
// unmarked, since trails are no part of it.
TEST_F (Panels, TheTrailsEntryTurnsTrailsOnAndOffAsAGesture)
{
    HostEar gestures;

    openEditor();
    tick (3);
    const auto name = shownName();
    auto* trails = processor->getParameters()[P::trails];
    trails->addListener (&gestures);

    const auto ticked = [this] {
        for (juce::PopupMenu::MenuItemIterator it (editor->createFileMenu()); it.next();)
            if (it.getItem().text == "Trails when switched off")
                return it.getItem().isTicked;
        ADD_FAILURE() << "no trails entry";
        return false;
    };

    EXPECT_FALSE (ticked());
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::trailsItem);
    EXPECT_EQ (processor->getParameter (P::trails), 1.0f);
    EXPECT_TRUE (ticked());
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::trailsItem);
    EXPECT_EQ (processor->getParameter (P::trails), 0.0f);
    EXPECT_FALSE (ticked());

    trails->removeListener (&gestures);
    EXPECT_EQ (gestures.values, juce::Array<float> ({ 1.0f, 0.0f }));
    EXPECT_EQ (gestures.begun, 2);
    EXPECT_EQ (gestures.ended, 2);
    tick (3);
    EXPECT_EQ (shownName(), name);
}

// TAP, clicked or the T key: each is one press of the tap parameter the host
// hears (on, then off, in one gesture); a time the taps set shows in the
// preset display for a moment, then the name comes back.
TEST_F (Panels, TapButtonAndKeyPressTheTapParameterAndTheDisplayShowsTheTime)
{
    HostEar presses;

    openEditor();
    tick (3);
    const auto name = shownName();
    auto* tap = processor->getParameters()[P::tap];
    tap->addListener (&presses);

    auto& button = test::findChild<Orvane2StateKickButton> (*editor, "tapButton_");
    EXPECT_TRUE (button.getTriggeredOnMouseDown()) << "a tap is timed from the press";
    click (button);
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('t')));
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('T')));
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('x')));
    tap->removeListener (&presses);

    EXPECT_EQ (presses.values, juce::Array<float> ({ 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f }));
    EXPECT_EQ (presses.begun, 3);
    EXPECT_EQ (presses.ended, 3);

    // Two taps 375 ms apart through the audio thread, then the display.
    processor->prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> block (2, 480);
    juce::MidiBuffer midi;
    for (int b = 0; b < 50; ++b)
    {
        if (b == 0 || b == 37) // 37 blocks of 10 ms apart
        {
            tap->setValueNotifyingHost (1.0f);
            tap->setValueNotifyingHost (0.0f);
        }
        block.clear();
        processor->processBlock (block, midi);
    }
    tick();
    EXPECT_EQ (editor->getPresetMenu().getDrawnText(), "TAP 370 ms");
    editor->getPresetMenu().expireMessage (juce::Time::getMillisecondCounterHiRes() + 2000.0);
    EXPECT_EQ (editor->getPresetMenu().getDrawnText(), name + "*") << "the time changed, so the preset is marked";
}

// Without a current preset file "Save Preset" asks for a name; with one it
// asks before writing over it.
TEST_F (Panels, SavePresetOverwritesOnlyAfterOk)
{
    openEditor();
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetItem);
    EXPECT_TRUE (editor->getSaveBrowser().isVisible());
    EXPECT_TRUE (presetFolder().isDirectory());
    click (editor->getSaveBrowser().getCancelButton());
    EXPECT_FALSE (editor->getSaveBrowser().isVisible());

    writePreset ("Live/x.vzep", 0.3f);
    processor->setCurrentPresetPath ("Live/x.vzep");
    processor->setParameter (P::feedback, 0.75f);
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetItem);
    auto& overwrite = editor->getOverwritePanel();
    EXPECT_FALSE (editor->getSaveBrowser().isVisible());
    ASSERT_TRUE (overwrite.isVisible());
    EXPECT_EQ (overwrite.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Live/x.vzep\"");
    EXPECT_TRUE (overwrite.getCancelButton().isVisible());

    click (overwrite.getCancelButton());
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_FLOAT_EQ (feedbackInFile ("Live/x.vzep"), 0.3f);

    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetItem);
    click (overwrite.getOkButton());
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_FLOAT_EQ (feedbackInFile ("Live/x.vzep"), 0.75f);
    EXPECT_EQ (processor->getCurrentPresetPath(), "Live/x.vzep");
    EXPECT_EQ (shownName(), "x");
}

// A project file may name any file as its preset: "Save Preset" writes over
// nothing outside the preset folder and asks for a name instead.
TEST_F (Panels, SavePresetNeverWritesOutsideThePresetFolder)
{
    const auto outsider = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("notes.vzep");
    ASSERT_TRUE (outsider.replaceWithText ("mine"));
    processor->setCurrentPresetPath (outsider.getFullPathName());
    openEditor();

    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetItem);
    EXPECT_FALSE (editor->getOverwritePanel().isVisible());
    EXPECT_TRUE (editor->getSaveBrowser().isVisible());
    EXPECT_EQ (outsider.loadFileAsString(), "mine");
}

TEST_F (Panels, SaveBrowserAppendsTheExtensionOnce)
{
    openEditor();
    processor->setParameter (P::feedback, 0.65f);

    for (const auto* typed : { "Solo", "Lead.vzep" })
    {
        SCOPED_TRACE (typed);
        auto& browser = browserWithName (typed);
        EXPECT_TRUE (browser.getOkButton().isEnabled());
        click (browser.getOkButton());
        EXPECT_FALSE (browser.isVisible());
    }

    EXPECT_FLOAT_EQ (feedbackInFile ("Solo.vzep"), 0.65f);
    EXPECT_TRUE (presetFolder().getChildFile ("Lead.vzep").existsAsFile());
    EXPECT_FALSE (presetFolder().getChildFile ("Lead.vzep.vzep").exists());
    EXPECT_EQ (processor->getCurrentPresetPath(), "Lead.vzep");
    EXPECT_EQ (shownName(), "Lead");
}

TEST_F (Panels, SaveBrowserAsksBeforeOverwriting)
{
    writePresetTree();
    openEditor();
    processor->setParameter (P::feedback, 0.55f);

    auto& browser = browserWithName ("a");
    click (browser.getOkButton());
    auto& question = browser.getOverwriteComponent();
    ASSERT_TRUE (question.isVisible());
    EXPECT_EQ (question.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"a.vzep\"");
    EXPECT_TRUE (question.isCurrentlyModal());
    EXPECT_FALSE (browser.isCurrentlyModal());

    click (question.getCancelButton());
    EXPECT_TRUE (browser.isVisible());
    EXPECT_TRUE (browser.isCurrentlyModal());
    EXPECT_FLOAT_EQ (feedbackInFile ("a.vzep"), 0.1f);

    click (browser.getOkButton());
    click (question.getOkButton());
    EXPECT_FALSE (question.isVisible());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (browser.isCurrentlyModal());
    EXPECT_FLOAT_EQ (feedbackInFile ("a.vzep"), 0.55f);
    EXPECT_EQ (shownName(), "a");
}

// A double click on a listed preset presses SAVE for it.
TEST_F (Panels, DoubleClickOnAPresetAsksToOverwriteIt)
{
    writePresetTree();
    openEditor();
    auto& browser = browserWithName ("b");
    browser.fileDoubleClicked (presetFolder().getChildFile ("b.vzep"));
    test::pumpMessages();
    auto& question = browser.getOverwriteComponent();
    EXPECT_TRUE (question.isVisible());
    EXPECT_EQ (question.getTargetPath(), presetFolder().getChildFile ("b.vzep").getFullPathName());
}

// Every panel closes with Escape, as its CANCEL (or its only button) does:
// the about panel, a message, the overwrite question (which then writes
// nothing) and SAVE AS. Return answers a message's only button, never a
// question.
TEST_F (Panels, EscapeClosesEveryPanelAndReturnAnswersOnlyAMessage)
{
    writePreset ("Live/x.vzep", 0.3f);
    processor->setCurrentPresetPath ("Live/x.vzep");
    openEditor();
    const juce::KeyPress escape (juce::KeyPress::escapeKey), enter (juce::KeyPress::returnKey);

    editor->getAboutPanel().show();
    EXPECT_TRUE (editor->getAboutPanel().keyPressed (escape));
    EXPECT_FALSE (editor->getAboutPanel().isVisible());

    for (const auto& key : { escape, enter })
    {
        editor->getAlert().setMessage ("Something to know.");
        editor->getAlert().show (panels::okOnly, panels::warningIcon);
        EXPECT_TRUE (editor->getAlert().keyPressed (key));
        EXPECT_FALSE (editor->getAlert().isVisible());
    }

    processor->setParameter (P::feedback, 0.75f);
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetItem);
    auto& overwrite = editor->getOverwritePanel();
    ASSERT_TRUE (overwrite.isVisible());
    EXPECT_FALSE (overwrite.keyPressed (enter)) << "Return does not answer a question";
    EXPECT_TRUE (overwrite.isVisible());
    EXPECT_TRUE (overwrite.keyPressed (escape));
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_FLOAT_EQ (feedbackInFile ("Live/x.vzep"), 0.3f) << "nothing written";

    auto& browser = browserWithName ("Draft");
    ASSERT_TRUE (browser.isVisible());
    EXPECT_TRUE (browser.keyPressed (escape));
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (presetFolder().getChildFile ("Draft.vzep").exists());
}

// SAVE AS opens where the current preset lies, says where that is from the
// preset folder on, and offers the current preset's name to start from.
TEST_F (Panels, SaveAsStartsFromTheCurrentPresetsNameAndShowsAShortPath)
{
    writePreset ("Live/Gig Echo.vzep", 0.3f);
    processor->setCurrentPresetPath ("Live/Gig Echo.vzep");
    openEditor();
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetAsItem);
    auto& browser = editor->getSaveBrowser();
    EXPECT_EQ (browser.getBrowser()->getSelectedFile (0).getFileName(), "Gig Echo");
    EXPECT_EQ (browser.getShownPath(), presetFolder().getFileName());

    browser.getBrowser()->setRoot (presetFolder().getChildFile ("Live"));
    EXPECT_EQ (browser.getShownPath(), presetFolder().getFileName() + juce::File::getSeparatorString() + "Live");
}

// A name that climbs out of the preset folder with ".." greys SAVE and NEW
// FOLDER out, and a forced SAVE writes nothing. The browser itself never
// leaves the preset folder: the up arrow and the path list stop there, for
// the parent and for a sibling folder whose name merely starts like the
// preset folder's.
TEST_F (Panels, NothingIsSavedOutsideThePresetFolder)
{
    openEditor();
    const auto sibling = presetFolder().getSiblingFile ("VantrelZE4417-old");
    ASSERT_TRUE (sibling.createDirectory().wasOk());

    {
        auto& browser = browserWithName ("../../escape");
        EXPECT_FALSE (browser.getOkButton().isEnabled());
        EXPECT_NEAR (browser.getOkButton().getAlpha(), 0.5f, 0.01f);
        EXPECT_FALSE (browser.getNewFolderButton().isEnabled());
        EXPECT_NEAR (browser.getNewFolderButton().getAlpha(), 0.5f, 0.01f);
        browser.okClicked();
        EXPECT_FALSE (presetFolder().getChildFile ("../../escape.vzep").exists());
        browser.hide();
    }

    for (const auto& outside : { sibling, presetFolder().getParentDirectory(), juce::File ("/") })
    {
        SCOPED_TRACE (outside.getFullPathName());
        auto& browser = browserWithName ({});
        browser.getBrowser()->setRoot (outside);
        EXPECT_EQ (browser.getBrowser()->getRoot(), presetFolder());
        EXPECT_EQ (browser.getShownPath(), presetFolder().getFileName());
        browser.hide();
    }

    auto& browser = browserWithName ({});
    EXPECT_FALSE (browser.getOkButton().isEnabled()) << "no name typed";
    EXPECT_TRUE (browser.getNewFolderButton().isEnabled());
}

TEST_F (Panels, NewFolderPanelCreatesAndRefuses)
{
    openEditor();
    auto& browser = browserWithName ({});
    click (browser.getNewFolderButton());
    auto* panel = browser.getNewFolderComponent();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->isVisible());
    EXPECT_TRUE (panel->isCurrentlyModal());
    EXPECT_FALSE (panel->getOkButton().isEnabled());
    EXPECT_NEAR (panel->getOkButton().getAlpha(), 0.5f, 0.01f);

    panel->getTextEditor().setText ("???");
    panel->timerCallback();
    EXPECT_TRUE (panel->getOkButton().isEnabled());
    click (panel->getOkButton());
    EXPECT_TRUE (panel->isVisible()) << "a name of forbidden characters does nothing";
    EXPECT_FALSE (panel->getAlert().isVisible());

    panel->getTextEditor().setText ("Live");
    click (panel->getOkButton());
    EXPECT_TRUE (presetFolder().getChildFile ("Live").isDirectory());
    EXPECT_FALSE (panel->isVisible());
    EXPECT_TRUE (browser.isCurrentlyModal()) << "the browser takes the input again";

    click (browser.getNewFolderButton());
    EXPECT_EQ (panel->getTextEditor().getText(), "");
    panel->getTextEditor().setText ("Live");
    panel->timerCallback();
    click (panel->getOkButton());
    auto& alert = panel->getAlert();
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "The folder name already exist! Try different name.");
    click (alert.getOkButton());
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (panel->isCurrentlyModal());

    click (panel->getCancelButton());
    EXPECT_FALSE (panel->isVisible());
    EXPECT_TRUE (browser.isCurrentlyModal());
}

// A name that would make the folder elsewhere or hidden is refused with a
// message, and nothing is made; Return confirms a good name as OK does and
// Escape closes the question as CANCEL does.
TEST_F (Panels, NewFolderRefusesPathsAndHiddenNamesAndTakesKeys)
{
    openEditor();
    auto& browser = browserWithName ({});
    const auto before = presetFolder().findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no).size();
    const auto outside = presetFolder().getParentDirectory().getChildFile ("Escaped");

    for (const auto* name : { "../../Escaped", "..", ".hidden", "a/b", "a\\b" })
    {
        SCOPED_TRACE (name);
        click (browser.getNewFolderButton());
        auto* panel = browser.getNewFolderComponent();
        ASSERT_TRUE (panel->isVisible());
        panel->getTextEditor().setText (name);
        panel->timerCallback();
        click (panel->getOkButton());
        ASSERT_TRUE (panel->getAlert().isVisible());
        EXPECT_EQ (panel->getAlert().getMessage(), "A folder name cannot contain / or \\ or begin with a dot. Try a different name.");
        click (panel->getAlert().getOkButton());
        EXPECT_TRUE (panel->isVisible());
        panel->textEditorEscapeKeyPressed (panel->getTextEditor());
        EXPECT_FALSE (panel->isVisible());
        EXPECT_TRUE (browser.isCurrentlyModal());
    }
    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no).size(), before);
    EXPECT_FALSE (outside.exists());

    click (browser.getNewFolderButton());
    auto* panel = browser.getNewFolderComponent();
    panel->getTextEditor().setText ("Gig");
    panel->timerCallback();
    panel->textEditorReturnKeyPressed (panel->getTextEditor());
    EXPECT_TRUE (presetFolder().getChildFile ("Gig").isDirectory());
    EXPECT_FALSE (panel->isVisible());

    click (browser.getNewFolderButton());
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel->isVisible());
}

// The folder the browser shows was replaced by a file behind its back: the
// creation fails, says so, and the question stays open.
TEST_F (Panels, NewFolderPanelReportsAFailedCreation)
{
    openEditor();
    auto& browser = browserWithName ({});
    const auto gone = presetFolder().getChildFile ("Gone");
    ASSERT_TRUE (gone.createDirectory().wasOk());
    browser.getBrowser()->setRoot (gone);
    click (browser.getNewFolderButton());
    auto* panel = browser.getNewFolderComponent();
    ASSERT_TRUE (panel->isVisible());

    ASSERT_TRUE (gone.deleteRecursively());
    ASSERT_TRUE (gone.replaceWithText ("a file now"));
    panel->getTextEditor().setText ("Takes");
    panel->timerCallback();
    click (panel->getOkButton());

    EXPECT_TRUE (panel->getAlert().isVisible());
    EXPECT_EQ (panel->getAlert().getMessage(), "Couldn't create the folder! Try different name.");
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (gone.existsAsFile());
}

TEST_F (Panels, MessagePanelShowsOneOrTwoButtonsOnly)
{
    openEditor();
    auto& alert = editor->getAlert();
    alert.setMessage ("Hello");
    alert.show (3, 1);
    EXPECT_FALSE (alert.isVisible());
    alert.show (0, 1);
    EXPECT_FALSE (alert.isVisible());

    alert.show (1, 4);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getIconKind(), 4);
    EXPECT_EQ (alert.getOkButton().getBounds(), juce::Rectangle<int> (97, 307, 132, 51));
    EXPECT_FALSE (alert.getCancelButton().isVisible());
    click (alert.getOkButton());
    EXPECT_FALSE (alert.isVisible());

    alert.show (2, 1);
    EXPECT_EQ (alert.getOkButton().getBounds(), juce::Rectangle<int> (16, 307, 132, 51));
    EXPECT_EQ (alert.getCancelButton().getBounds(), juce::Rectangle<int> (179, 307, 132, 51));
    EXPECT_TRUE (alert.getCancelButton().isVisible());
    click (alert.getCancelButton());
    EXPECT_FALSE (alert.isVisible());
}

// The manual, the folder and the web site open through the desktop; what
// is missing is said in the message panel, and no placeholder address is
// ever opened. The manual is the user's own copy, else the one a
// system-wide install shares.
TEST_F (Panels, DesktopEntriesOpenWhatExists)
{
    openEditor();
    using E = VantrelZE4417AudioProcessorEditor;
    const auto manuals = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Orvane/User Manuals");
    const auto share = juce::File::createTempFile ("share");
    setenv ("XDG_DATA_DIRS", share.getFullPathName().toRawUTF8(), 1);

    editor->handleFileMenuResult (E::presetFolderItem);
    EXPECT_TRUE (opened.isEmpty()) << "no folder yet";

    struct Case
    {
        int item;
        const char* missing;
    };
    for (const auto c : { Case { E::userManualItem, "VantrelZE4417 Manual.pdf" }, Case { E::websiteItem, "VantrelZE4417 Manual.html" } })
    {
        SCOPED_TRACE (c.missing);
        const auto file = manuals.getChildFile (c.missing);
        editor->handleFileMenuResult (c.item);
        auto& alert = editor->getAlert();
        ASSERT_TRUE (alert.isVisible());
        EXPECT_EQ (alert.getMessage(), "User manual on: \"" + file.getFullPathName() + "\" is not available.");
        EXPECT_EQ (alert.getIconKind(), 4);
        EXPECT_FALSE (alert.getCancelButton().isVisible());
        click (alert.getOkButton());

        // A system-wide install's copy opens while the user has none of
        // their own...
        const auto installed = share.getChildFile ("vantrel-ze4417/manual").getChildFile (c.missing);
        ASSERT_TRUE (installed.create().wasOk());
        editor->handleFileMenuResult (c.item);
        EXPECT_FALSE (alert.isVisible());
        EXPECT_EQ (opened.joinIntoString ("|"), installed.getFullPathName());
        opened.clear();

        // ...and the user's own copy comes first.
        ASSERT_TRUE (file.create().wasOk());
        editor->handleFileMenuResult (c.item);
        EXPECT_FALSE (alert.isVisible());
        EXPECT_EQ (opened.joinIntoString ("|"), file.getFullPathName());
        opened.clear();
    }
    share.deleteRecursively();

    presets::ensurePresetFolder();
    editor->handleFileMenuResult (E::presetFolderItem);
    EXPECT_EQ (opened.joinIntoString ("|"), presetFolder().getFullPathName());

    opened.clear();
    editor->handleFileMenuResult (0);
    editor->handleFileMenuResult (42);
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_FALSE (editor->getAlert().isVisible());
}

} // namespace
} // namespace ze4417
