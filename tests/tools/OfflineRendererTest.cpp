#include "OfflineRenderer.h"
#include "processor/ParameterTable.h"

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

    juce::TemporaryFile inputFile { ".wav" }, outputFile { ".wav" };
    juce::File input = inputFile.getFile(), output = outputFile.getFile();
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
    const auto folder = output.getParentDirectory();
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, "*.partial*").isEmpty());
}

} // namespace
} // namespace ze4417
