#include "EditorTestSupport.h"

namespace ze4417
{
namespace
{

using test::click;
using P = parameters::Index;

class PresetMenu : public test::EditorFixture
{
};

struct MenuEntry
{
    juce::String text;
    int id;
    bool enabled, ticked, subMenu;
};

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text, item.itemID, item.isEnabled, item.isTicked, item.subMenu != nullptr });
    }
    return entries;
}

// Sub-folders first, each a sub-menu (an empty one disabled), then the
// folder's own files by name; ids run depth first, so Live's x is 1.
TEST_F (PresetMenu, ListsTheTreeDepthFirst)
{
    writePresetTree();
    processor->setCurrentPresetPath ("a.vzep");
    openEditor();

    auto& menu = editor->getPresetMenu();
    menu.rebuildMenu();
    const auto root = entriesOf (menu.getRootMenu());
    ASSERT_EQ (root.size(), 4u);
    EXPECT_EQ (root[0].text, "Empty");
    EXPECT_TRUE (root[0].subMenu);
    EXPECT_FALSE (root[0].enabled);
    EXPECT_EQ (root[1].text, "Live");
    EXPECT_TRUE (root[1].enabled);
    EXPECT_EQ (root[2].text, "a");
    EXPECT_EQ (root[2].id, 2);
    EXPECT_TRUE (root[2].ticked);
    EXPECT_EQ (root[3].text, "b");
    EXPECT_FALSE (root[3].ticked);
    EXPECT_EQ (menu.getFilePath (0), presetFolder().getChildFile ("Live/x.vzep").getFullPathName());
    EXPECT_EQ (menu.getNextItemId(), 4);
    EXPECT_EQ (shownName(), "a*") << "the settings are not a's";
}

// A fresh processor holds the built-in Init preset, which needs no file: its
// name shows unmarked until a value leaves the defaults. Any other preset
// outside the tree, or missing, shows as modified; nothing is ticked.
TEST_F (PresetMenu, InitIsUnmarkedUntilEditedAndOtherPresetsOutsideTheTreeShowModified)
{
    writePresetTree();
    openEditor();
    EXPECT_EQ (shownName(), "Init");
    EXPECT_FALSE (editor->getPresetMenu().isModifiedShown());
    for (const auto& entry : entriesOf (editor->getPresetMenu().getRootMenu()))
        EXPECT_FALSE (entry.ticked) << entry.text;

    processor->setParameterNotifyingHost (P::feedback, 0.8f);
    tick();
    EXPECT_EQ (shownName(), "Init*");

    // Reopened at those settings, the name is compared with the defaults.
    closeEditor();
    openEditor();
    EXPECT_EQ (shownName(), "Init*");

    processor->setCurrentPresetPath ("/somewhere/else/Gig.vzep");
    processor->requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset);
    tick (3);
    EXPECT_EQ (shownName(), "Gig*");
}

// Copying A to B copies the preset with its name: B then shows A's preset,
// unmarked, and each side keeps telling its own name after a switch.
TEST_F (PresetMenu, CopiedSetShowsTheNameOfThePresetItHolds)
{
    writePresetTree();
    processor->setCurrentPresetPath ("a.vzep");
    openEditor();
    editor->getPresetMenu().loadPreset (processor.get(), "a.vzep");
    processor->requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset);
    tick (3);
    ASSERT_EQ (shownName(), "a");

    click (child<juce::Button> ("abCopyButton_"));
    click (child<juce::Button> ("abButton_"));
    tick (3);
    EXPECT_EQ (processor->getActiveChannel(), 1);
    EXPECT_EQ (shownName(), "a");

    // B edited and switched back: A is still a, unmarked.
    processor->setParameterNotifyingHost (P::depth, 0.7f);
    tick();
    EXPECT_EQ (shownName(), "a*");
    click (child<juce::Button> ("abButton_"));
    tick (3);
    EXPECT_EQ (shownName(), "a");
}

