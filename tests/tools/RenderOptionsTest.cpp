#include "RenderOptions.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

std::optional<RenderOptions> parse (const char* line, juce::String& error)
{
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
    EXPECT_EQ (plain->tailSeconds, 0.0);
    EXPECT_EQ (plain->input.getFileName(), "in.wav");
    EXPECT_EQ (plain->output.getFileName(), "out.wav");

    auto full = parse ("--set feedback=0.7 --tempo 96.5 --block 128 --channels 2 --tail 3 --set delayType=1 a.wav b.wav", error);
    ASSERT_TRUE (full) << error;
    ASSERT_EQ (full->parameterValues.size(), 2u);
    EXPECT_EQ (full->parameterValues[0], std::make_pair ((int) parameters::feedback, 0.7f));
    EXPECT_EQ (full->parameterValues[1], std::make_pair ((int) parameters::delayType, 1.0f));
    EXPECT_EQ (full->tempo, 96.5);
    EXPECT_EQ (full->blockSize, 128);
    EXPECT_EQ (full->outputChannels, 2);
    EXPECT_EQ (full->tailSeconds, 3.0);

    auto files = parse ("--state s.bin --program 11 --preset Tape/Slapback.vzep --save-state t.bin a b", error);
    ASSERT_TRUE (files) << error;
    EXPECT_EQ (files->program, 11);
    EXPECT_EQ (files->stateFile.getFileName(), "s.bin");
    EXPECT_EQ (files->saveStateFile.getFileName(), "t.bin");
    EXPECT_EQ (files->presetName, "Tape/Slapback.vzep");

    auto help = parse ("--help", error);
    ASSERT_TRUE (help);
    EXPECT_TRUE (help->showHelp);
}

TEST (RenderOptions, UsageErrorsNameWhatIsWrong)
{
    struct Case { const char* line; const char* message; };
    const Case cases[] = {
        { "--set wobble=1 a b", "wobble" },
        { "--set feedback a b", "feedback" },
        { "--set feedback=lots a b", "not a number" },
        { "--set feedback=0.5x a b", "not a number" },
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
    };

    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_FALSE (parse (c.line, error)) << c.line;
        EXPECT_TRUE (error.contains (c.message)) << c.line << ": " << error;
    }
}

} // namespace
} // namespace ze4417
