/*
 * Plays blocks of noise or silence through the audio processor and checks both the samples that
 * come out and the state it reports. Settings made before prepare() hold from the first sample;
 * later ones take effect in the blocks that follow, so a test has to run audio before it looks for
 * the result. Changing the delay type takes one step more: the new value arms a wait, the timer
 * ends it, and the next block starts a cross-fade to the other model. Silent input shows whether
 * old echoes were cleared or still ring.
 */
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace ze4417
{
namespace
{

using namespace parameters;
using test::Harness;

double rms (const std::vector<float>& x, size_t begin, size_t end)
{
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += static_cast<double> (x[i]) * x[i];
    return std::sqrt (sum / static_cast<double> (end - begin));
}

TEST (Engine, RampLengthAndBuffersFollowThePreparation)
{
    struct Case
    {
        double rate;
        int block;
        int ramp;
        int buffer;
    };
    // 33999 and 34050 Hz lie on either side of a step where the ramp doubles from 1024 to 2048.
    // The buffer is the larger of 16384 and the host's block: 64 gives 16384, while 16385 stays
    // 16385 and is not rounded up.
    const Case cases[] = {
        { 33999.0, 512, 1024, 16384 },
        { 34050.0, 512, 2048, 16384 },
        { 44100.0, 20000, 2048, 20000 },
        { 68000.0, 16384, 4096, 16384 },
        { 136000.0, 64, 8192, 16384 },
        { 192000.0, 16385, 8192, 16385 },
    };

    for (const auto& c : cases)
    {
        Harness h (2, 2, c.rate, c.block);
        h.prepare();
        EXPECT_EQ (h.processor.getRampLength(), c.ramp) << c.rate;
        EXPECT_EQ (h.processor.getBufferLength(), c.buffer) << c.block;
    }

    Harness h;
    h.prepare();
    h.processor.releaseResources();
    EXPECT_EQ (h.processor.getBufferLength(), 0);
}

TEST (Engine, FixedAnswersToTheHost)
{
    VantrelZE4417AudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vantrel ZE4417");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    // Echoes outlive the input: hosts must not cut the tail.
    EXPECT_EQ (processor.getTailLengthSeconds(), std::numeric_limits<double>::infinity());
    // Channel indices count from 0 but the names shown count from 1.
    EXPECT_EQ (processor.getInputChannelName (0), "1");
    EXPECT_EQ (processor.getOutputChannelName (1), "2");
    EXPECT_TRUE (processor.isInputChannelStereoPair (0));
}

TEST (Engine, ChannelLayoutsOfOneOrTwoChannels)
{
    VantrelZE4417AudioProcessor processor;
    for (int in : { 1, 2 })
        for (int out : { 1, 2 })
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (in));
            layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (out));
            EXPECT_TRUE (processor.checkBusesLayoutSupported (layout)) << in << " in, " << out << " out";
        }

    // A layout that must be refused, so that a check accepting everything would not pass.
    juce::AudioProcessor::BusesLayout surround;
    surround.inputBuses.add (juce::AudioChannelSet::create5point1());
    surround.outputBuses.add (juce::AudioChannelSet::create5point1());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (surround));
}

// Switched off from the start, the output is the input bit for bit, and a
// mono input on a stereo output appears on both sides.
TEST (Engine, FullBypassIsBitExactForEveryLayout)
{
    struct Layout
    {
        int in;
        int out;
    };
    for (const auto& layout : { Layout { 1, 1 }, Layout { 2, 2 }, Layout { 1, 2 } })
    {
        Harness h (layout.in, layout.out, 44100.0, 256);
        // Set before prepare(), so there is no ramp down from the on state and the comparison can
        // start at sample 0.
        h.processor.setParameter (onBypass, 0.0f);
        h.prepare();

        const auto left = test::noise (10000, 1);
        const auto right = test::noise (10000, 2);
        // With a mono input the second channel starts out holding 0.77, standing for leftovers in
        // the host's output buffer. The processor has to overwrite it with the left input; passing
        // it through would fail the comparison below.
        std::vector<std::vector<float>> signal { left };
        if (layout.out == 2)
            signal.push_back (layout.in == 2 ? right : std::vector<float> (10000, 0.77f));

        h.run (signal);
        EXPECT_EQ (signal[0], left) << layout.in << " in, " << layout.out << " out";
        if (layout.out == 2)
        {
            EXPECT_EQ (signal[1], layout.in == 2 ? right : left) << layout.in << " in, " << layout.out << " out";
        }
        EXPECT_FALSE (h.processor.isDelayLedOn());
    }
}