// A name too long for the display loses its end to an ellipsis, never the
// modified mark.
TEST_F (PresetMenu, LongNameIsElidedButKeepsItsMark)
{
    const juce::String longName = "Very Long Ambient Preset Name With Many Words";
    writePreset (longName + ".vzep", 0.2f);
    processor->setParameter (P::feedback, 0.2f);
    processor->setCurrentPresetPath (longName + ".vzep");
    openEditor();
    EXPECT_FALSE (editor->getPresetMenu().getDrawnText().endsWith ("*"));

    processor->setParameterNotifyingHost (P::depth, 0.7f);
    tick();
    const auto drawn = editor->getPresetMenu().getDrawnText();
    EXPECT_TRUE (drawn.startsWith ("Very Long")) << drawn;
    EXPECT_TRUE (drawn.endsWith (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")) + "*")) << drawn;
}

// Names sort as people read them: accented letters with their base letter,
// case aside, numbers by their value.
TEST_F (PresetMenu, NamesSortAsPeopleReadThem)
{
    for (const auto* name : { "zebra", "Écho", "echo 10", "Echo 9", "Ångström", "apple", "Über", "ultra" })
        writePreset (juce::String (juce::CharPointer_UTF8 (name)) + ".vzep", 0.5f);
    openEditor();
    auto& menu = editor->getPresetMenu();
    menu.rebuildMenu();
    juce::StringArray names;
    for (juce::PopupMenu::MenuItemIterator it (menu.getRootMenu()); it.next();)
        names.add (it.getItem().text);
    EXPECT_EQ (names.joinIntoString (", "),
        juce::String (juce::CharPointer_UTF8 ("\xc3\x85ngstr\xc3\xb6m, apple, \xc3\x89"
                                              "cho, Echo 9, echo 10, \xc3\x9c"
                                              "ber, ultra, zebra")));
}

// Stepping walks the ids and wraps at both ends, loading each preset.
TEST_F (PresetMenu, StepButtonsWrapOverTheTree)
{
    writePresetTree();
    openEditor();
    auto& next = child<juce::Button> ("presetIncButton_");
    auto& previous = child<juce::Button> ("presetDecButton_");

    struct Step
    {
        juce::Button* button;
        const char* path;
        float feedback;
    };
    for (const auto s : { Step { &next, "Live/x.vzep", 0.3f }, Step { &next, "a.vzep", 0.1f }, Step { &next, "b.vzep", 0.2f },
             Step { &next, "Live/x.vzep", 0.3f }, Step { &previous, "b.vzep", 0.2f }, Step { &previous, "a.vzep", 0.1f } })
    {
        SCOPED_TRACE (s.path);
        click (*s.button);
        tick (3);
        EXPECT_EQ (processor->getCurrentPresetPath(), s.path);
        EXPECT_FLOAT_EQ (parameter (P::feedback), s.feedback);
        EXPECT_EQ (shownName(), juce::File::createFileWithoutCheckingPath ("/" + juce::String (s.path)).getFileNameWithoutExtension());
    }
}

TEST_F (PresetMenu, StepsWithoutPresetsOnlyReloadTheCurrentPath)
{
    openEditor();
    processor->setParameter (P::feedback, 0.9f);
    click (child<juce::Button> ("presetIncButton_"));
    click (child<juce::Button> ("presetDecButton_"));
    EXPECT_EQ (processor->getCurrentPresetPath(), "Init.vzep");
    EXPECT_FLOAT_EQ (parameter (P::feedback), 0.9f);
}

// A pick loads the preset; the name then gains one "*" on the first change
// and no second one; picking the marked preset again reloads it.
TEST_F (PresetMenu, ModifiedMarkComesOnceAndAPickReloads)
{
    writePresetTree();
    openEditor();
    auto& menu = editor->getPresetMenu();
    menu.rebuildMenu();
    menu.menuItemChosen (3); // b
    tick (3);
    EXPECT_EQ (shownName(), "b");
    EXPECT_FLOAT_EQ (parameter (P::feedback), 0.2f);

    for (const float v : { 0.6f, 0.7f })
    {
        processor->setParameterNotifyingHost (P::depth, v); // as host automation
        tick();
        EXPECT_EQ (shownName(), "b*");
    }

    // The same pick while unmarked would change no text and load nothing;
    // while marked it reloads.
    menu.menuItemChosen (3);
    tick (3);
    EXPECT_EQ (shownName(), "b");
    EXPECT_FLOAT_EQ (parameter (P::depth), 0.0f);

    processor->setParameter (P::depth, 0.4f);
    menu.menuItemChosen (3);
    EXPECT_FLOAT_EQ (parameter (P::depth), 0.4f);

    menu.menuItemChosen (0); // dismissed
    menu.menuItemChosen (99);
    EXPECT_EQ (processor->getCurrentPresetPath(), "b.vzep");
}

// A file changed on disk under a loaded preset marks the name on the
// refresh after the next preset change.
TEST_F (PresetMenu, NameRefreshComparesWithTheFile)
{
    writePresetTree();
    openEditor();
    editor->getPresetMenu().rebuildMenu();
    editor->getPresetMenu().menuItemChosen (2); // a
    tick (3);
    EXPECT_EQ (shownName(), "a");

    writePreset ("a.vzep", 0.8f);
    tick (5);
    EXPECT_EQ (shownName(), "a") << "the idle timer reads no file";

    processor->requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset);
    tick();
    EXPECT_EQ (shownName(), "a*");
}

// A preset saved by a newer version is applied, with a warning that names
// the file.
TEST_F (PresetMenu, NewerVersionPresetWarns)
{
    writePreset ("new.vzep", 0.4f);
    auto file = presetFolder().getChildFile ("new.vzep");
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    auto* properties = xml->getChildByName ("Properties");
    ASSERT_NE (properties, nullptr);
    properties->setAttribute ("presetVersion", "2.0");
    ASSERT_TRUE (xml->writeTo (file));

    openEditor();
    editor->getPresetMenu().rebuildMenu();
    editor->getPresetMenu().menuItemChosen (1);

    auto& alert = editor->getAlert();
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getIconKind(), 1);
    EXPECT_FALSE (alert.getCancelButton().isVisible());
    EXPECT_TRUE (alert.getMessage().startsWith ("\"new.vzep\"\nwas made using a newer version of Vantrel ZE4417.\n"
                                                "To use this preset correctly, please install the newest version from: "))
        << alert.getMessage();
    EXPECT_FLOAT_EQ (parameter (P::feedback), 0.4f);
}

TEST_F (PresetMenu, WindowsSeparatorsInStoredPathsFindThePreset)
{
    writePresetTree();
    processor->setCurrentPresetPath ("Live\\x.vzep");
    openEditor();
    EXPECT_EQ (shownName(), "x*");
    EXPECT_EQ (editor->getPresetMenu().getCurrentIndex(), 1);
}

} // namespace
} // namespace ze4417
