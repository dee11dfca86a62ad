#include "EditorTestSupport.h"
#include "support/ScratchFolder.h"

#include "editor/DesktopOpener.h"

#include <sys/types.h>
#include <unistd.h>

namespace ze4417
{
namespace
{

/** PATH for this test alone, restored afterwards. */
class ScopedPath
{
public:
    explicit ScopedPath (const juce::String& path)
        : saved (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
    {
        ::setenv ("PATH", path.toRawUTF8(), 1);
    }

    ~ScopedPath() { ::setenv ("PATH", saved.toRawUTF8(), 1); }

private:
    juce::String saved;
};

/** Our own children that have ended and not been waited for. */
int zombieChildren()
{
    int zombies = 0;
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false, "[0-9]*"))
    {
        // The fields after the command's closing parenthesis: state, parent.
        const auto stat = entry.getChildFile ("stat").loadFileAsString();
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", {});
        if (fields.size() > 2 && fields[1].getIntValue() == (int) ::getpid() && fields[0] == "Z")
            ++zombies;
    }
    return zombies;
}

class DesktopOpening : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        test::EditorFixture::SetUp();
        bin = test::makeScratchFolder ("opener-bin");
        record = bin.getChildFile ("opened.txt");
    }

    void TearDown() override
    {
        test::EditorFixture::TearDown();
        bin.deleteRecursively();
    }

    /** An xdg-open that appends its arguments, one per line, to `record`. */
    void installRecordingOpener()
    {
        const auto script = bin.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.getFullPathName() + "'; done\n",
            false, false, "\n");
        script.setExecutePermission (true);
    }

    /** Waits (by condition, not a fixed time) for `lines` recorded lines. */
    juce::StringArray waitForRecord (int lines)
    {
        juce::StringArray got;
        for (int i = 0; i < 500; ++i)
        {
            got = juce::StringArray::fromLines (record.loadFileAsString().trimEnd());
            if (record.existsAsFile() && got.size() >= lines)
                break;
            juce::Thread::sleep (10);
        }
        return got;
    }

    juce::File bin, record;
};

// The opener gets the path as one argument, whatever characters it holds,
// and each use leaves no ended child behind.
TEST_F (DesktopOpening, PassesThePathWholeAndLeavesNoZombie)
{
    installRecordingOpener();
    const ScopedPath path (bin.getFullPathName());
    const auto zombiesBefore = zombieChildren();

    const juce::String awkward = "/tmp/My \"Presets\" $(touch pwned) `x`; & more";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (DesktopOpener::open (awkward));

    const auto lines = waitForRecord (3);
    ASSERT_EQ (lines.size(), 3);
    for (const auto& line : lines)
        EXPECT_EQ (line, awkward);
    EXPECT_EQ (zombieChildren(), zombiesBefore);
}

// Go to Preset Folder three times through the editor's own opener: the
// folder is handed over each time and no child is left unreaped.
TEST_F (DesktopOpening, PresetFolderThreeTimesLeavesNoZombie)
{
    installRecordingOpener();
    const ScopedPath path (bin.getFullPathName());
    presetFolder().createDirectory();
    editor = std::make_unique<VantrelZE4417AudioProcessorEditor> (*processor);
    const auto zombiesBefore = zombieChildren();

    for (int i = 0; i < 3; ++i)
        editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::presetFolderItem);

    const auto lines = waitForRecord (3);
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], presetFolder().getFullPathName());
    EXPECT_FALSE (editor->getAlert().isVisible());
    EXPECT_EQ (zombieChildren(), zombiesBefore);
}

// Without xdg-open the pedal says so, with the path to open by hand.
TEST_F (DesktopOpening, WithoutAnOpenerTheAlertGivesThePath)
{
    const ScopedPath path (bin.getFullPathName()); // holds no xdg-open
    presetFolder().createDirectory();
    EXPECT_FALSE (DesktopOpener::isAvailable());
    editor = std::make_unique<VantrelZE4417AudioProcessorEditor> (*processor);

    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::presetFolderItem);
    ASSERT_TRUE (editor->getAlert().isVisible());
    EXPECT_TRUE (editor->getAlert().getMessage().contains (presetFolder().getFullPathName())) << editor->getAlert().getMessage();
    EXPECT_TRUE (editor->getAlert().getMessage().contains ("xdg-open"));
}

} // namespace
} // namespace ze4417