TEST (Engine, SwitchingOffRampsToTheUntouchedInputAndStopsTheModels)
{
    Harness h (2, 2, 44100.0, 256);
    h.prepare();
    const int ramp = h.processor.getRampLength();
    // The indices below rely on this length: 8192 samples of signal leave 6144 after the ramp to
    // compare bit for bit.
    ASSERT_EQ (ramp, 2048);

    // One second of noise fills the delay with echoes, so that the wet signal differs from the
    // input while the ramp still mixes it in.
    std::vector<std::vector<float>> warmUp { test::noise (44100, 3), test::noise (44100, 4) };
    h.run (warmUp);

    h.processor.setParameter (onBypass, 0.0f);
    const auto left = test::noise (8192, 5), right = test::noise (8192, 6);
    std::vector<std::vector<float>> signal { left, right };
    h.run (signal);

    EXPECT_EQ (h.processor.getOnRampValue(), 0.0f);
    // Still mixing within the ramp; the untouched input once it is done.
    EXPECT_NE (signal[0][(size_t) ramp - 100], left[(size_t) ramp - 100]);
    for (size_t i = (size_t) ramp; i < left.size(); ++i)
    {
        ASSERT_EQ (signal[0][i], left[i]) << i;
        ASSERT_EQ (signal[1][i], right[i]) << i;
    }

    // Fully off: no model runs, so the digital model's line stands still.
    auto& digital = static_cast<BossDD3&> (h.processor.getModel (0));
    // The write index serves as the witness that the model has stopped: a model that still ran
    // would move it during the silent blocks.
    const int writeIndex = digital.getDelayLine().getWriteIndex();
    h.runSilence (4096);
    EXPECT_EQ (digital.getDelayLine().getWriteIndex(), writeIndex);
}

TEST (Engine, SwitchingOnResetsTheModelsAndFadesTheWetSignalIn)
{
    Harness h (2, 2, 48000.0, 128);
    // High feedback keeps the burst circulating, so echoes would still be there to hear if the
    // line were not cleared.
    h.processor.setParameter (feedback, 0.8f);
    h.prepare();

    // Echoes in the line, then off.
    std::vector<std::vector<float>> burst { test::noise (4800, 7), test::noise (4800, 8) };
    h.run (burst);
    h.processor.setParameter (onBypass, 0.0f);
    // Longer than the ramp at this rate, so the processor is fully off before it is switched on
    // again.
    h.runSilence (8192);

    h.processor.setParameter (onBypass, 1.0f);
    // The input is silent, so the dry path adds nothing and any sample other than zero would be an
    // old echo. Two seconds cover several passes of the delay.
    std::vector<std::vector<float>> silence { std::vector<float> (96000, 0.0f), std::vector<float> (96000, 0.0f) };
    h.run (silence, 128);

    // The echoes stored before were cleared: switching on brings back nothing.
    EXPECT_EQ (rms (silence[0], 0, silence[0].size()), 0.0);
    EXPECT_EQ (h.processor.getOnRampValue(), 1.0f);
}

TEST (Engine, TheRampMixesEachSideWithItsOwnInput)
{
    Harness h (2, 2, 44100.0, 64);
    h.processor.setParameter (wetLevel, 0.0f);
    h.processor.setParameter (dryLevel, 0.0f); // the model outputs silence
    h.prepare();
    h.processor.setParameter (onBypass, 0.0f);

    // Different noise on each side, so that mixing a side with the other's input would show.
    const auto left = test::noise (2048, 9), right = test::noise (2048, 10);
    std::vector<std::vector<float>> signal { left, right };
    h.run (signal);

    // A stride of 97 samples lands at changing positions within the 64-sample blocks, so a ramp
    // that advanced once per block would not match.
    for (size_t i = 0; i < 2048; i += 97)
    {
        // The ramp falls by 1/2048 per sample and steps before it is applied. At i = 0, r is
        // 2047/2048 and hardly any input passes; at i = 1940, r is 107/2048, about 0.052, and the
        // output is about 0.948 of the input.
        const float r = 1.0f - static_cast<float> (i + 1) / 2048.0f;
        EXPECT_NEAR (signal[1][i], (1.0f - r) * right[i], 1e-4f) << i;
        EXPECT_NEAR (signal[0][i], (1.0f - r) * left[i], 1e-4f) << i;
    }
}

