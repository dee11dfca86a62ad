/*
 * Checks how presets travel between disk and processor: saving, loading, refusing unsuitable
 * files, copying a shared install's factory presets into the user's folder, and finding shared
 * data folders. The tests work mainly below presets::presetFolder(), which the fixture clears
 * before each one; loadPreset takes paths relative to that folder as well as absolute ones. A
 * saved preset holds one channel and loads into whichever channel is active, so tests choose
 * program and channel before saving or loading. Factory presets are read from the source tree, and
 * the adoption test changes only a copy of them.
 */
#include "processor/PresetFiles.h"
#include "ProcessorHarness.h"
#include "dsp/framework/ModelConversions.h"
#include "processor/SharedDataFolders.h"

#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#ifndef _WIN32
    #include <sys/stat.h>
#endif

namespace ze4417
{
namespace
{

using namespace parameters;

// googletest builds a new fixture for each test, so the processor always starts at its defaults.
// Files on disk would outlive it, which is why SetUp has to clear them.
class PresetFilesTest : public ::testing::Test
{
protected:
    // The scratch check must come before the delete. Two levels above the preset folder lies all
    // of Documents/Orvane, and under a real home this would erase the user's own presets. A failed
    // assertion leaves SetUp at once and the test body does not run.
    void SetUp() override
    {
        // The tests' HOME is a scratch folder; start every test without presets.
        ASSERT_TRUE (test::ScratchHome::isScratch());
        presets::presetFolder().getParentDirectory().getParentDirectory().deleteRecursively();
    }

    // Writes the document by hand instead of through savePreset, so a test can choose any product
    // and version. They stand first and third among the attributes, where the loader looks for
    // them. The values text goes in as raw XML, without escaping.
    static juce::File writePreset (const juce::String& relative, const juce::String& product, const juce::String& version,
        const juce::String& values)
    {
        const auto file = presets::presetFolder().getChildFile (relative);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orvanePatch version=\"1.0\"><DeviceName>Vantrel ZE4417</DeviceName>"
                              "<Properties deviceProductID=\""
            + product + "\" deviceVersion=\"1.0.0\" presetVersion=\"" + version + "\">"
            + values + "</Properties></orvanePatch>\n");
        return file;
    }

