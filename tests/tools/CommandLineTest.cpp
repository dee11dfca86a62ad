// The renderer as a user meets it: the built program, its exit status, its
// messages and the files it leaves. POSIX only (FIFOs, links, signals).
#include "RenderProcess.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ze4417
{
namespace
{

// Members are built in declaration order, so the folder must stay first: the input path and the
// process are both made from it. Each test gets a new fixture, and with it a folder and an input
// of its own.
class CommandLineTest : public ::testing::Test
{
protected:
    // Writes stereo 24-bit noise from a fixed seed, so each run gets the same samples. The length
    // is seconds times rate: 0.5 s at 48000 Hz gives the 24000 frames that later checks count on.
    void writeInput (const juce::File& file, double seconds, double rate = 48000.0)
    {
        const int length = static_cast<int> (seconds * rate);
        juce::AudioBuffer<float> audio (2, length);
        juce::Random random (3);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                audio.setSample (c, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));
        // A file output stream appends to an existing file, so a second call would otherwise put a
        // new WAV behind the old one.
        file.deleteFile();
        juce::WavAudioFormat wav;
        // The writer owns the stream. Its destruction at the end of this function completes the
        // header and closes the file before a process reads it.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 24, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, length);
    }

    // By default a link is reported as a link, not as what it points to. A failed call gives 0,
    // which equals none of the file types compared here.
    static mode_t typeOf (const char* path, bool followLinks = false)
    {
        struct stat info
        {
        };
        if ((followLinks ? ::stat (path, &info) : ::lstat (path, &info)) != 0)
            return 0;
        return info.st_mode & S_IFMT;
    }

    /** Files in the folder apart from the input and the process's logs. */
    juce::StringArray leftovers() const
    {
        // Two passes that cannot overlap: the first skips names starting with a dot, which keeps
        // hidden logs out, and the second picks up only the hidden partial files.
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false))
            if (file != input)
                names.add (file.getFileName());
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, ".*.partial*"))
            names.add (file.getFileName());
        return names;
    }

    void SetUp() override { writeInput (input, 0.5); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File folder = test::makeScratchFolder ("ze4417-render-cli");
    juce::File input = folder.getChildFile ("in.wav");
    test::RenderProcess process { folder };
};

