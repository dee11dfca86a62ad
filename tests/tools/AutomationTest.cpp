#include "AutomationScript.h"
#include "OfflineRenderer.h"
#include "processor/ParameterTable.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace ze4417
{
namespace
{

class AutomationTest : public ::testing::Test
{
protected:
    /** One second of noise at 48 kHz, stereo, then the renders' tails. */
    void SetUp() override
    {
        juce::AudioBuffer<float> audio (2, rate);
        juce::Random random (17);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < rate; ++i)
                audio.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
        source = audio;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (input), rate, 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, rate);
    }

    void TearDown() override { folder.deleteRecursively(); }

    /** Renders with an automation text (none when empty); the output's samples. */
    juce::AudioBuffer<float> render (const juce::String& script, int block = 512, std::vector<std::pair<int, float>> set = {},
        const OfflineRenderer::Progress& progress = {})
    {
        RenderOptions options;
        options.input = input;
        options.output = folder.getNonexistentChildFile ("out", ".wav");
        options.blockSize = block;
        options.tailSeconds = 0.5;
        options.parameterValues = std::move (set);
        if (script.isNotEmpty())
        {
            options.automationFile = folder.getNonexistentChildFile ("automation", ".txt");
            options.automationFile.replaceWithText (script);
        }

        juce::String error;
        EXPECT_EQ (OfflineRenderer (options).run (error, progress), OfflineRenderer::done) << error;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (options.output), true));
        juce::AudioBuffer<float> audio (2, static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    static int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
            for (int c = 0; c < 2; ++c)
                if (a.getSample (c, i) != b.getSample (c, i))
                    return i;
        return -1;
    }

    static constexpr int rate = 48000;
    juce::File folder = test::makeScratchFolder ("ze4417-automation");
    juce::File input = folder.getChildFile ("in.wav");
    juce::AudioBuffer<float> source;
};

TEST_F (AutomationTest, AChangeLandsOnItsSampleWhateverTheBlockSize)
{
    const auto plain = render ({});
    for (int block : { 512, 100, 7 })
        for (const char* time : { "1000smp", "0.0208333333s" }) // 1000 samples either way
        {
            const auto automated = render (juce::String (time) + " dryLevel 0.0\n", block);
            EXPECT_EQ (firstDifference (plain, automated), 1000) << "block " << block << ", " << time;
        }
}

// A bounce must put an automated type switch at the same sample every time:
// 50 ms of audio after its change, never 50 ms of however fast the render runs.
TEST_F (AutomationTest, ATypeChangeIsReproducibleToTheBitAtAnyBlockSizeAndSpeed)
{
    const juce::String script = "0.25 delayType 0.5\n0.5s delayType 1.0\n";
    const auto reference = render (script, 512);

    // Slowed down to a crawl: the wall clock must play no part.
    const auto slow = render (script, 100, {}, [] (double) { juce::Thread::sleep (1); });
    const auto odd = render (script, 7);
    EXPECT_EQ (firstDifference (reference, slow), -1);
    EXPECT_EQ (firstDifference (reference, odd), -1);

    // The fade starts 50 ms (2400 samples) after the change at 0.25 s; the
    // two types sound alike for its first samples.
    const auto digitalOnly = render ({});
    const int first = firstDifference (reference, digitalOnly);
    EXPECT_GE (first, 12000 + 2400);
    EXPECT_LT (first, 12000 + 2400 + 2048);
}