    VantrelZE4417AudioProcessor processor;
};

TEST_F (PresetFilesTest, StartsAsInitWithoutAnyFile)
{
    EXPECT_EQ (processor.getCurrentPresetPath(), "Init.vzep");
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ (processor.getProgramName (p), "Init");
    // Neither building a processor nor asking for its program names may create the folder.
    EXPECT_FALSE (presets::presetFolder().exists());
    // Separators are unified first so that one literal serves Windows as well.
    EXPECT_TRUE (presets::presetFolder().getFullPathName().replaceCharacter ('\\', '/').endsWith ("Documents/Orvane/Presets/VantrelZE4417"));
}

TEST_F (PresetFilesTest, SavingCreatesTheFolderAndLoadingFillsTheActiveChannel)
{
    EXPECT_TRUE (presets::ensurePresetFolder());
    EXPECT_TRUE (presets::presetFolder().isDirectory());

    // Channel B of program 3 saved...
    processor.setCurrentProgram (3);
    processor.setActiveChannel (1);
    processor.setParameter (feedback, 0.8f);
    processor.setParameter (delaySync, 3.0f / 16.0f);
    const auto file = presets::presetFolder().getChildFile ("Mine/Long Feedback.vzep");
    // The subfolder "Mine" does not exist yet, so saving has to create it.
    ASSERT_TRUE (presets::savePreset (processor, file));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.contains ("DOCTYPE"));
    EXPECT_TRUE (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*").size() == 1); // no leftovers

    // ...loads into channel A.
    processor.setActiveChannel (0);
    // Channel A still has its default feedback of 0.5, so the 0.8 checked next can only come from
    // the file saved from channel B.
    EXPECT_EQ (presets::loadPresetAsCurrent (processor, "Mine/Long Feedback.vzep"), PatchLoadResult::presetLoaded);
    EXPECT_NEAR (processor.getCurrentValue (feedback), 0.8f, 1e-6f);
    EXPECT_EQ (delayNoteStep (processor.getCurrentValue (delaySync)), 3);
    EXPECT_EQ (processor.getProgramName (3), "Long Feedback");
    EXPECT_TRUE (processor.takePresetChanged());
    EXPECT_FALSE (presets::currentPresetDiffers (processor));

    processor.setParameter (feedback, 0.3f);
    // Moving a single value, feedback from 0.8 to 0.3, is enough to make the current preset count
    // as changed.
    EXPECT_TRUE (presets::currentPresetDiffers (processor));
}

TEST_F (PresetFilesTest, SavingReplacesAnOlderFileWhole)
{
    const auto file = presets::presetFolder().getChildFile ("Same.vzep");
    file.getParentDirectory().createDirectory();
    // 200,000 characters, far longer than a preset. A save that wrote over the start without
    // cutting the rest would leave "old" behind and the XML would no longer parse.
    file.replaceWithText (juce::String::repeatedString ("old ", 50000));

    ASSERT_TRUE (presets::savePreset (processor, file));
    EXPECT_EQ (processor.loadPatchXml (juce::parseXML (file), true), PatchLoadResult::presetLoaded);
    EXPECT_FALSE (file.loadFileAsString().contains ("old"));
}

TEST_F (PresetFilesTest, VersionsAndProducts)
{
    const juce::String values = "<Value property=\"feedback\" type=\"number\">0.25000</Value>";
    writePreset ("v2.vzep", "com.orvane.VantrelZE4417", "2.0", values);
    writePreset ("v1.vzep", "com.orvane.VantrelZE4417", "1.0", values);
    writePreset ("other.vzep", "com.orvane.SomethingElse", "1.0", "<Value property=\"feedback\">0.9</Value>");

    // A newer version is reported but still loaded, so feedback becomes 0.25.
    EXPECT_EQ (presets::loadPreset (processor, "v2.vzep"), PatchLoadResult::newerVersion);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.25f);
    // Moves feedback away from 0.25, so that the next load has to set it again.
    processor.setParameter (feedback, 0.5f);
    EXPECT_EQ (presets::loadPreset (processor, "v1.vzep"), PatchLoadResult::presetLoaded);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.25f);
    EXPECT_EQ (presets::loadPreset (processor, "other.vzep"), PatchLoadResult::wrongDevice);
    // The other product's file holds 0.9; staying at 0.25 shows that nothing of it was applied.
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.25f);

    // Paths stored on another system, with its own separators.
    presets::presetFolder().getChildFile ("Sub").createDirectory();
    presets::presetFolder().getChildFile ("v1.vzep").copyFileTo (presets::presetFolder().getChildFile ("Sub/v1.vzep"));
    // The backslash has to be read as a folder separator on every system.
    EXPECT_EQ (presets::loadPreset (processor, "Sub\\v1.vzep"), PatchLoadResult::presetLoaded);
}

// Preset paths come from host state; none of these may hang or be read.
TEST_F (PresetFilesTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    presets::ensurePresetFolder();
    const auto folder = presets::presetFolder();
    // A directory with a preset's extension: the name alone must not make it readable.
    folder.getChildFile ("A Folder.vzep").createDirectory();

#ifndef _WIN32
    // Opening a pipe for reading blocks until someone writes to it, so a loader that opened it
    // would hang here. On Windows the same path is simply a missing file.
    const auto fifo = folder.getChildFile ("pipe.vzep");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
#endif

    // About 1.5 million bytes: 40,000 elements of 38 characters each. Product, version and XML are
    // all valid, so size is the only ground for refusal.
    const auto huge = writePreset ("huge.vzep", "com.orvane.VantrelZE4417", "1.0",
        juce::String::repeatedString ("<Value property=\"feedback\">0.1</Value>", 40000));
    // Keeps the case meaningful: if the limit were raised above this file's size, the test would
    // stop here.
    ASSERT_GT (huge.getSize(), (juce::int64) presets::maxPresetBytes);

    const auto before = processor.getCurrentValue (feedback);
    const auto start = juce::Time::getMillisecondCounter();
    for (const char* path : { "", "   ", "missing.vzep", "A Folder.vzep", "pipe.vzep", "/dev/zero", "/dev/null", "huge.vzep", "/" })
    {
        EXPECT_EQ (presets::loadPreset (processor, path), PatchLoadResult::notAPatch) << path;
        // Asks the reading step directly as well, to show that the file is turned away there and
        // not merely by the XML parser afterwards.
        EXPECT_FALSE (presets::readPresetText (presets::resolvePresetPath (path)).has_value()) << path;
    }
    // One time limit for all nine paths, each tried twice. The unsigned subtraction stays right
    // even if the millisecond counter wraps in between.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 2000u);
    EXPECT_EQ (processor.getCurrentValue (feedback), before);
}

