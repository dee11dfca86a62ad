/*
 * Feeds command-line words to RenderOptions::parse and checks either the fields of the options
 * that come back or the message left in error. An accepted line gives a filled optional. A refused
 * one gives an empty optional, so each test asks for a result before it reads through it or
 * expects none. The small parse() helper splits a whole line at its spaces. The value table calls
 * RenderOptions::parse with ready-made words instead, because some values hold a space.
 */
#include "RenderOptions.h"
#include "ParameterValueText.h"
#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

std::optional<RenderOptions> parse (const char* line, juce::String& error)
{
    // The empty third argument means that quotes do not group words, so a line given to this
    // helper cannot carry a value with a space in it.
    return RenderOptions::parse (juce::StringArray::fromTokens (line, " ", ""), error);
}

TEST (RenderOptions, DefaultsAndEveryOption)
{
    juce::String error;
    auto plain = parse ("in.wav out.wav", error);
    ASSERT_TRUE (plain);
    EXPECT_EQ (plain->tempo, 120.0);
    EXPECT_EQ (plain->blockSize, 512);
    EXPECT_EQ (plain->outputChannels, 0);
    EXPECT_EQ (plain->tailSeconds, RenderOptions::autoTail); // the echoes ring out unless told otherwise
    // Only the file name is compared, since the folder in front of it depends on where the test is
    // run.
    EXPECT_EQ (plain->input.getFileName(), "in.wav");
    EXPECT_EQ (plain->output.getFileName(), "out.wav");

    auto full = parse ("--set feedback=0.7 --tempo 96.5 --block 128 --channels 2 --tail 3 --set delayType=1 a.wav b.wav", error);
    ASSERT_TRUE (full) << error;
    // This has to stop the test on a wrong count, because the indexing below is not
    // bounds-checked.
    ASSERT_EQ (full->parameterValues.size(), 2u);
    // Each entry pairs a parameter's index with its normalised value, in the order of the --set
    // options on the line.
    EXPECT_EQ (full->parameterValues[0], std::make_pair ((int) parameters::feedback, 0.7f));
    EXPECT_EQ (full->parameterValues[1], std::make_pair ((int) parameters::delayType, 1.0f));
    EXPECT_EQ (full->tempo, 96.5);
    EXPECT_EQ (full->blockSize, 128);
    EXPECT_EQ (full->outputChannels, 2);
    EXPECT_EQ (full->tailSeconds, 3.0);

    // 11 is the highest program accepted; the usage errors below refuse 12 and -1.
    auto files = parse ("--state s.bin --program 11 --preset Tape/Slapback.vzep --save-state t.bin a.wav b.wav", error);
    ASSERT_TRUE (files) << error;
    EXPECT_EQ (files->program, 11);
    EXPECT_EQ (files->stateFile.getFileName(), "s.bin");
    EXPECT_EQ (files->saveStateFile.getFileName(), "t.bin");
    EXPECT_EQ (files->presetName, "Tape/Slapback.vzep");

    // --help is accepted without any file names, and so are --version and --list-presets below,
    // although a render needs both INPUT and OUTPUT.
    auto help = parse ("--help", error);
    ASSERT_TRUE (help);
    EXPECT_TRUE (help->showHelp);
    // The help (also the manual page) names every parameter --set takes,
    // and fits a terminal of 80 columns.
    const auto usage = RenderOptions::usage();
    // The space in front lets a name match only where a word begins, not in the middle of a longer
    // one.
    for (int i = 0; i < parameters::count; ++i)
        EXPECT_TRUE (usage.contains (juce::String (" ") + parameters::identifier (i))) << parameters::identifier (i);
    for (const auto& line : juce::StringArray::fromLines (usage))
        EXPECT_LE (line.length(), 80) << line;
    EXPECT_TRUE (parse ("--version", error)->showVersion);
    EXPECT_TRUE (parse ("--list-presets", error)->listPresets);

    // --option=value reads as --option value, and a value may hold '='.
    auto joined = parse ("--tail=0 --set=delayType=Tape --tempo=90 --preset=Tape/Slapback a.wav b.aiff", error);
    ASSERT_TRUE (joined) << error;
    EXPECT_EQ (joined->tailSeconds, 0.0);
    EXPECT_EQ (joined->tempo, 90.0);
    EXPECT_EQ (joined->presetName, "Tape/Slapback");
    ASSERT_EQ (joined->parameterValues.size(), 1u);
    // The name Tape was stored as a normalised number; delayTypeIndex turns that back into the
    // position in the list of types, which is 2.
    EXPECT_EQ (parameters::delayTypeIndex (joined->parameterValues[0].second), 2);
    // A repeated option takes its last value: auto, then 2, then AUTO ends as autoTail. The word
    // is read in either case.
    EXPECT_EQ (parse ("--tail auto --tail 2 --tail AUTO a.wav b.flac", error)->tailSeconds, RenderOptions::autoTail);
}

