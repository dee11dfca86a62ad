/*
 * Runs the offline renderer inside the test process on small generated files and reads the results
 * back to check length, format, samples, warnings and error codes. The fixture writes an input
 * that is silent but for one click, hands out options pointing at its input and output files, and
 * decodes whatever the renderer wrote. A click at a known position makes delays and the dry signal
 * measurable to the sample. Tests that concern saved state load it into a fresh processor, and
 * preset lookup is also tested by itself on a small folder tree.
 */
#include "OfflineRenderer.h"
#include "PresetLookup.h"
#include "TailTrimmer.h"
#include "processor/ParameterTable.h"
#include "processor/PresetFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <unistd.h>

namespace ze4417
{
namespace
{

// The file members are plain variables that some tests point elsewhere. optionsFor() and
// readOutput() use their values at the time of the call, so a change has to come before the call
// it is meant for.
class OfflineRendererTest : public ::testing::Test
{
protected:
    // Puts one sample of 0.5 at clickAt in every channel, so clickAt must lie from 0 to length -
    // 1. The value 0.5 is exact in 24-bit and in float, which lets tests compare the dry click
    // without a tolerance.
    void writeInput (int channels, double rate, int length, int clickAt)
    {
        input.deleteFile(); // a file output stream appends
        juce::AudioBuffer<float> audio (channels, length);
        audio.clear();
        for (int c = 0; c < channels; ++c)
            audio.setSample (c, clickAt, 0.5f);

        juce::WavAudioFormat wav;
        // The writer goes out of scope with this function, which completes the file before the
        // renderer opens it.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (input), rate, (unsigned) channels, 24, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, length);
    }

    // With no readable output the result is an empty buffer and the reference arguments keep their
    // old values. Callers start them at 0, so their first checks then fail.
    juce::AudioBuffer<float> readOutput (double& rate, int& bits, juce::String* formatName = nullptr)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (output));
        if (reader == nullptr)
            return {};
        if (formatName != nullptr)
            *formatName = reader->getFormatName();
        juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        rate = reader->sampleRate;
        bits = static_cast<int> (reader->bitsPerSample);
        return audio;
    }

    // Sets only the two paths and leaves the rest at the defaults, among them the automatic tail.
    RenderOptions optionsFor() const
    {
        RenderOptions options;
        options.input = input;
        options.output = output;
        return options;
    }

    void TearDown() override { folder.deleteRecursively(); }

    // A folder of the test's own: tests run in parallel, and one test looks
    // for leftovers beside its output.
    juce::File folder = test::makeScratchFolder ("ze4417-render-test");
    juce::File input = folder.getChildFile ("in.wav"), output = folder.getChildFile ("out.wav");
};

TEST_F (OfflineRendererTest, EchoComesBackAtTheSetDelayWithTheTail)
{
    writeInput (1, 44100.0, 4410, 100);
    auto options = optionsFor();
    // The input is mono, so this asks for its signal on two channels. The last check expects both
    // to be identical.
    options.outputChannels = 2;
    options.tailSeconds = 1.0;
    // Parameter values are normalised to the range 0 to 1.
    options.parameterValues = { { parameters::delaySyncOn, 1.0f }, { parameters::delaySync, 0.625f } };
    options.tempo = 150.0; // a quarter note: 400 ms

    juce::String error;
    double fraction = 0.0;
    // The callback keeps only the latest progress value, so the next check shows that the last
    // report was exactly 1.
    ASSERT_EQ (OfflineRenderer (options).run (error, [&] (double f) { fraction = f; }), OfflineRenderer::done) << error;
    EXPECT_EQ (fraction, 1.0);

    double rate = 0.0;
    int bits = 0;
    const auto audio = readOutput (rate, bits);
    EXPECT_EQ (rate, 44100.0);
    EXPECT_EQ (bits, 32);
    EXPECT_EQ (audio.getNumChannels(), 2);
    // The input's 4410 frames plus a tail of 1.0 s at 44100 Hz: 48510 frames.
    EXPECT_EQ (audio.getNumSamples(), 4410 + 44100);

    // The search starts at 200 to skip the dry click at 100. Index 0 is a silent starting point
    // that any echo beats.
    int peak = 0;
    for (int i = 200; i < audio.getNumSamples(); ++i)
        if (std::abs (audio.getSample (0, i)) > std::abs (audio.getSample (0, peak)))
            peak = i;
    // 60 / 150 is 0.4 s, and 0.4 times 44100 is 17640 samples. The click's position is subtracted
    // because the delay counts from there.
    EXPECT_NEAR (peak - 100, 17640, 60); // 400 ms at 44.1 kHz, plus the chain's filters
    EXPECT_EQ (audio.getSample (0, peak), audio.getSample (1, peak));
}