TEST_F (PresetFilesTest, EveryFactoryPresetLoadsAsItsType)
{
    const auto factory = juce::File (ZE4417_SOURCE_DIR).getChildFile ("presets/Factory");
    // The order matters: each folder's position is the delay type its presets must have, so "Tape"
    // at 2 expects type 2.
    const char* types[] = { "Digital", "Analog", "Tape", "Lo-Fi", "Reverse" };

    for (int type = 0; type < 5; ++type)
    {
        const auto files = factory.getChildFile (types[type]).findChildFiles (juce::File::findFiles, false, presets::filePattern);
        EXPECT_GE (files.size(), 3) << types[type];

        for (const auto& file : files)
        {
            // A new processor for each file, so that a value absent from one preset cannot be
            // covered by the one loaded before.
            VantrelZE4417AudioProcessor fresh;
            ASSERT_EQ (presets::loadPreset (fresh, file.getFullPathName()), PatchLoadResult::presetLoaded) << file.getFileName();
            EXPECT_EQ (delayTypeIndex (fresh.getCurrentValue (delayType)), type) << file.getFileName();
            // A preset must not look edited right after loading, as it would if a value in the
            // file were changed on the way in.
            EXPECT_FALSE (fresh.differsFromPreset (juce::parseXML (file))) << file.getFileName();
            for (int i = 0; i < count; ++i)
                EXPECT_TRUE (fresh.getCurrentValue (i) >= 0.0f && fresh.getCurrentValue (i) <= 1.0f);
        }
    }
}

// A system-wide install's factory presets, adopted into the user's folder:
// what the user has is never replaced, and what the user deleted stays
// deleted until a new version brings its presets again.
TEST_F (PresetFilesTest, FactoryPresetsAreAdoptedOncePerVersionAndNeverReplaceTheUsers)
{
    // Only picks an unused name; the copy on the next line creates the folder.
    const juce::File shared = juce::File::createTempFile ("shared-presets");
    ASSERT_TRUE (juce::File (ZE4417_SOURCE_DIR "/presets/Factory").copyDirectoryTo (shared.getChildFile ("Factory")));
    shared.getChildFile ("Factory/README.txt").replaceWithText ("not a preset");
    const auto user = presets::presetFolder();
    const auto slapback = user.getChildFile ("Factory/Tape/Tape Slapback.vzep");
    const int factoryCount = shared.findChildFiles (juce::File::findFiles, true, presets::filePattern).size();
    ASSERT_GE (factoryCount, 16);

    // A missing source does not mark version 1.0.0 as done either: the same version still copies
    // everything further down.
    EXPECT_EQ (presets::adoptFactoryPresets (shared.getChildFile ("missing"), user, "1.0.0"), 0);
    EXPECT_FALSE (user.exists()) << "nothing to adopt creates nothing";

    // A preset of the user's own with a factory preset's name is kept as it is.
    writePreset ("Factory/Tape/Tape Slapback.vzep", "ZE4417", "1.0", "");
    const auto own = slapback.loadFileAsString();
    // One fewer, because the user's Tape Slapback already occupies its place and is not counted as
    // copied.
    EXPECT_EQ (presets::adoptFactoryPresets (shared, user, "1.0.0"), factoryCount - 1);
    EXPECT_EQ (slapback.loadFileAsString(), own);
    EXPECT_FALSE (user.getChildFile ("Factory/README.txt").exists()) << "only preset files";
    EXPECT_EQ (user.findChildFiles (juce::File::findFiles, true, presets::filePattern).size(), factoryCount);

    // Deleted after adoption: stays deleted for this version, comes back with the next.
    ASSERT_TRUE (slapback.deleteFile());
    // Version 1.0.0 is already recorded as done, so the gap left by the deleted file is not even
    // filled.
    EXPECT_EQ (presets::adoptFactoryPresets (shared, user, "1.0.0"), 0);
    EXPECT_FALSE (slapback.exists());
    // A new version goes through the presets again but copies only what is missing, here just the
    // one.
    EXPECT_EQ (presets::adoptFactoryPresets (shared, user, "1.1.0"), 1);
    EXPECT_TRUE (slapback.existsAsFile());

    // A copy that fails (here a file stands where the Tape folder goes) is
    // not recorded as done: the next start copies what is missing.
    const auto tapeFolder = user.getChildFile ("Factory/Tape");
    const int tapeCount = tapeFolder.findChildFiles (juce::File::findFiles, false, presets::filePattern).size();
    ASSERT_TRUE (tapeFolder.deleteRecursively());
    ASSERT_TRUE (tapeFolder.replaceWithText ("in the way"));
    // Every other preset is already there and the Tape ones cannot be written, so nothing is
    // copied.
    EXPECT_EQ (presets::adoptFactoryPresets (shared, user, "1.2.0"), 0);
    ASSERT_TRUE (tapeFolder.deleteFile());
    // The same version again: had the failed run been recorded, this would be 0 instead of the
    // whole Tape folder.
    EXPECT_EQ (presets::adoptFactoryPresets (shared, user, "1.2.0"), tapeCount);
    EXPECT_EQ (presets::adoptFactoryPresets (shared, user, "1.2.0"), 0);

    shared.deleteRecursively();
}