TEST_F (CommandLineTest, DevicesAndPipesAreWrittenIntoNeverReplaced)
{
    // /dev/null takes the whole file and stays a device.
    EXPECT_EQ (process.run ({ "--tail", "0", "in.wav", "/dev/null" }), 0) << process.getErrors();
    // A renderer that renamed a finished temporary file over its output would leave a regular file
    // here.
    EXPECT_EQ (typeOf ("/dev/null"), static_cast<mode_t> (S_IFCHR));

    // /dev/full: a clear failure, and still a device.
    EXPECT_EQ (process.run ({ "--tail", "0", "in.wav", "/dev/full" }), 1);
    // Opening /dev/full succeeds and writing fails for lack of space, so the error has to be
    // caught after the output is open.
    EXPECT_TRUE (process.getErrors().contains ("cannot write /dev/full")) << process.getErrors();
    EXPECT_EQ (typeOf ("/dev/full"), static_cast<mode_t> (S_IFCHR));

    // A FIFO streams the finished WAV to its reader and stays a FIFO.
    const auto fifo = folder.getChildFile ("pipe.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    juce::MemoryBlock received;
    // Opening a FIFO blocks until the other end is opened too, so the reader needs a thread of its
    // own, started before the blocking run().
    std::thread reader ([&] {
        juce::FileInputStream in (fifo);
        in.readIntoMemoryBlock (received);
    });
    EXPECT_EQ (process.run ({ "--tail=0", "in.wav", "pipe.wav" }), 0) << process.getErrors();
    // The reader finishes when the writing end closes. Only after the join may this thread touch
    // the received block.
    reader.join();
    EXPECT_EQ (typeOf (fifo.getFullPathName().toRawUTF8()), static_cast<mode_t> (S_IFIFO));

    juce::WavAudioFormat wav;
    // The stream refers to the received block without copying it, so the block must outlive the
    // reader.
    std::unique_ptr<juce::AudioFormatReader> audio (wav.createReaderFor (new juce::MemoryInputStream (received, false), true));
    ASSERT_NE (audio, nullptr);
    EXPECT_EQ (audio->lengthInSamples, 24000);
    // The FIFO itself is the one entry expected, since leftovers() leaves out only the input and
    // hidden files.
    EXPECT_TRUE (leftovers().size() == 1 && leftovers()[0] == "pipe.wav") << leftovers().joinIntoString (" ");
}

TEST_F (CommandLineTest, LinksAreWrittenThroughAndTheInputIsNeverTheOutput)
{
    // A link to a file: the file gets the audio, the link stays a link.
    const auto target = folder.getChildFile ("target.wav");
    target.replaceWithText ("old");
    // A relative link target is resolved from the link's own folder, not from the working
    // directory.
    ASSERT_EQ (::symlink ("target.wav", folder.getChildFile ("link.wav").getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (process.run ({ "--tail", "0", "in.wav", "link.wav" }), 0) << process.getErrors();
    EXPECT_EQ (typeOf (folder.getChildFile ("link.wav").getFullPathName().toRawUTF8()), static_cast<mode_t> (S_IFLNK));
    // Two channels of 4-byte samples make 8 bytes a frame, 192000 in all. The header makes the
    // file larger than that.
    EXPECT_GT (target.getSize(), 24000 * 8);

    // A link to nothing is refused and left alone.
    ASSERT_EQ (::symlink ("missing/out.wav", folder.getChildFile ("dangling.wav").getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (process.run ({ "in.wav", "dangling.wav" }), 1);
    EXPECT_TRUE (process.getErrors().contains ("symbolic link")) << process.getErrors();
    EXPECT_EQ (typeOf (folder.getChildFile ("dangling.wav").getFullPathName().toRawUTF8()), static_cast<mode_t> (S_IFLNK));

    // The input under its own name, through a link and as a hard link.
    ASSERT_EQ (::symlink ("in.wav", folder.getChildFile ("in-link.wav").getFullPathName().toRawUTF8()), 0);
    // A hard link has a path of its own and is not a symbolic link, so only the file's identity on
    // disk shows that it is the input.
    ASSERT_EQ (::link (input.getFullPathName().toRawUTF8(), folder.getChildFile ("in-hard.wav").getFullPathName().toRawUTF8()), 0);
    const auto before = input.getSize();
    for (const char* output : { "in.wav", "./in.wav", "in-link.wav", "in-hard.wav" })
    {
        EXPECT_EQ (process.run ({ "in.wav", output }), 2) << output;
        EXPECT_TRUE (process.getErrors().contains ("same file as INPUT")) << process.getErrors();
        EXPECT_EQ (input.getSize(), before);
    }
}

TEST_F (CommandLineTest, InterruptedRendersLeaveNothingBehind)
{
    // Replaces the short input from SetUp() with 2880000 frames, which is 45000 blocks of 64.
    writeInput (input, 60.0); // takes long enough to be caught mid-way
    for (const int number : { SIGTERM, SIGINT })
    {
        ASSERT_TRUE (process.start ({ "--tail", "0", "--block", "64", "in.wav", "out.wav" }));
        // Wait for the temporary file to appear: the render is under way.
        for (int i = 0; i < 400 && folder.findChildFiles (juce::File::findFiles, false, ".out.wav.partial*").isEmpty(); ++i)
            juce::Thread::sleep (10);
        // The wait lasts at most 400 sleeps of 10 ms, about 4 seconds.
        process.sendSignal (number);
        process.wait();

        // The process must die of the signal itself rather than exit with a status, although its
        // temporary file has to be gone by then.
        EXPECT_EQ (process.getEndingSignal(), number) << process.getErrors();
        EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString (" ");
    }
}

TEST_F (CommandLineTest, MessagesSayWhatIsWrong)
{
    struct Case
    {
        juce::StringArray arguments;
        int status;
        const char* message;
    };
    const Case cases[] = {
        { { "missing.wav", "out.wav" }, 1, "no such file" },
        { { "in.wav", "out.mp3" }, 2, ".wav" },
        { { "--set", "feedback=1.5", "in.wav", "out.wav" }, 2, "from 0 to 1" },
        { { "--set=delayType=Tap", "in.wav", "out.wav" }, 2, "Tape" },
        { { "--preset", "No Such Preset", "in.wav", "out.wav" }, 2, "no such preset" },
        { { "--version" }, 0, "ze4417-render" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (process.run (c.arguments), c.status) << c.arguments.joinIntoString (" ");
        // Both streams are searched together, so one table serves error messages and the version
        // text alike.
        EXPECT_TRUE ((process.getErrors() + process.getOutput()).contains (c.message))
            << c.arguments.joinIntoString (" ") << ": " << process.getErrors();
    }
    EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString (" ");
}

TEST_F (CommandLineTest, TheFloatWavReadsInSoxWithoutWarnings)
{
    if (std::system ("command -v soxi > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "sox is not installed (scripts/setup.sh installs it)";

    ASSERT_EQ (process.run ({ "--tail", "0", "in.wav", "out.wav" }), 0) << process.getErrors();
    const auto log = folder.getChildFile (".sox");
    // The && chain makes a failure of either tool fail the command. The statistics go to the error
    // stream, hence the redirection, and the log's leading dot makes it a hidden file.
    const auto command = "cd '" + folder.getFullPathName() + "' && soxi out.wav > .sox 2>&1 && sox out.wav -n stat >> .sox 2>&1";
    EXPECT_EQ (std::system (command.toRawUTF8()), 0);
    const auto said = log.loadFileAsString();
    // A warning need not change the exit status, so the text is searched as well.
    EXPECT_FALSE (said.containsIgnoreCase ("warn")) << said;
    EXPECT_TRUE (said.contains ("32-bit Floating Point")) << said;
    EXPECT_TRUE (said.contains ("24000 samples")) << said;
}

} // namespace
} // namespace ze4417
