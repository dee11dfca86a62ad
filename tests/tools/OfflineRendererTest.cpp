#include "OfflineRenderer.h"
#include "processor/ParameterTable.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace ze4417
{
namespace
{

class OfflineRendererTest : public ::testing::Test
{
protected:
    void writeInput (int channels, double rate, int length, int clickAt)
    {
        input.deleteFile(); // a file output stream appends
        juce::AudioBuffer<float> audio (channels, length);
        audio.clear();
        for (int c = 0; c < channels; ++c)
            audio.setSample (c, clickAt, 0.5f);

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (input), rate, (unsigned) channels, 24, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, length);
    }

    juce::AudioBuffer<float> readOutput (double& rate, int& bits)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (output), true));
        juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        rate = reader->sampleRate;
        bits = static_cast<int> (reader->bitsPerSample);
        return audio;
    }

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
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("ze4417-render-test", "", false);
    bool folderMade = folder.createDirectory().wasOk();
    juce::File input = folder.getChildFile ("in.wav"), output = folder.getChildFile ("out.wav");
};

TEST_F (OfflineRendererTest, EchoComesBackAtTheSetDelayWithTheTail)
{
    writeInput (1, 44100.0, 4410, 100);
    auto options = optionsFor();
    options.outputChannels = 2;
    options.tailSeconds = 1.0;
    options.parameterValues = { { parameters::delaySyncOn, 1.0f }, { parameters::delaySync, 0.625f } };
    options.tempo = 150.0; // a quarter note: 400 ms

    juce::String error;
    double fraction = 0.0;
    ASSERT_EQ (OfflineRenderer (options).run (error, [&] (double f) { fraction = f; }), OfflineRenderer::done) << error;
    EXPECT_EQ (fraction, 1.0);

    double rate = 0.0;
    int bits = 0;
    const auto audio = readOutput (rate, bits);
    EXPECT_EQ (rate, 44100.0);
    EXPECT_EQ (bits, 32);
    EXPECT_EQ (audio.getNumChannels(), 2);
    EXPECT_EQ (audio.getNumSamples(), 4410 + 44100);

    int peak = 0;
    for (int i = 200; i < audio.getNumSamples(); ++i)
        if (std::abs (audio.getSample (0, i)) > std::abs (audio.getSample (0, peak)))
            peak = i;
    EXPECT_NEAR (peak - 100, 17640, 60); // 400 ms at 44.1 kHz, plus the chain's filters
    EXPECT_EQ (audio.getSample (0, peak), audio.getSample (1, peak));
}

TEST_F (OfflineRendererTest, EveryTypeRendersAtTheInputsRateAndChannels)
{
    writeInput (2, 96000.0, 9600, 10);
    for (int type = 0; type < 5; ++type)
    {
        auto options = optionsFor();
        options.blockSize = 333;
        options.parameterValues = { { parameters::delayType, static_cast<float> (type) / 4.0f } };

        juce::String error;
        ASSERT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::done) << error;
        double rate = 0.0;
        int bits = 0;
        const auto audio = readOutput (rate, bits);
        EXPECT_EQ (rate, 96000.0);
        EXPECT_EQ (audio.getNumChannels(), 2);
        EXPECT_EQ (audio.getNumSamples(), 9600);
        EXPECT_EQ (audio.getSample (0, 10), 0.5f) << type; // the dry click
    }
}

TEST_F (OfflineRendererTest, FailuresLeaveNoOutputBehind)
{
    output.deleteFile();
    juce::String error;

    // Unreadable input.
    input.replaceWithText ("this is not audio");
    EXPECT_EQ (OfflineRenderer (optionsFor()).run (error), OfflineRenderer::fileError);
    EXPECT_TRUE (error.contains ("cannot read"));
    EXPECT_FALSE (output.exists());

    // Unwritable output.
    writeInput (1, 48000.0, 480, 0);
    auto options = optionsFor();
    options.output = juce::File ("/nonexistent-folder/out.wav");
    EXPECT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::fileError);
    EXPECT_TRUE (error.contains ("cannot write"));

    // No stray temporary file beside the output.
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, "*.partial*").isEmpty());
}

TEST_F (OfflineRendererTest, PresetsAndStatesAreAppliedInOrder)
{
    writeInput (2, 48000.0, 4800, 0);
    juce::TemporaryFile presetFile (".vzep"), stateFile (".state"), otherProduct (".vzep"), newer (".vzep");

    const auto document = [] (const char* product, const char* version, const char* values)
    {
        return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><orvanePatch version=\"1.0\"><DeviceName>x</DeviceName>"
                             "<Properties deviceProductID=\"") + product + "\" deviceVersion=\"1.0.0\" presetVersion=\"" + version + "\">"
               + values + "</Properties></orvanePatch>";
    };
    presetFile.getFile().replaceWithText (document ("com.orvane.VantrelZE4417", "1.0",
                                                    "<Value property=\"feedback\">0.9</Value><Value property=\"delayType\">2</Value>"));
    otherProduct.getFile().replaceWithText (document ("com.example.Other", "1.0", ""));
    newer.getFile().replaceWithText (document ("com.orvane.VantrelZE4417", "1.5", "<Value property=\"depth\">0.2</Value>"));

    // Preset, then --set on top; the state saved afterwards holds both.
    auto options = optionsFor();
    options.presetFile = presetFile.getFile();
    options.parameterValues = { { parameters::feedback, 0.25f } };
    options.program = 6;
    options.saveStateFile = stateFile.getFile();
    juce::String error;
    ASSERT_EQ (OfflineRenderer (options).run (error), OfflineRenderer::done) << error;
    ASSERT_TRUE (stateFile.getFile().existsAsFile());

    {
        VantrelZE4417AudioProcessor restored;
        juce::MemoryBlock blob;
        stateFile.getFile().loadFileAsData (blob);
        restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        EXPECT_EQ (restored.getCurrentProgram(), 6);
        EXPECT_NEAR (restored.getCurrentValue (parameters::feedback), 0.25f, 1e-5f);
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
    EXPECT_EQ (OfflineRenderer (refused).run (error), OfflineRenderer::usageError);
    EXPECT_TRUE (error.contains ("another product")) << error;

    auto warned = optionsFor();
    warned.presetFile = newer.getFile();
    OfflineRenderer renderer (warned);
    EXPECT_EQ (renderer.run (error), OfflineRenderer::done) << error;
    ASSERT_EQ (renderer.getWarnings().size(), 1);
    EXPECT_TRUE (renderer.getWarnings()[0].contains ("newer version"));

    // Not a state, not a preset.
    auto junkState = optionsFor();
    junkState.stateFile = input;
    EXPECT_EQ (OfflineRenderer (junkState).run (error), OfflineRenderer::usageError);
    auto junkPreset = optionsFor();
    junkPreset.presetFile = input;
    EXPECT_EQ (OfflineRenderer (junkPreset).run (error), OfflineRenderer::usageError);
    EXPECT_TRUE (error.contains ("not a readable")) << error;
}

} // namespace
} // namespace ze4417