TEST_F (OfflineRendererTest, EveryTypeRendersAtTheInputsRateAndChannels)
{
    writeInput (2, 96000.0, 9600, 10);
    for (int type = 0; type < 5; ++type)
    {
        auto options = optionsFor();
        // 333 does not divide 9600: 28 full blocks cover 9324 frames and leave 276, so the last
        // block is a short one.
        options.blockSize = 333;
        options.tailSeconds = 0.0; // the input's own length
        // Five types spread evenly over 0 to 1: type 0 gives 0, type 2 gives 0.5 and type 4 gives
        // 1.
        options.parameterValues = { { parameters::delayType, static_cast<float> (type) / 4.0f } };

        juce::String error;
        ASSERT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::done) << error;
        double rate = 0.0;
        int bits = 0;
        const auto audio = readOutput (rate, bits);
        EXPECT_EQ (rate, 96000.0);
        EXPECT_EQ (audio.getNumChannels(), 2);
        EXPECT_EQ (audio.getNumSamples(), 9600);
        // Exact equality at the same index shows that the dry path neither scales nor shifts the
        // click, whatever the type.
        EXPECT_EQ (audio.getSample (0, 10), 0.5f) << type; // the dry click
    }
}

TEST_F (OfflineRendererTest, FailuresLeaveNoOutputBehind)
{
    output.deleteFile();
    juce::String error;

    // Unreadable input.
    input.replaceWithText ("this is not audio");
    // The file exists but holds no audio, so the failure comes from decoding and not from a
    // missing path.
    EXPECT_EQ (OfflineRenderer (optionsFor()).run (error), OfflineRenderer::fileError);
    EXPECT_TRUE (error.contains ("cannot read"));
    EXPECT_FALSE (output.exists());

    // Unwritable output.
    writeInput (1, 48000.0, 480, 0);
    // The input is valid again, which leaves the output path as the only cause of failure.
    auto options = optionsFor();
    options.output = juce::File ("/nonexistent-folder/out.wav");
    EXPECT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::fileError);
    // The error string is shared with the first run, but the expected phrase differs, so the
    // earlier message could not pass this check.
    EXPECT_TRUE (error.contains ("cannot write"));

    // No stray temporary file beside the output.
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, "*.partial*").isEmpty());
}

TEST_F (OfflineRendererTest, PresetsAndStatesAreAppliedInOrder)
{
    writeInput (2, 48000.0, 4800, 0);
    // These files lie outside the scratch folder and are deleted when the objects go out of scope.
    juce::TemporaryFile presetFile (".vzep"), stateFile (".state"), otherProduct (".vzep"), newer (".vzep");

    // Builds a minimal preset in which only the product, the preset version and the values vary,
    // the three things this test depends on.
    const auto document = [] (const char* product, const char* version, const char* values) {
        return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><orvanePatch version=\"1.0\"><DeviceName>x</DeviceName>"
                             "<Properties deviceProductID=\"")
            + product + "\" deviceVersion=\"1.0.0\" presetVersion=\"" + version + "\">"
            + values + "</Properties></orvanePatch>";
    };
    presetFile.getFile().replaceWithText (document ("com.orvane.VantrelZE4417", "1.0",
        "<Value property=\"feedback\">0.9</Value><Value property=\"delayType\">2</Value>"));
    otherProduct.getFile().replaceWithText (document ("com.example.Other", "1.0", ""));
    newer.getFile().replaceWithText (document ("com.orvane.VantrelZE4417", "1.5", "<Value property=\"depth\">0.2</Value>"));

    // Preset, then --set on top; the state saved afterwards holds both.
    auto options = optionsFor();
    options.presetFile = presetFile.getFile();
    // The preset sets feedback to 0.9 as well, so the value that survives shows which of the two
    // was applied last.
    options.parameterValues = { { parameters::feedback, 0.25f } };
    options.program = 6;
    options.saveStateFile = stateFile.getFile();
    juce::String error;
    ASSERT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::done) << error;
    ASSERT_TRUE (stateFile.getFile().existsAsFile());

    {
        // A fresh processor has seen neither the preset nor the options, so what it reports beyond
        // its defaults comes from the saved state.
        VantrelZE4417AudioProcessor restored;
        juce::MemoryBlock blob;
        stateFile.getFile().loadFileAsData (blob);
        restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        EXPECT_EQ (restored.getCurrentProgram(), 6);
        EXPECT_NEAR (restored.getCurrentValue (parameters::feedback), 0.25f, 1e-5f);
        // The delay type was set by the preset alone. Finding it here shows that the override
        // replaced one value and kept the others.
        EXPECT_EQ (parameters::delayTypeIndex (restored.getCurrentValue (parameters::delayType)), 2);
        EXPECT_EQ (restored.getCurrentPresetPath(), presetFile.getFile().getFullPathName());
    }

    // The saved state restores for the next render.
    auto again = optionsFor();
    again.stateFile = stateFile.getFile();
    EXPECT_EQ (OfflineRenderer (again).run (error), OfflineRenderer::done) << error;

    // Another product's preset is refused; a newer one applies with a warning.
    auto refused = optionsFor();
    refused.presetFile = otherProduct.getFile();
    // A preset that is read but does not fit counts as a usage error, unlike unreadable audio,
    // which gives a file error.
    EXPECT_EQ (OfflineRenderer (refused).run (error), OfflineRenderer::usageError);
    EXPECT_TRUE (error.contains ("another product")) << error;

    auto warned = optionsFor();
    warned.presetFile = newer.getFile();
    OfflineRenderer renderer (warned);
    EXPECT_EQ (renderer.run (error), OfflineRenderer::done) << error;
    // This must be a fatal check, since the next line takes the first element.
    ASSERT_EQ (renderer.getWarnings().size(), 1);
    EXPECT_TRUE (renderer.getWarnings()[0].contains ("newer version"));

    // Not a state, not a preset.
    auto junkState = optionsFor();
    // The WAV input serves as a file that exists and can be read but is neither a state nor a
    // preset.
    junkState.stateFile = input;
    EXPECT_EQ (OfflineRenderer (junkState).run (error), OfflineRenderer::usageError);
    auto junkPreset = optionsFor();
    junkPreset.presetFile = input;
    EXPECT_EQ (OfflineRenderer (junkPreset).run (error), OfflineRenderer::usageError);
    EXPECT_TRUE (error.contains ("not a readable")) << error;
}