// The shared folders are those of XDG_DATA_DIRS, in its order, absolute
// ones only, with the freedesktop default when it is unset or empty.
TEST_F (PresetFilesTest, SharedDataFoldersFollowXdgDataDirs)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no shared data folders";
#else
    // The environment belongs to the whole test process, so the value is kept here and put back at
    // the end.
    const juce::String saved = std::getenv ("XDG_DATA_DIRS");
    // Asks for the folders anew at each call, so the result follows every change of the variable.
    // Joining the paths checks their order along with their content.
    const auto names = [] {
        juce::StringArray paths;
        for (const auto& folder : shared::dataFolders())
            paths.add (folder.getFullPathName());
        return paths.joinIntoString (":");
    };

    struct Case
    {
        const char* value;
        const char* folders;
    };
    // In the second case the relative entry and the empty one between the two colons drop out, and
    // the slash after /opt/c does not lead to a doubled one.
    for (const auto c : { Case { "", "/usr/local/share/vantrel-ze4417:/usr/share/vantrel-ze4417" },
             Case { "/opt/a:relative/b::/opt/c/", "/opt/a/vantrel-ze4417:/opt/c/vantrel-ze4417" } })
    {
        SCOPED_TRACE (c.value);
        setenv ("XDG_DATA_DIRS", c.value, 1);
        EXPECT_EQ (names(), c.folders);
    }

    // The first folder that has the file answers.
    const auto first = juce::File::createTempFile ("first"), second = juce::File::createTempFile ("second");
    // Only the second folder gets the file, so the search has to go past the first, which lacks
    // it. Creating the file makes its parent folders too.
    ASSERT_TRUE (second.getChildFile ("vantrel-ze4417/manual/m.pdf").create().wasOk());
    setenv ("XDG_DATA_DIRS", (first.getFullPathName() + ":" + second.getFullPathName()).toRawUTF8(), 1);
    EXPECT_EQ (shared::findData ("manual/m.pdf"), second.getChildFile ("vantrel-ze4417/manual/m.pdf"));
    // A file found nowhere gives an empty File, not a path that does not exist.
    EXPECT_EQ (shared::findData ("manual/other.pdf"), juce::File());
    // Now both folders have the file, and the answer moves to the one listed first.
    ASSERT_TRUE (first.getChildFile ("vantrel-ze4417/manual/m.pdf").create().wasOk());
    EXPECT_EQ (shared::findData ("manual/m.pdf"), first.getChildFile ("vantrel-ze4417/manual/m.pdf"));

    first.deleteRecursively();
    second.deleteRecursively();
    setenv ("XDG_DATA_DIRS", saved.toRawUTF8(), 1);
#endif
}

} // namespace
} // namespace ze4417