TEST (Engine, ATypeSwitchWaitsFiftyMillisecondsThenCrossFades)
{
    Harness h (2, 2, 48000.0, 64);
    double nowMs = 1000.0;
    // The processor reads its time from this variable, so the test can place a timer call at 49 or
    // 50 ms exactly without waiting.
    h.processor.setClock ([&nowMs] { return nowMs; });
    h.prepare();
    h.runSilence (256);

    // The value 0 to 1 spans five types numbered 0 to 4, so 0.5 selects type 2.
    h.processor.setParameter (delayType, 0.5f); // Tape
    EXPECT_TRUE (h.processor.isTypeSwitchArmed());
    nowMs += 49.0;
    h.processor.timerCallback(); // not due yet
    h.runSilence (256);
    EXPECT_TRUE (h.processor.isTypeSwitchArmed());
    EXPECT_EQ (h.processor.getSoundingType(), 0);
    EXPECT_FALSE (h.processor.isTypeSwitching());

    nowMs += 1.0; // 50 ms after the change
    h.processor.timerCallback();
    EXPECT_FALSE (h.processor.isTypeSwitchArmed());

    // The timer only releases the switch; the fade itself begins in the audio block that follows.
    h.runSilence (64);
    EXPECT_TRUE (h.processor.isTypeSwitching());
    EXPECT_EQ (h.processor.getTargetType(), 2);

    const int ramp = h.processor.getRampLength();
    // Together with the 64 samples above this stops 64 short of the ramp's end, so the old type
    // must still count as the sounding one. The next 128 samples carry the fade past its end.
    h.runSilence (ramp - 128);
    EXPECT_TRUE (h.processor.isTypeSwitching());
    EXPECT_EQ (h.processor.getSoundingType(), 0);
    h.runSilence (128);
    EXPECT_FALSE (h.processor.isTypeSwitching());
    EXPECT_EQ (h.processor.getSoundingType(), 2);
}

// A knob turned through the types must not switch on the way: every change
// starts the 50 ms again.
TEST (Engine, EachTypeChangeStartsTheWaitAgain)
{
    Harness h;
    double nowMs = 1000.0;
    h.processor.setClock ([&nowMs] { return nowMs; });
    h.prepare();

    h.processor.setParameter (delayType, 0.25f); // Analog
    nowMs += 30.0;
    h.processor.setParameter (delayType, 0.5f); // Tape
    nowMs += 30.0;                              // 60 ms after the first change, 30 after the last
    h.processor.timerCallback();
    EXPECT_TRUE (h.processor.isTypeSwitchArmed());

    // The clock now reads 1080 ms, exactly 50 after the second change at 1030.
    nowMs += 20.0;
    h.processor.timerCallback();
    EXPECT_FALSE (h.processor.isTypeSwitchArmed());
    h.runSilence (512);
    EXPECT_EQ (h.processor.getTargetType(), 2);
}

TEST (Engine, SeveralMovesWithinTheDelayMakeOneSwitchToTheLast)
{
    Harness h;
    h.prepare();
    for (float v : { 0.25f, 0.75f, 1.0f })
        h.processor.setParameter (delayType, v);
    // Ends the wait directly, so this test needs no clock of its own.
    h.processor.typeTimerFired();
    h.runSilence (512);
    EXPECT_EQ (h.processor.getTargetType(), 4);
    h.runSilence (4096);
    EXPECT_EQ (h.processor.getSoundingType(), 4);

    // A type that gives the same model switches nothing.
    h.processor.setParameter (delayType, 0.9f);
    // 0.9 of the range is 3.6, which rounds to type 4, the one already sounding. Truncating would
    // give 3 and start a fade.
    h.processor.typeTimerFired();
    h.runSilence (512);
    EXPECT_FALSE (h.processor.isTypeSwitching());
}

