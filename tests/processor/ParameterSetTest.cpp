/*
 * Pins down the parameters as a host meets them: their order, names, defaults and display texts,
 * and what becomes of a value once it is set. Typed text is turned into a value and back, and
 * stepped parameters are swept to show that they hold the value of the step they select, also
 * across a save and a reload. The remaining tests follow setParameter into its side effects:
 * clamping, the changed flag, the active channel's row and the armed type switch.
 */
#include "ProcessorHarness.h"
#include "processor/ParameterText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ze4417
{
namespace
{

using namespace parameters;

TEST (ParameterSet, IdentifiersDefaultsAndTheObjectsHostsSee)
{
    VantrelZE4417AudioProcessor processor;
    // A name's position is its parameter index, and the defaults below use the same order. Moving
    // an entry changes which parameter a host reaches under that index.
    const char* ids[] = { "onBypass", "delayType", "pingpongOn", "delaySyncOn", "delay", "delaySync", "feedback",
        "stereoModOn", "rateSyncOn", "rate", "rateSync", "depth", "wetLevel", "dryLevel", "trails", "tap" };
    // Stepped defaults lie exactly on a step: 0.625 is step 10 of 0 to 16 for delaySync, and 1/6
    // is step 3 of 0 to 18 for rateSync.
    const float defaults[] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.625f, 0.5f, 0.0f, 0.0f, 0.2f, 1.0f / 6.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f };

    // Both counts are asserted because the loop below reads 16 entries from each list and must not
    // start if one is shorter.
    ASSERT_EQ (processor.getNumParameters(), 16);
    ASSERT_EQ (processor.getParameters().size(), 16);

    for (int i = 0; i < 16; ++i)
    {
        auto* object = processor.getParameters()[i];
        EXPECT_EQ (processor.getParameterName (i), ids[i]);
        EXPECT_EQ (object->getName (100), ids[i]);
        EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (object)->getParameterID(), ids[i]);
        EXPECT_EQ (object->getParameterIndex(), i);
        EXPECT_EQ (processor.getParameterDefaultValue (i), defaults[i]);
        EXPECT_EQ (object->getDefaultValue(), defaults[i]);
        EXPECT_EQ (processor.getParameter (i), defaults[i]);
        EXPECT_EQ (object->getValue(), defaults[i]);
        EXPECT_EQ (object->getLabel(), i == delay ? "ms" : i == rate ? "Hz"
                                                                     : "");
    }

    // Indices just outside the range on either side answer with an empty text or zero.
    EXPECT_EQ (processor.getParameterName (16), "");
    EXPECT_EQ (processor.getParameter (-1), 0.0f);
    EXPECT_EQ (processor.getParameterDefaultValue (16), 0.0f);
    EXPECT_EQ (processor.getParameterText (16), "");
}

struct TextCase
{
    int index;
    float value;
    const char* text;
};

