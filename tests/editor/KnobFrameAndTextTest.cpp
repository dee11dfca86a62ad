/*
 * Checks how the knob classes turn a value into a frame of an image strip and into display text. A
 * small fixture gives a knob a strip whose frames can be told apart by pixel, sets a value, paints
 * it and reads back which frame appeared. Plain knobs are tested for frame choice and slider
 * settings, others for text alone. The note-value knobs are then stepped through their range, so
 * that picture and label are held to the same index.
 */
#include "ControlTestSupport.h"

#include "editor/Orvane2msLog25Knob.h"
#include "editor/OrvaneDelaySyncKnob.h"
#include "editor/OrvaneKnob.h"
#include "editor/OrvaneModDelaySyncKnob.h"
#include "editor/OrvaneModRateFreq20HzMaxLog10Knob.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ze4417
{
namespace
{

/** A knob of the given class with a numbered strip of `frames` frames. */
template <typename KnobType>
struct KnobWithStrip
{
    explicit KnobWithStrip (int frames)
    {
        // The knob is as large as one strip frame, so the pixel read at (4, 4) lies well inside
        // the frame drawn.
        knob.setSize (8, 8);
        knob.setImage (test::numberedStrip (8, 8, frames), frames);
    }

    // Leaves the value set on the knob, so callers can ask for its frame index or text afterwards.
    // The result is -1 when no frame was drawn.
    int paintedFrameAt (double value)
    {
        knob.setValue (value, juce::dontSendNotification);
        return test::frameOfPixel (test::paintControl (knob, true).getPixelAt (4, 4));
    }

    KnobType knob { "knob" };
};

TEST (KnobFrames, CeilingNotRounding)
{
    KnobWithStrip<OrvaneKnob> k (101);

    struct Case
    {
        double value;
        int frame;
    };
    // With 101 frames the index is the value times 100, rounded up: 0.501 gives 50.1 and so 51,
    // and 0.994 gives 99.4 and so 100. Rounding to nearest would give 50 and 99.
    for (const auto c : { Case { 0.0, 0 }, Case { 0.001, 1 }, Case { 0.5, 50 }, Case { 0.501, 51 },
             Case { 0.994, 100 }, Case { 1.0, 100 } })
    {
        EXPECT_EQ (k.paintedFrameAt (c.value), c.frame) << "value " << c.value;
        EXPECT_EQ (k.knob.getFrameIndex(), c.frame);
    }
}

TEST (KnobFrames, KnobWithoutImageHasNoFramesAndDrawsNothing)
{
    KnobWithStrip<OrvaneKnob> k (101);
    EXPECT_EQ (k.knob.getNumFrames(), 101);

    k.knob.setImage ({}, 101);
    EXPECT_EQ (k.knob.getNumFrames(), 0);
    EXPECT_EQ (k.paintedFrameAt (0.5), -1);
}

TEST (KnobSettings, EveryKnobIsAContinuousRotaryWithoutTextBox)
{
    OrvaneKnob plain ("plain");
    EXPECT_EQ (plain.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (plain.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (plain.getMinimum(), 0.0);
    EXPECT_EQ (plain.getMaximum(), 1.0);

    plain.setValue (0.123456789);
    EXPECT_DOUBLE_EQ (plain.getValue(), 0.123456789) << "continuous: no snapping";
}

//==============================================================================
TEST (KnobTexts, DelayTimeInWholeMilliseconds)
{
    // The expected values lie on 2000 * (9^v - 1) / 8, so half travel gives 2000 * 2 / 8 = 500.
    Orvane2msLog25Knob knob ("delayKnob_");
    EXPECT_EQ (knob.getTextFromValue (0.0), "0 ms");
    EXPECT_EQ (knob.getTextFromValue (0.5), "500 ms");
    EXPECT_EQ (knob.getTextFromValue (1.0), "2000 ms");
    EXPECT_EQ (knob.getTextFromValue (0.7), "913 ms") << "truncated, not rounded: 913.9";
}

TEST (KnobTexts, ModulationRateWithTwoDecimalsAndAFloor)
{
    OrvaneModRateFreq20HzMaxLog10Knob knob ("rateKnob_");
    EXPECT_EQ (knob.getTextFromValue (0.0), "0.01 Hz");
    EXPECT_EQ (knob.getTextFromValue (0.0001), "0.01 Hz");
    EXPECT_EQ (knob.getTextFromValue (0.2), "0.35 Hz");
    EXPECT_EQ (knob.getTextFromValue (0.5), "2.00 Hz");
    EXPECT_EQ (knob.getTextFromValue (1.0), "20.00 Hz");
}

TEST (KnobTexts, DelayNoteLabelsAtTheirThresholds)
{
    OrvaneDelaySyncKnob knob ("delaySyncKnob_");

    struct Case
    {
        double value;
        const char* label;
    };
    // Each label holds up to and including a multiple of 1/16: 0.0625 is still step 1, while 0.063
    // * 16 = 1.008 moves on to step 2.
    for (const auto c : { Case { 0.0, "1/32T" }, Case { 0.0001, "1/32" }, Case { 0.0625, "1/32" }, Case { 0.063, "1/32D" },
             Case { 0.625, "1/4" }, Case { 0.9375, "1/1" }, Case { 0.938, "2/1" }, Case { 1.0, "2/1" } })
        EXPECT_EQ (knob.getTextFromValue (c.value), c.label) << "value " << c.value;
}

TEST (KnobTexts, RateNoteLabelsAtSinglePrecisionThresholds)
{
    OrvaneModDelaySyncKnob knob ("rateSyncKnob_");
    // The float nearest 1/18 is slightly larger than the double, so comparing against a double
    // threshold would already give "2/1" here.
    const auto t1 = static_cast<double> (static_cast<float> (1.0 / 18.0));
    const auto justAbove = static_cast<double> (std::nextafter (static_cast<float> (t1), 1.0f));

    struct Case
    {
        double value;
        const char* label;
    };
    for (const auto c : { Case { 0.0, "8/1" }, Case { 0.05524861812591553, "4/1" }, Case { t1, "4/1" },
             Case { justAbove, "2/1" }, Case { 0.1666666716337204, "1/1" }, Case { 0.99, "1/32T" } })
        EXPECT_EQ (knob.getTextFromValue (c.value), c.label) << "value " << c.value;
}

//==============================================================================
// The synced knobs' pictures and labels must never disagree.

TEST (SyncedKnobs, DelayFrameAndLabelAgreeOnEveryReachableValue)
{
    const juce::StringArray labels { "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D",
        "1/4T", "1/4", "1/4D", "1/2T", "1/2", "1/2D", "1/1", "2/1" };
    KnobWithStrip<OrvaneDelaySyncKnob> k (17);
    EXPECT_EQ (k.knob.getInterval(), 0.001);

    for (int step = 0; step <= 1000; ++step)
    {
        k.knob.setValue (step * 0.001, juce::dontSendNotification);
        // A label missing from the list yields -1, which matches no frame, so a misspelt text
        // fails as well.
        ASSERT_EQ (labels.indexOf (k.knob.getTextFromValue (k.knob.getValue())), k.knob.getFrameIndex())
            << "value " << k.knob.getValue();
    }

    EXPECT_EQ (k.paintedFrameAt (0.0), 0);
    EXPECT_EQ (k.paintedFrameAt (0.063), 2);
    EXPECT_EQ (k.paintedFrameAt (1.0), 16);
}

TEST (SyncedKnobs, RateStepKShowsFrameKAndLabelK)
{
    const juce::StringArray labels { "8/1", "4/1", "2/1", "1/1", "1/2D", "1/2", "1/2T", "1/4D", "1/4", "1/4T",
        "1/8D", "1/8", "1/8T", "1/16D", "1/16", "1/16T", "1/32D", "1/32", "1/32T" };
    KnobWithStrip<OrvaneModDelaySyncKnob> k (19);
    // Slightly under 1/18, so step k lands just below its threshold: 18 steps reach about 0.9945,
    // and times 18 that is 17.9, still frame 18.
    const auto interval = 0.05524861812591553;
    EXPECT_EQ (k.knob.getInterval(), interval);

    for (int step = 0; step <= 18; ++step)
    {
        EXPECT_EQ (k.paintedFrameAt (step * interval), step);
        EXPECT_EQ (k.knob.getTextFromValue (k.knob.getValue()), labels[step]) << "step " << step;
    }

    // 1.0 is about 18.1 intervals, so it snaps down to step 18.
    k.knob.setValue (1.0);
    EXPECT_EQ (k.knob.getFrameIndex(), 18) << "the top of the range snaps to the last step";
}

} // namespace
} // namespace ze4417