TEST (Engine, GoingBackDuringAFadeKeepsTheSoundingModel)
{
    Harness h;
    h.processor.setParameter (feedback, 0.7f);
    h.prepare();
    std::vector<std::vector<float>> burst { test::noise (4800, 11), test::noise (4800, 12) };
    h.run (burst);

    h.processor.setParameter (delayType, 0.5f);
    h.processor.typeTimerFired();
    // Shorter than the ramp, so the return to type 0 below falls in the middle of the fade.
    h.runSilence (512);
    ASSERT_TRUE (h.processor.isTypeSwitching());

    h.processor.setParameter (delayType, 0.0f);
    h.processor.typeTimerFired();
    std::vector<std::vector<float>> tail { std::vector<float> (24000, 0.0f), std::vector<float> (24000, 0.0f) };
    h.run (tail);

    EXPECT_FALSE (h.processor.isTypeSwitching());
    EXPECT_EQ (h.processor.getSoundingType(), 0);
    EXPECT_GT (rms (tail[0], 0, tail[0].size()), 1e-3); // its echoes ring on
}

TEST (Engine, TempoChangesReachEveryModel)
{
    Harness h;
    h.prepare();
    EXPECT_EQ (h.processor.getHostTempo(), 120.0f);

    h.playHead.bpm = 121.0;
    h.runSilence (512);
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ (h.processor.getModel (t).getTempo(), 121.0f) << t;

    // An unchanged tempo leaves the LED period running.
    const float phase = h.processor.getDelayLedPhase();
    h.runSilence (512);
    EXPECT_EQ (h.processor.getDelayLedPhase(), phase + 512.0f);
}

TEST (Engine, PingPongRestartsTheEchoesButStereoModulationDoesNot)
{
    for (int index : { pingpongOn, stereoModOn })
    {
        Harness h;
        h.processor.setParameter (feedback, 0.8f);
        h.processor.setParameter (dryLevel, 0.0f);
        h.prepare();

        std::vector<std::vector<float>> burst { test::noise (4800, 13), test::noise (4800, 14) };
        h.run (burst);
        h.processor.setParameter (index, 1.0f);

        std::vector<std::vector<float>> tail { std::vector<float> (48000, 0.0f), std::vector<float> (48000, 0.0f) };
        h.run (tail);

        // The first 512 samples are left out, as the switch may still be taking effect there.
        // After that ping-pong must leave exact silence, while stereo modulation must leave the
        // echoes audible.
        if (index == pingpongOn)
            EXPECT_EQ (rms (tail[0], 512, tail[0].size()), 0.0);
        else
            EXPECT_GT (rms (tail[0], 512, tail[0].size()), 1e-3);
    }
}

TEST (Engine, DelayLedIsLitForTheFirstHalfOfEachPeriod)
{
    // One-sample blocks let the LED be read after every single sample.
    Harness h (2, 2, 48000.0, 1);
    h.prepare(); // 500 ms: a period of 24001 samples

    std::vector<bool> lit;
    for (int i = 0; i < 24001 * 2; ++i)
    {
        h.runSilence (1);
        lit.push_back (h.processor.isDelayLedOn());
    }

    // 500 ms at 48 kHz is 24000, and the count restarts only once it exceeds that, so it runs from
    // 0 to 24000: 24001 samples. It is lit while the count is below 12000, which is 12000 samples.
    for (int i = 0; i < 24001 * 2; ++i)
        ASSERT_EQ (lit[(size_t) i], (i % 24001) < 12000) << i;

    h.processor.setParameter (delay, 0.08f); // 40 ms: always lit
    h.runSilence (1);
    for (int i = 0; i < 5000; ++i)
    {
        h.runSilence (1);
        ASSERT_TRUE (h.processor.isDelayLedOn()) << i;
    }
}