TEST_F (OfflineRendererTest, TheAutomaticTailEndsWithTheLastAudibleEcho)
{
    writeInput (1, 48000.0, 4800, 0);
    // Sync is off, so the delay follows its own parameter and not the tempo. The same list feeds
    // the automatic and the fixed render, which makes their samples comparable.
    const std::vector<std::pair<int, float>> echoes { { parameters::delaySyncOn, 0.0f }, { parameters::delay, 0.4f },
        { parameters::feedback, 0.5f } };

    juce::String error;
    auto automatic = optionsFor();
    automatic.parameterValues = echoes;
    OfflineRenderer renderer (automatic);
    ASSERT_EQ (renderer.run (error), OfflineRenderer::done) << error;
    EXPECT_TRUE (renderer.getWarnings().isEmpty()) << renderer.getWarnings().joinIntoString ("; ");
    double rate = 0.0;
    int bits = 0;
    const auto trimmed = readOutput (rate, bits);
    const int length = trimmed.getNumSamples();
    ASSERT_GT (length, 4800 + 48000); // several repeats, well past the input
    // The very last sample must still reach the threshold: the cut comes right after the last
    // audible sample, with no silence kept.
    EXPECT_GE (trimmed.getMagnitude (length - 1, 1), TailTrimmer::threshold);

    // A long fixed tail shows the same audio, and nothing audible after it.
    auto fixed = optionsFor();
    fixed.parameterValues = echoes;
    fixed.tailSeconds = 30.0;
    ASSERT_EQ (OfflineRenderer (fixed).run (error), OfflineRenderer::done) << error;
    const auto full = readOutput (rate, bits);
    // Ensures that the range measured after the loop is not empty.
    ASSERT_GT (full.getNumSamples(), length);
    // Every 97th sample is compared exactly, so the choice of tail must not change the audio that
    // both renders share.
    for (int i = 0; i < length; i += 97)
        ASSERT_EQ (full.getSample (0, i), trimmed.getSample (0, i)) << i;
    // The other half of the proof: all that the automatic render dropped lies below the threshold.
    EXPECT_LT (full.getMagnitude (length, full.getNumSamples() - length), TailTrimmer::threshold);

    // Echoes that never die away stop at the cap, with a warning.
    auto endless = optionsFor();
    endless.parameterValues = { { parameters::feedback, 1.0f }, { parameters::delay, 0.2f } };
    OfflineRenderer capped (endless);
    ASSERT_EQ (capped.run (error), OfflineRenderer::done) << error;
    EXPECT_LE (capped.getTailSeconds(), RenderOptions::autoTailCapSeconds);
    // A tail longer than the cap minus the quiet time leaves no room for a full quiet stretch
    // before the cap, so it counts as having reached it. The test accepts either ending, but the
    // warning must appear in exactly the one case.
    const bool hitTheCap = capped.getTailSeconds() > RenderOptions::autoTailCapSeconds - RenderOptions::autoTailQuietSeconds;
    EXPECT_EQ (capped.getWarnings().joinIntoString (" ").contains ("-90 dBFS"), hitTheCap) << capped.getTailSeconds();

    // --tail 0 ends with the input, as before.
    fixed.tailSeconds = 0.0;
    // The echo settings are still in place, so the tail length alone decides that the output stops
    // at 4800 frames.
    ASSERT_EQ (OfflineRenderer (fixed).run (error), OfflineRenderer::done) << error;
    EXPECT_EQ (readOutput (rate, bits).getNumSamples(), 4800);
}