TEST_F (AutomationTest, AnAutomatedSwitchOffRampsToTheUntouchedInput)
{
    const auto on = render ({});
    const auto automated = render ("0.5 onBypass 0\n");
    const int at = rate / 2, ramp = 2048; // the ramp at 48 kHz

    EXPECT_EQ (firstDifference (on, automated), at);
    for (int i = at; i < at + ramp; ++i)
    {
        const float r = 1.0f - static_cast<float> (i - at + 1) / static_cast<float> (ramp);
        for (int c = 0; c < 2; ++c)
        {
            const float expected = (1.0f - r) * source.getSample (c, i) + r * on.getSample (c, i);
            ASSERT_NEAR (automated.getSample (c, i), expected, 1.0e-4f) << "sample " << i;
        }
    }
    for (int i = at + ramp; i < rate; ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ (automated.getSample (c, i), source.getSample (c, i)) << "sample " << i;
}

// Trails set from the automation file: the same switch-off lets the echoes
// ring on over the untouched input, into the render's tail.
TEST_F (AutomationTest, AutomatedTrailsRingOutAfterTheSwitch)
{
    const auto plain = render ("0.5 onBypass Off\n");
    const auto trails = render ("0.1 trails On\n0.5 onBypass Off\n");
    const int settled = rate / 2 + 2048;

    float echoes = 0.0f, tail = 0.0f, plainTail = 0.0f;
    for (int c = 0; c < 2; ++c)
    {
        for (int i = settled; i < rate; ++i)
            echoes = juce::jmax (echoes, std::abs (trails.getSample (c, i) - source.getSample (c, i)));
        tail = juce::jmax (tail, trails.getMagnitude (c, rate, trails.getNumSamples() - rate));
        plainTail = juce::jmax (plainTail, plain.getMagnitude (c, rate, plain.getNumSamples() - rate));
    }
    EXPECT_GT (echoes, 0.05f) << "the echoes under the input after the switch";
    EXPECT_GT (tail, 0.01f) << "the echoes in the tail";
    EXPECT_EQ (plainTail, 0.0f) << "without trails the tail is silent";
    EXPECT_EQ (firstDifference (plain, trails), rate / 2) << "the same sound until the switch";
}

// Two taps in the automation file, 375 ms apart, set the delay time at the
// second tap's sample, exactly as setting the time there would.
TEST_F (AutomationTest, TapsInTheAutomationFileSetTheDelayTime)
{
    const auto tapped = render ("0.2 tap 1\n0.575 tap 1\n", 100);
    const auto set = render ("0.575 delay 375ms\n", 100);
    EXPECT_EQ (firstDifference (tapped, set), -1);
    EXPECT_EQ (firstDifference (tapped, render ({}, 100)), 27600); // 0.575 s
}

TEST_F (AutomationTest, ProgramChangesApplyTheirProgramsValues)
{
    // Program 3 holds the defaults: the echoes, silenced by wet 0 from the
    // start, come back once it is selected.
    const auto automated = render ("0 wetLevel 0\n0.75 program 3\n");
    const auto plain = render ({});
    EXPECT_EQ (firstDifference (plain, automated), rate / 2); // the first echo

    float largest = 0.0f;
    for (int i = rate * 9 / 10; i < rate; ++i)
        largest = juce::jmax (largest, std::abs (plain.getSample (0, i) - automated.getSample (0, i)));
    EXPECT_LT (largest, 1.0e-6f);
}

TEST (AutomationScript, ErrorsNameTheLine)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        { "0 delay 0.5\n\n1 wobble 0.2\n", "line 3: unknown parameter 'wobble'" },
        { "soon delay 0.5\n", "line 1: 'soon' is not a time" },
        { "-1 delay 0.5\n", "line 1: '-1' is not a time" },
        { "1.5smp delay 0.5\n", "line 1: '1.5smp' is not a time" },
        { "# a comment\n1 delay 1.5\n", "line 2: the value of delay is a normalised number from 0 to 1, or ms from 0 to 2000" },
        { "1 delay\n", "line 1: expected a time, a parameter and a value" },
        { "1 program 12\n", "line 1: a program number runs from 0 to 11" },
    };
    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_FALSE (AutomationScript::parse (c.text, error)) << c.text;
        EXPECT_TRUE (error.startsWith (c.message)) << error;
    }

    juce::String error;
    const auto script = AutomationScript::parse ("  0.5s  delay 0.25  # half a second in\n96000smp program 2\n\n", error);
    ASSERT_TRUE (script) << error;
    ASSERT_EQ (script->getChanges().size(), 2u);
    EXPECT_EQ (AutomationScript::sampleOf (script->getChanges()[0], 48000.0), 24000);
    EXPECT_EQ (script->getChanges()[0].parameter, parameters::delay);
    EXPECT_EQ (script->getChanges()[0].value, 0.25f);
    EXPECT_EQ (AutomationScript::sampleOf (script->getChanges()[1], 44100.0), 96000);
    EXPECT_EQ (script->getChanges()[1].parameter, -1);
    EXPECT_EQ (script->getChanges()[1].line, 2);
}

} // namespace
} // namespace ze4417