// The LED's count is advanced a block at a time; it must end every block
// exactly where counting sample by sample ends, whatever the block length,
// and when the delay shrinks below the phase already reached.
TEST (Engine, DelayLedEndsEachBlockWhereASampleBySampleCountEnds)
{
    struct Step
    {
        float delayValue;
        int block;
        int blocks;
    };
    // The order matters, because the phase carries over from step to step. Going from 0.5 to 0.08,
    // or from 0.9 to 0.2, shortens the period under a running count; the block lengths range from
    // 1 sample to the 4096 prepared for.
    const Step steps[] = { { 0.5f, 512, 60 }, { 0.5f, 7, 900 }, { 0.5f, 4096, 9 }, { 0.08f, 64, 50 },
        { 0.12f, 1, 3000 }, { 0.9f, 333, 400 }, { 0.2f, 1000, 30 }, { 0.0f, 128, 10 },
        { 0.6f, 1, 10 }, { 0.6f, 65, 300 } };

    Harness h (2, 2, 48000.0, 4096);
    h.prepare();
    const auto rate = static_cast<float> (h.sampleRate);
    // The reference count starts from the processor's own state and from then on runs
    // independently, so a difference in any block carries into the following ones.
    float phase = h.processor.getDelayLedPhase();
    bool lit = h.processor.isDelayLedOn();

    for (const auto& step : steps)
    {
        h.processor.setParameter (delay, step.delayValue);
        for (int b = 0; b < step.blocks; ++b)
        {
            h.runSilence (step.block);

            // Read after the block has run, so that it reflects the new delay. The arithmetic
            // stays in float because the comparison is exact, and other rounding could move the
            // restart by a sample.
            const float period = h.processor.getModel (0).getTargetDelayMs() * 0.001f * rate;
            const bool blinking = period > 0.05f * rate;
            // The light is decided before the count advances, so it describes the block's last
            // sample. A count beyond a shortened period drops to 0 after one sample instead of
            // wrapping by the remainder: 20000 with a period of 1920 becomes 0, not 800. Below 50
            // ms the light stays on but the count keeps running.
            for (int i = 0; i < step.block; ++i)
            {
                lit = ! blinking || 0.5f * period > phase;
                phase += 1.0f;
                if (phase > period)
                    phase = 0.0f;
            }

            ASSERT_EQ (h.processor.getDelayLedPhase(), phase) << step.delayValue << ", block " << b;
            ASSERT_EQ (h.processor.isDelayLedOn(), lit) << step.delayValue << ", block " << b;
        }
    }
}

TEST (Engine, BlocksLongerThanTheBuffersAreRunInPieces)
{
    Harness h (2, 2, 48000.0, 512);
    h.prepare();
    std::vector<std::vector<float>> signal { std::vector<float> (40000, 0.0f), std::vector<float> (40000, 0.0f) };
    signal[0][0] = signal[1][0] = 0.5f;
    // A single call with 40000 samples, though the host announced 512 and the buffers hold 16384.
    // The echo at 24000 therefore falls in a later piece than the click, and is found only if the
    // delay line carries on across pieces.
    h.run (signal, 40000);

    // The dry click, then its echo 500 ms later.
    EXPECT_EQ (signal[0][0], 0.5f);
    // The peak over 100 samples is taken, so the echo need not land on one exact sample.
    float echo = 0.0f;
    for (size_t i = 24000; i < 24100; ++i)
        echo = std::max (echo, std::abs (signal[0][i]));
    EXPECT_GT (echo, 0.01f);
}

// The audio thread runs while automation, the type switch and state saving
// happen on other threads; the sanitizer builds check that nothing races.
TEST (Engine, AudioRunsWhileOtherThreadsChangeAndSaveTheState)
{
    Harness h (2, 2, 48000.0, 256);
    h.prepare();

    // Atomic, because this thread clears it while the audio thread polls it.
    std::atomic<bool> running { true };
    std::thread audio ([&] {
        while (running.load())
            h.runSilence (256);
    });

    // A fixed seed repeats the same parameter changes on each run; how they interleave with the
    // audio still varies.
    juce::Random random (7);
    for (int i = 0; i < 400; ++i)
    {
        h.processor.setParameter (random.nextInt (count), random.nextFloat());
        // A random type change alone would leave the switch to the timer, so every 50th pass also
        // ends the wait here, eight times in all.
        if (i % 50 == 0)
        {
            h.processor.setParameter (delayType, random.nextFloat());
            h.processor.typeTimerFired();
        }
        if (i % 100 == 0)
        {
            juce::MemoryBlock state;
            h.processor.getStateInformation (state);
        }
        // The results do not matter; the calls add reads from this thread while audio is running.
        juce::ignoreUnused (h.processor.isDelayLedOn(), h.processor.takeParametersChanged());
        juce::Thread::sleep (1);
    }

    running = false;
    // The thread uses the harness by reference, so it has to finish before the harness goes out of
    // scope.
    audio.join();

    for (int i = 0; i < count; ++i)
        EXPECT_TRUE (h.processor.getCurrentValue (i) >= 0.0f && h.processor.getCurrentValue (i) <= 1.0f);
}

TEST (Engine, UnpreparedBlocksPassThrough)
{
    Harness h;
    std::vector<std::vector<float>> signal { test::noise (512, 15), test::noise (512, 16) };
    // The harness writes its output over the input, so the original has to be kept for the
    // comparison.
    const auto copy = signal;
    h.run (signal);
    EXPECT_EQ (signal, copy);
}

} // namespace
} // namespace ze4417