TEST_F (OfflineRendererTest, TheExtensionChoosesTheFormat)
{
    writeInput (2, 44100.0, 4410, 10);
    struct Case
    {
        const char* name;
        const char* format;
        int bits;
    };
    // The upper-case AIF entry shows that case does not matter and that the short form is
    // accepted. WAV is expected as 32-bit and the other two as 24-bit.
    for (const auto& c : { Case { "out.wav", "WAV file", 32 }, Case { "out.AIF", "AIFF file", 24 },
             Case { "out.aiff", "AIFF file", 24 }, Case { "out.flac", "FLAC file", 24 } })
    {
        auto options = optionsFor();
        // The fixture's output changes along with the option because readOutput() opens that
        // member.
        options.output = output = folder.getChildFile (c.name);
        options.tailSeconds = 0.0;
        juce::String error;
        ASSERT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::done) << c.name << ": " << error;

        double rate = 0.0;
        int bits = 0;
        juce::String format;
        const auto audio = readOutput (rate, bits, &format);
        EXPECT_EQ (format, c.format) << c.name;
        EXPECT_EQ (bits, c.bits) << c.name;
        EXPECT_EQ (audio.getNumSamples(), 4410) << c.name;
        // A small tolerance covers the formats that store integers instead of floats.
        EXPECT_NEAR (audio.getSample (1, 10), 0.5f, 1.0e-4f) << c.name; // the dry click
    }
}

TEST_F (OfflineRendererTest, ACutShortInputIsNamedWithWhatIsMissing)
{
    for (const char* name : { "cut.wav", "cut.aiff" })
    {
        input = folder.getChildFile (name);
        const bool aiff = input.hasFileExtension ("aiff");
        {
            // The enclosing block ends the writer's life, so the header is complete and the data
            // on disk before the file is measured and cut.
            juce::AudioBuffer<float> audio (2, 48000);
            audio.clear();
            std::unique_ptr<juce::AudioFormat> format;
            if (aiff)
                format = std::make_unique<juce::AiffAudioFormat>();
            else
                format = std::make_unique<juce::WavAudioFormat>();
            std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (new juce::FileOutputStream (input), 48000.0, 2, 16, {}, 0));
            ASSERT_NE (writer, nullptr);
            writer->writeFromAudioSampleBuffer (audio, 0, 48000);
        }
        // Drop the last 12000 frames (4 bytes each), as an interrupted copy would.
        const auto size = input.getSize();
        // Two channels of 2 bytes make 4 bytes a frame, so 48000 bytes go. The header still
        // announces 48000 frames while 36000 remain, and the difference is the number the warning
        // must give.
        ASSERT_EQ (::truncate (input.getFullPathName().toRawUTF8(), size - 12000 * 4), 0);

        auto options = optionsFor();
        options.tailSeconds = 0.0;
        juce::String error;
        OfflineRenderer renderer (options);
        ASSERT_EQ (renderer.run (error), OfflineRenderer::done) << error;
        const auto warnings = renderer.getWarnings().joinIntoString ("; ");
        // The full path must appear as well as the count, so a user with several files can tell
        // which one is short.
        EXPECT_TRUE (warnings.contains (input.getFullPathName()) && warnings.contains ("12000 samples")) << name << ": " << warnings;

        // A whole file raises nothing.
        input = folder.getChildFile ("in.wav");
        writeInput (2, 48000.0, 4800, 0);
        OfflineRenderer whole (optionsFor());
        ASSERT_EQ (whole.run (error), OfflineRenderer::done) << error;
        EXPECT_TRUE (whole.getWarnings().isEmpty()) << whole.getWarnings().joinIntoString ("; ");
    }
}