// A step reaches up to and includes its own value. With five types the steps lie 0.25 apart, so
// 0.25 is still Analog, while the very next float is already Tape. nextafter supplies that
// neighbour, the tightest probe a threshold allows. Switches follow the same rule: anything above
// 0 is On.
TEST (ParameterSet, DisplayTextsAtTheirThresholds)
{
    // The delay scale is not linear: half way gives 500 ms and the end 2000 ms.
    const TextCase cases[] = {
        { onBypass, 1.0f, "On" },
        { onBypass, 0.0f, "Off" },
        { onBypass, 0.001f, "On" },
        { delayType, 0.0f, "Digital" },
        { delayType, 0.25f, "Analog" },
        { delayType, std::nextafter (0.25f, 1.0f), "Tape" },
        { delayType, 0.5f, "Tape" },
        { delayType, 0.75f, "Lo-Fi" },
        { delayType, 0.76f, "Reverse" },
        { delayType, 1.0f, "Reverse" },
        { pingpongOn, 0.0f, "Off" },
        { rateSyncOn, 1.0f, "On" },
        { delay, 0.5f, "500" },
        { delay, 0.0f, "0" },
        { delay, 1.0f, "2000" },
        { delay, 0.3f, "233" },
        { delaySync, 0.625f, "1/4" },
        { delaySync, 0.0f, "1/32T" },
        { delaySync, 0.0625f, "1/32" },
        { delaySync, std::nextafter (0.0625f, 1.0f), "1/32D" },
        { delaySync, 0.9375f, "1/1" },
        { delaySync, 1.0f, "2/1" },
        { rateSync, 1.0f / 6.0f, "1/1" },
        { rateSync, 0.0f, "8/1" },
        { rateSync, 1.0f, "1/32T" },
        { rateSync, std::nextafter (1.0f / 6.0f, 1.0f), "1/2D" },
        { rate, 0.2f, "0.35" },
        { rate, 0.0f, "0.01" }, // it never runs slower
        { rate, 0.001f, "0.01" },
        { rate, 1.0f, "20.00" },
        { feedback, 0.5f, "5.00" },
        { depth, 0.0f, "0.00" },
        { wetLevel, 1.0f, "10.00" },
        { dryLevel, 0.123f, "1.23" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (displayText (c.index, c.value), c.text) << identifier (c.index) << " at " << c.value;

    // The model chosen by the type agrees with its text at every threshold.
    for (float v : { 0.0f, 0.25f, 0.2500001f, 0.5f, 0.75f, 1.0f })
        EXPECT_EQ (displayText (delayType, v), delayTypeName (delayTypeIndex (v))) << v;
}

TEST (ParameterSet, TextsAreOfTheCurrentValuesAndReadBack)
{
    VantrelZE4417AudioProcessor processor;
    processor.setParameter (delay, 1.0f);
    EXPECT_EQ (processor.getParameterText (delay), "2000");

    // Text is asked for at a value passed in, so the object can describe 0.625 or read a typed
    // text without the parameter being set.
    auto* object = processor.getParameters()[delaySync];
    EXPECT_EQ (object->getText (0.625f, 100), "1/4");
    EXPECT_FLOAT_EQ (object->getValueForText ("1/4"), 0.625f);
    EXPECT_EQ (processor.getParameters()[onBypass]->getValueForText ("Off"), 0.0f);
    EXPECT_EQ (processor.getParameters()[delayType]->getText (processor.getParameters()[delayType]->getValueForText ("Lo-Fi"), 100), "Lo-Fi");
    EXPECT_EQ (object->getText (object->getValueForText ("nonsense"), 100), "1/4"); // the default
}

// A host that lets a user type a value shows back exactly what was typed,
// at every step of the menus and down to the smallest delay.
TEST (ParameterSet, TypedTextsShowAsTyped)
{
    for (int index : { delayType, delaySync, rateSync })
    {
        // One more than the number of intervals, so the division by steps - 1 below reaches both 0
        // and 1.
        const auto steps = index == delayType ? 5 : index == delaySync ? 17
                                                                       : 19;
        for (int k = 0; k < steps; ++k)
        {
            const auto label = displayText (index, static_cast<float> (k) / static_cast<float> (steps - 1));
            // Labels are compared, not values: reading a text back may give a slightly different
            // float as long as it shows the same label.
            EXPECT_EQ (displayText (index, valueForText (index, label)), label) << identifier (index);
        }
    }

    // Covers both ends of the scale and whole numbers between them, where a value rounded the
    // wrong way would show a neighbouring number.
    for (const char* ms : { "1", "2", "10", "233", "350", "1999", "2000" })
        EXPECT_EQ (displayText (delay, valueForText (delay, ms)), ms);
    for (const char* hz : { "0.01", "0.35", "1.00", "19.99", "20.00" })
        EXPECT_EQ (displayText (rate, valueForText (rate, hz)), hz);
}

// A host's value for a switch or a step is held as the step it selects, so
// what the host reads back, saves and restores is what sounds: exactly, at
// every step and for values between them.
TEST (ParameterSet, StepsAreHeldAsTheValueOfTheStepTheySelect)
{
    for (int index = 0; index < count; ++index)
    {
        // Zero steps marks a continuous parameter, which has no step values to hold.
        const int steps = numSteps (index);
        if (steps == 0)
            continue;

        VantrelZE4417AudioProcessor a;
        // Thousandths put many values between two steps. For delayType a sent 0.3 selects step 2
        // and has to be held as 0.5.
        for (int i = 0; i <= 1000; ++i)
        {
            const float sent = static_cast<float> (i) / 1000.0f;
            a.setParameter (index, sent);
            const float held = a.getParameter (index);
            ASSERT_EQ (stepOf (index, held), stepOf (index, sent)) << identifier (index) << " at " << sent;
            // Exact equality is intended: the host must read back the very float that stepValue
            // gives, not one close to it.
            ASSERT_EQ (held, stepValue (index, stepOf (index, sent))) << identifier (index) << " at " << sent;
            ASSERT_EQ (a.getParameters()[index]->getText (held, 100), a.getParameters()[index]->getText (sent, 100));
        }

        // Each step's value is k / (steps - 1), or the nearest float that
        // selects step k, and survives a save and a reload exactly.
        for (int k = 0; k < steps; ++k)
        {
            const float value = stepValue (index, k);
            EXPECT_NEAR (value, static_cast<float> (k) / static_cast<float> (steps - 1), 1.0e-6f) << identifier (index) << " step " << k;
            a.setParameter (index, value);

            // A tap is a press, not a setting: no state keeps it.
            if (index == tap)
                continue;

            juce::MemoryBlock blob;
            a.getStateInformation (blob);
            // Loading into a second processor means the value has to come out of the blob, not out
            // of what the first one still holds.
            VantrelZE4417AudioProcessor b;
            b.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
            EXPECT_EQ (b.getParameter (index), value) << identifier (index) << " step " << k;
        }
    }

    // The cases hosts met: a switch at 0.29 is on; Tape is 0.5 and a
    // quarter-note rate 1/6, before and after a reload.
    VantrelZE4417AudioProcessor a;
    a.setParameter (onBypass, 0.29f);
    // 0.294 lies between Analog at 0.25 and Tape at 0.5, so it selects Tape. The rate below is
    // already a step value and must pass through unaltered.
    a.setParameter (delayType, 0.294f);
    a.setParameter (rateSync, 1.0f / 6.0f);
    EXPECT_EQ (a.getParameter (onBypass), 1.0f);
    EXPECT_EQ (a.getParameter (delayType), 0.5f);
    EXPECT_EQ (a.getParameter (rateSync), 1.0f / 6.0f);
    juce::MemoryBlock blob;
    a.getStateInformation (blob);
    VantrelZE4417AudioProcessor b;
    b.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_EQ (b.getParameter (onBypass), 1.0f);
    EXPECT_EQ (b.getParameter (delayType), 0.5f);
    EXPECT_EQ (b.getParameter (rateSync), 1.0f / 6.0f);
}

TEST (ParameterSet, SetParameterClampsStoresAndFlags)
{
    VantrelZE4417AudioProcessor processor;
    // Taking the flag also clears it, so whatever building the processor may have raised does not
    // count below.
    processor.takeParametersChanged();

    processor.setParameter (delaySyncOn, 7.5f);
    EXPECT_EQ (processor.getParameter (delaySyncOn), 1.0f);
    EXPECT_EQ (processor.getCurrentValue (delaySyncOn), 1.0f);
    EXPECT_TRUE (processor.takeParametersChanged());

    processor.setParameter (delaySyncOn, -2.0f);
    EXPECT_EQ (processor.getParameter (delaySyncOn), 0.0f);
    // Called only to clear the flag that setting -2 raised; otherwise the check after the next two
    // calls would see it.
    processor.takeParametersChanged();

    // Index 14 is trails, a valid parameter, yet setting it has to leave the flag down, just as an
    // index outside the range does.
    processor.setParameter (14, 0.5f);
    processor.setParameter (-1, 0.5f);
    EXPECT_FALSE (processor.takeParametersChanged());

    // A value that is not a number never reaches the state.
    processor.setParameter (feedback, std::nanf (""));
    // The default is still there, so a NaN is dropped rather than clamped to an end of the range.
    EXPECT_EQ (processor.getParameter (feedback), 0.5f);
    EXPECT_FALSE (processor.takeParametersChanged());

    // Through the host's parameter object.
    processor.getParameters()[feedback]->setValueNotifyingHost (0.25f);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.25f);
}

TEST (ParameterSet, ChangesGoToTheActiveChannelOnly)
{
    VantrelZE4417AudioProcessor processor;
    processor.setParameter (feedback, 0.9f);

    processor.setActiveChannel (1); // B still holds the defaults
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.5f);
    // Channel 1 is now active, so this and the type change land in its row. Going back to channel
    // 0 must show 0.9 and Digital again.
    processor.setParameter (feedback, 0.1f);
    processor.setParameter (delayType, 1.0f);

    processor.setActiveChannel (0);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.9f);
    EXPECT_EQ (processor.getCurrentValue (delayType), 0.0f);
    // Reads the channel that is not active straight from its slot, which proves that switching
    // away kept its 0.1.
    EXPECT_EQ (processor.getPresetSlot (0).getValue (1, feedback), 0.1f);
    EXPECT_EQ (processor.getPresetSlot (1).getValue (1, feedback), 0.5f); // other programs untouched

    // The arguments are source, then destination: channel 1 goes from 0.1 to 0.9 while channel 0
    // stays active.
    processor.copyChannel (0, 1);
    EXPECT_EQ (processor.getPresetSlot (0).getValue (1, feedback), 0.9f);
    EXPECT_EQ (processor.getActiveChannel(), 0);
}

TEST (ParameterSet, EveryDelayTypeChangeArmsTheSwitch)
{
    VantrelZE4417AudioProcessor processor;
    EXPECT_FALSE (processor.isTypeSwitchArmed());
    // Writing the value already held still arms the switch, so arming depends on the write and not
    // on a difference.
    processor.setParameter (delayType, 0.0f); // same type as before
    EXPECT_TRUE (processor.isTypeSwitchArmed());
    // Called by hand in place of the timer; firing it uses up the armed switch.
    processor.typeTimerFired();
    EXPECT_FALSE (processor.isTypeSwitchArmed());
}

} // namespace
} // namespace ze4417
