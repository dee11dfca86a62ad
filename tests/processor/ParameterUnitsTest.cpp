#include "processor/ParameterUnits.h"
#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ze4417
{
namespace
{

using namespace parameters;

// A host that sets whole milliseconds or hundredths of a hertz (a command
// line, a pedalboard's knob) sees the pedal show exactly that number.
TEST (ParameterUnits, EveryWholeMillisecondAndEveryHundredthOfAHertzShowsAsSet)
{
    for (int ms = 0; ms <= 2000; ++ms)
        ASSERT_EQ (displayText (delay, normalisedValue (delay, (float) ms)), juce::String (ms)) << ms << " ms";

    for (int centiHz = 1; centiHz <= 2000; ++centiHz)
    {
        const float hz = (float) centiHz / 100.0f;
        ASSERT_EQ (displayText (rate, normalisedValue (rate, hz)), juce::String (hz, 2)) << hz << " Hz";
    }
}

TEST (ParameterUnits, RangesAndDefaultsInThePedalsUnits)
{
    struct Case
    {
        int index;
        float maximum, defaultValue;
        bool integer;
    };
    const Case cases[] = {
        { onBypass, 1, 1, true },
        { delayType, 4, 0, true },
        { delay, 2000, 500, false },
        { delaySync, 16, 10, true },
        { feedback, 10, 5, false },
        { rate, 20, 0.352056f, false },
        { rateSync, 18, 3, true },
        { wetLevel, 10, 5, false },
    };
    for (const auto& c : cases)
    {
        const auto range = plainRange (c.index);
        EXPECT_EQ (range.minimum, 0.0f) << identifier (c.index);
        EXPECT_EQ (range.maximum, c.maximum) << identifier (c.index);
        EXPECT_NEAR (range.defaultValue, c.defaultValue, 1.0e-5f) << identifier (c.index);
        EXPECT_EQ (range.integer, c.integer) << identifier (c.index);
        // The default in the unit gives the parameter's default back.
        EXPECT_EQ (plainValue (c.index, normalisedValue (c.index, range.defaultValue)), range.defaultValue) << identifier (c.index);
    }
}

// Steps and switches: a host's number selects the step the pedal shows for
// it, whatever it sends: rounded, clamped, and never a value between steps.
TEST (ParameterUnits, StepsRoundToTheStepThePedalUsesAndOutsideValuesClamp)
{
    for (const int index : { delayType, delaySync, rateSync })
        for (int step = 0; step < numSteps (index); ++step)
        {
            EXPECT_EQ (stepOf (index, normalisedValue (index, (float) step)), step) << identifier (index);
            EXPECT_EQ (stepOf (index, normalisedValue (index, (float) step + 0.4f)), step) << identifier (index);
            EXPECT_EQ (plainValue (index, normalisedValue (index, (float) step)), (float) step) << identifier (index);
        }

    EXPECT_EQ (normalisedValue (pingpongOn, 0.0f), 0.0f);
    EXPECT_EQ (normalisedValue (pingpongOn, 0.01f), 1.0f); // above zero is on, as LV2 toggles are
    EXPECT_EQ (normalisedValue (pingpongOn, -3.0f), 0.0f);

    EXPECT_EQ (normalisedValue (delayType, 17.0f), stepValue (delayType, 4));
    EXPECT_EQ (normalisedValue (delayType, -5.0f), 0.0f);
    EXPECT_EQ (normalisedValue (delay, 1.0e9f), 1.0f);
    EXPECT_EQ (normalisedValue (delay, -20.0f), 0.0f);
    EXPECT_EQ (normalisedValue (feedback, 12.0f), 1.0f);
    EXPECT_EQ (normalisedValue (feedback, 8.0f), 0.8f); // as a renderer's --set feedback=0.8

    // Not a number: the default, never NaN into the processor.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int index = 0; index < count; ++index)
        EXPECT_EQ (normalisedValue (index, nan), defaultValue (index)) << identifier (index);
}

} // namespace
} // namespace ze4417