// What --set and automation files take: the normalised value, or the text the
// parameter itself shows, and nothing that would quietly mean another value.
TEST (RenderOptions, ParameterValuesAsNumbersOrTheirOwnText)
{
    struct Case
    {
        const char* id;
        const char* text;
        const char* shown; // displayText of the value read; nullptr: refused
    };
    // A plain number from 0 to 1 is taken as normalised, so delayType 0.25 is Analog and delay 1
    // is the longest time, 2000. A unit makes it the parameter's own text, so 1ms is 1. Feedback
    // shows 0.6 as 6.00, yet a typed 6 is refused rather than guessed at.
    const Case cases[] = {
        { "delayType", "Tape", "Tape" },
        { "delayType", "lo-fi", "Lo-Fi" },
        { "delayType", "0.25", "Analog" },
        { "delayType", "Tap", nullptr },
        { "delay", "350", "350" },
        { "delay", "350ms", "350" },
        { "delay", "350 ms", "350" },
        { "delay", "2000", "2000" },
        { "delay", "2001", nullptr },
        { "delay", "1.5", nullptr }, // a slip, not 1.5 ms
        { "delay", "1", "2000" },    // plain 0..1 is always normalised
        { "delay", "1ms", "1" },
        { "delaySync", "1/8D", "1/8D" },
        { "delaySync", "1/9", nullptr },
        { "rateSync", "8/1", "8/1" },
        { "rate", "2.5Hz", "2.50" },
        { "rate", "2.5", "2.50" },
        { "rate", "21Hz", nullptr },
        { "onBypass", "On", "On" },
        { "onBypass", "off", "Off" },
        { "onBypass", "yes", nullptr },
        { "feedback", "0.6", "6.00" },
        { "feedback", "1.5", nullptr },
        { "feedback", "-0.1", nullptr },
        { "feedback", "6", nullptr },
        { "depth", "", nullptr },
    };

    for (const auto& c : cases)
    {
        juce::String error;
        const auto line = juce::String ("--set ") + c.id + "=" + c.text + " a.wav b.wav";
        // The words are passed as a list so that "350 ms" and the empty text reach the parser as
        // one argument; line above only serves the failure messages.
        const auto options = RenderOptions::parse (juce::StringArray { "--set", juce::String (c.id) + "=" + c.text, "a.wav", "b.wav" }, error);
        if (c.shown == nullptr)
        {
            EXPECT_FALSE (options) << line;
            // A refusal has to name the parameter and the range that would be accepted.
            EXPECT_TRUE (error.contains (c.id) && error.contains ("0 to 1")) << line << ": " << error;
            continue;
        }
        ASSERT_TRUE (options) << line << ": " << error;
        const auto& [index, value] = options->parameterValues.at (0);
        // The shown text is compared instead of the number, so the table does not depend on how
        // steps are spread over 0 to 1.
        EXPECT_EQ (parameters::displayText (index, value), c.shown) << line;
    }

    // Every text a stepped parameter shows reads back as itself.
    const auto isStepped = [] (int index) {
        // These three kinds are left out because their text need not read back: feedback shows
        // 6.00 for 0.6, but 6 is refused above.
        const auto kind = parameters::table()[(size_t) index].kind;
        return kind != parameters::Kind::level && kind != parameters::Kind::delayTime && kind != parameters::Kind::rateFreq;
    };
    // Nineteen evenly spaced values from 0/18 to 18/18 are tried. A parameter with fewer steps
    // just shows some texts more than once, and one that is not stepped leaves the inner loop at
    // once.
    for (int index = 0; index < parameters::count; ++index)
        for (int step = 0; step <= 18 && isStepped (index); ++step)
        {
            const auto shown = parameters::displayText (index, static_cast<float> (step) / 18.0f);
            juce::String error;
            const auto value = parameterText::parse (index, shown, error);
            ASSERT_TRUE (value) << parameters::identifier (index) << " " << shown << ": " << error;
            EXPECT_EQ (parameters::displayText (index, *value), shown) << parameters::identifier (index);
        }
}

TEST (RenderOptions, UsageErrorsNameWhatIsWrong)
{
    struct Case
    {
        const char* line;
        const char* message;
    };
    // Each message is a fragment that the error must contain. Many lines end in an output without
    // an extension, which is itself refused (see "a.wav b"), so the error still has to mention the
    // faulty option.
    const Case cases[] = {
        { "--set wobble=1 a.wav b.wav", "wobble" },
        { "--set feedback a.wav b.wav", "feedback" },
        { "--set feedback=lots a b", "from 0 to 1" },
        { "--set feedback=0.5x a b", "from 0 to 1" },
        { "--set feedback=1.01 a b", "from 0 to 1" },
        { "--tempo 0 a b", "--tempo" },
        { "--tempo fast a b", "--tempo" },
        { "--block 0 a b", "--block" },
        { "--block 12.5 a b", "--block" },
        { "--channels 3 a b", "--channels" },
        { "--tail -1 a b", "--tail" },
        { "--frobnicate a b", "unknown option" },
        { "a.wav", "INPUT and OUTPUT" },
        { "a b c", "too many" },
        { "a b --tail", "needs a value" },
        { "--program 12 a b", "--program" },
        { "--program -1 a b", "--program" },
        { "a b --preset", "needs a value" },
        { "a.wav b.mp3", ".wav" },
        { "a.wav b", ".flac" },
        { "--tail later a b", "auto" },
        { "--help=1 a b", "unknown option" },
        { "--tempo= a b", "--tempo" },
    };

    for (const auto& c : cases)
    {
        // A fresh string for each case keeps an earlier message from satisfying the check.
        juce::String error;
        EXPECT_FALSE (parse (c.line, error)) << c.line;
        EXPECT_TRUE (error.contains (c.message)) << c.line << ": " << error;
    }
}

} // namespace
} // namespace ze4417