TEST_F (OfflineRendererTest, PresetsAreFoundByNameOrPathBelowThePresetFolder)
{
    const auto presetFolder = folder.getChildFile ("Presets");
    // Creates missing parent folders first, so each preset's place in the tree comes from its path
    // alone.
    const auto write = [&] (const char* path, const char* feedback) {
        const auto file = presetFolder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><orvanePatch version=\"1.0\"><DeviceName>x</DeviceName>"
                                            "<Properties deviceProductID=\"com.orvane.VantrelZE4417\" deviceVersion=\"1.0.0\" presetVersion=\"1.0\">"
                                            "<Value property=\"feedback\">")
            + feedback + "</Value></Properties></orvanePatch>");
    };
    // Two presets share the name Slap in different folders. The bare name is then ambiguous, while
    // a path below the preset folder still picks one.
    write ("Factory/Tape/Slap.vzep", "0.1");
    write ("Mine/Slap.vzep", "0.2");
    write ("Mine/Warm Room.vzep", "0.3");

    const PresetLookup lookup (presetFolder);
    struct Case
    {
        const char* name;
        const char* found; // below the folder; nullptr: an error containing `message`
        const char* message;
    };
    // Names match without regard to case and with or without the extension. For the ambiguous name
    // the error must list both candidates, in this order.
    for (const auto& c : { Case { "Warm Room", "Mine/Warm Room.vzep", "" }, Case { "warm room.vzep", "Mine/Warm Room.vzep", "" },
             Case { "Mine/Slap", "Mine/Slap.vzep", "" }, Case { "Factory/Tape/Slap.vzep", "Factory/Tape/Slap.vzep", "" },
             Case { "Slap", nullptr, "Factory/Tape/Slap.vzep, Mine/Slap.vzep" },
             Case { "Cold Room", nullptr, "no such preset" } })
    {
        juce::String error;
        const auto file = lookup.find (c.name, error);
        if (c.found == nullptr)
        {
            EXPECT_FALSE (file) << c.name;
            EXPECT_TRUE (error.contains (c.message)) << c.name << ": " << error;
        }
        else
        {
            // Fatal, because the next line dereferences the result.
            ASSERT_TRUE (file) << c.name << ": " << error;
            EXPECT_EQ (file->getRelativePathFrom (presetFolder), c.found) << c.name;
        }
    }

    // Each level is indented by two more spaces, entries appear in alphabetical order and presets
    // lose their extension.
    EXPECT_EQ (lookup.listTree(), presetFolder.getFullPathName() + "\n"
                                                                   "  Factory/\n"
                                                                   "    Tape/\n"
                                                                   "      Slap\n"
                                                                   "  Mine/\n"
                                                                   "    Slap\n"
                                                                   "    Warm Room\n");
    // A folder that does not exist gives a readable line of text instead of an empty tree.
    EXPECT_TRUE (PresetLookup (folder.getChildFile ("none")).listTree().startsWith ("no presets in"));
}

TEST_F (OfflineRendererTest, APresetNameAloneIsFoundInTheUsersPresetFolder)
{
    writeInput (1, 48000.0, 480, 0);
    // This goes into the preset folder that the renderer itself searches, not the scratch folder,
    // so TearDown() does not remove it. The subfolder keeps the cleanup away from other presets.
    const auto file = presets::presetFolder().getChildFile ("Lookup Test/Bright Echo.vzep");
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><orvanePatch version=\"1.0\"><DeviceName>x</DeviceName>"
                          "<Properties deviceProductID=\"com.orvane.VantrelZE4417\" deviceVersion=\"1.0.0\" presetVersion=\"1.0\">"
                          "<Value property=\"feedback\">0.77</Value></Properties></orvanePatch>");

    auto options = optionsFor();
    // The same argument is given in two forms: as a path from the working directory and as a plain
    // name. Nothing in this test creates a file at that path, so the name has to lead to the
    // preset.
    options.presetFile = juce::File::getCurrentWorkingDirectory().getChildFile ("Bright Echo");
    options.presetName = "Bright Echo";
    options.saveStateFile = folder.getChildFile ("state.bin");
    options.tailSeconds = 0.0;
    juce::String error;
    // Not a fatal check, so that the cleanup on the next line runs even when the render fails.
    EXPECT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::done) << error;
    file.getParentDirectory().deleteRecursively();

    VantrelZE4417AudioProcessor restored;
    juce::MemoryBlock blob;
    ASSERT_TRUE (options.saveStateFile.loadFileAsData (blob));
    restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    // The rendered audio is not examined here. The saved state is the evidence, since 0.77 stands
    // only in the preset that had to be found.
    EXPECT_NEAR (restored.getCurrentValue (parameters::feedback), 0.77f, 1.0e-5f);
}

} // namespace
} // namespace ze4417
