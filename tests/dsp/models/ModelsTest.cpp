/*
 * Runs the same behaviour checks over five delay models, plus two on how the tape model moves to a
 * new delay. The signal checks set a model up with prepareModel, process buffers in place and
 * measure the output, mostly over windows one delay long. Because prepareModel restarts the model,
 * one instance can serve several cases in a row, provided it is prepared again before each. The
 * limits are shared by the models except where a test asks isReverse or looks the model's name up.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"

#include <cmath>
#include <random>

namespace ze4417
{
namespace
{

using test::ModelKind;

class EveryModel : public ::testing::TestWithParam<ModelKind>
{
protected:
    // GoogleTest sets the parameter before it builds the fixture, and builds a new one for each
    // test, so GetParam works here and no state passes between tests.
    std::unique_ptr<ModuleModel> model = GetParam().make();
    // The string must match the name in allModelKinds; otherwise the reverse model would be held
    // to the limits meant for the others.
    bool isReverse() const { return GetParam().name == "BackTalkReverseDelay"; }
};

/** Adds a 1 kHz tone burst of 20 ms at -12 dBFS starting at `start`. */
void addBurst (std::vector<float>& x, size_t start, float sampleRate)
{
    // At 1 kHz, 20 ms is 20 whole cycles (about 882 samples at 44.1 kHz), so the tone starts and
    // ends near zero without a click.
    const auto length = static_cast<size_t> (0.02f * sampleRate);
    for (size_t i = 0; i < length && start + i < x.size(); ++i)
        x[start + i] += 0.25f * static_cast<float> (std::sin (6.283185307179586 * 1000.0 * static_cast<double> (i) / sampleRate));
}

bool allZero (const std::vector<float>& x)
{
    // Negative zero equals 0.0f and counts as silence; a NaN does not.
    return std::all_of (x.begin(), x.end(), [] (float v) { return v == 0.0f; });
}

TEST_P (EveryModel, SilenceInGivesExactSilenceOut)
{
    auto settings = test::wetOnly (300.0f, 0.9f);
    settings[ModuleModel::depthParam] = 1.0f;
    settings[ModuleModel::stereoModOnParam] = 1.0f;
    settings[ModuleModel::pingpongOnParam] = 1.0f;
    settings[ModuleModel::dryLevelParam] = 0.5f;
    test::prepareModel (*model, 48000.0f, settings);

    test::StereoSignal stereo (48000);
    test::runStereo (*model, stereo);
    EXPECT_TRUE (allZero (stereo.left));
    EXPECT_TRUE (allZero (stereo.right));

    // The model is not prepared again, so the mono chain carries on from the state the stereo run
    // left.
    std::vector<float> mono (48000, 0.0f);
    test::runMono (*model, mono);
    EXPECT_TRUE (allZero (mono));
}

// An impulse in the middle of the first delay period comes back one delay
// later (a reverse chunk starting at the first sample plays an impulse there
// backwards into the middle of the next chunk). The filters of each chain
// add a little group delay.
TEST_P (EveryModel, ImpulseComesBackAtTheSetDelayAtEveryRate)
{
    struct Case
    {
        float rate;
        float bpm;
        bool synced;
    };
    const Case cases[] = {
        { 22050.0f, 120.0f, false },
        { 44100.0f, 120.0f, false },
        { 48000.0f, 120.0f, false },
        { 96000.0f, 120.0f, false },
        { 192000.0f, 120.0f, false },
        { 44100.0f, 120.0f, true },
        { 48000.0f, 96.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << (c.synced ? "synced" : "free"));
        auto settings = test::wetOnly (100.0f, 0.0f);
        float delayMs = 100.0f;
        if (c.synced)
        {
            // Step 4: an eighth note, half a beat.
            settings[ModuleModel::delaySyncOnParam] = 1.0f;
            settings[ModuleModel::delaySyncParam] = 0.25f;
            // This gives 125 ms at 120 bpm (0.25 x 500) and 156.25 ms at 96 bpm (0.25 x 625).
            delayMs = 0.5f * 0.5f * (60.0f / c.bpm) * 1000.0f;
        }

        test::prepareModel (*model, c.rate, settings, c.bpm);
        EXPECT_FLOAT_EQ (model->getTargetDelayMs(), delayMs);

        // At 48 kHz, 100 ms is about 4800 samples: the impulse goes in near 2400, its echo is due
        // near 7200 and the buffer ends near 14400.
        const auto d = static_cast<size_t> (delayMs * 0.001f * c.rate);
        test::StereoSignal signal (d * 3);
        const size_t at = d / 2;
        signal.left[at] = signal.right[at] = 0.5f;
        test::runStereo (*model, signal);

        // With the dry level and the feedback at zero, the single echo is the largest thing after
        // the impulse.
        const size_t echo = test::peakIndex (signal.left, at + 1, signal.left.size());
        const double lateMs = (static_cast<double> (echo) - static_cast<double> (at + d)) * 1000.0 / c.rate;
        // The small negative limit allows for rounding to whole samples; the upper one leaves room
        // for group delay, 3.5 ms being 168 samples at 48 kHz.
        EXPECT_GE (lateMs, -0.05);
        EXPECT_LE (lateMs, 3.5);
        EXPECT_GT (std::abs (signal.left[echo]), 0.005f);
        for (size_t i = 0; i < signal.left.size(); ++i)
            ASSERT_EQ (signal.left[i], signal.right[i]) << i;
    }
}

// Each pass around the loop is scaled by the feedback and by the model's
// own loop gain: its loss factor times the loop filters' gain at 1 kHz.
TEST_P (EveryModel, EachPassIsScaledByFeedbackTimesTheLoopGain)
{
    const std::map<std::string, double> loopGainAt1kHz {
        { "BossDD3", 1.00 },
        { "EHXMemoryMan", 0.98 },
        { "TapeDelay", 0.92 },
        { "DeepBlueDelay", 0.92 },
        { "BackTalkReverseDelay", 1.00 },
    };

    const float rate = 44100.0f;
    const size_t d = 8820; // 200 ms
    double passRatio[2] {};
    const float feedbacks[2] { 0.25f, 0.5f };

    for (int k = 0; k < 2; ++k)
    {
        test::prepareModel (*model, rate, test::wetOnly (200.0f, feedbacks[k]));
        test::StereoSignal signal (d * 4);
        // Starting a quarter of the way in keeps each echo inside one window of d samples. That
        // holds for reversed chunks too: samples 2205 to 3087 of one chunk come out at about 5733
        // to 6615 of the next.
        addBurst (signal.left, d / 4, rate);
        addBurst (signal.right, d / 4, rate);
        test::runStereo (*model, signal);

        // The windows are equally long, so the silence in them cancels and the ratio of second
        // echo to first is the gain of one pass. A loop gain of 0.92 gives 0.23 at feedback 0.25
        // and 0.46 at 0.5.
        passRatio[k] = test::rms (signal.left, 2 * d, 3 * d) / test::rms (signal.left, d, 2 * d);
    }

    EXPECT_NEAR (passRatio[1] / passRatio[0], 2.0, 0.1);
    EXPECT_NEAR (passRatio[1] / 0.5, loopGainAt1kHz.at (GetParam().name), 0.05);
}

TEST_P (EveryModel, PingPongAlternatesSidesFromALeftInput)
{
    const float rate = 44100.0f;
    const size_t d = 8820;
    auto settings = test::wetOnly (200.0f, 0.5f);
    settings[ModuleModel::pingpongOnParam] = 1.0f;
    test::prepareModel (*model, rate, settings);

    test::StereoSignal signal (d * 5);
    addBurst (signal.left, d / 4, rate);
    test::runStereo (*model, signal);

    for (size_t pass = 1; pass <= 4; ++pass)
    {
        const double left = test::rms (signal.left, pass * d, (pass + 1) * d);
        const double right = test::rms (signal.right, pass * d, (pass + 1) * d);
        const bool onLeft = pass % 2 == 1;
        EXPECT_GT (onLeft ? left : right, 20.0 * (onLeft ? right : left)) << "pass " << pass;
        // Three trips at feedback 0.5 leave pass 4 at about an eighth of pass 1 before other
        // losses. This floor keeps the ratio above from being met by two sides that are both
        // nearly silent.
        EXPECT_GT (onLeft ? left : right, 1e-3) << "pass " << pass;
    }
}

TEST_P (EveryModel, PingPongFeedsARightInputIntoTheLeftLineAtHalfLevel)
{
    const float rate = 44100.0f;
    const size_t d = 8820;
    auto settings = test::wetOnly (200.0f, 0.0f);
    settings[ModuleModel::pingpongOnParam] = 1.0f;

    test::prepareModel (*model, rate, settings);
    test::StereoSignal fromRight (d * 2);
    addBurst (fromRight.right, d / 4, rate);
    test::runStereo (*model, fromRight);

    auto reference = GetParam().make();
    test::prepareModel (*reference, rate, settings);
    test::StereoSignal fromBoth (d * 2);
    addBurst (fromBoth.left, d / 4, rate);
    addBurst (fromBoth.right, d / 4, rate);
    // A peak of 0.25 on the right alone gives (0 + 0.25) / 2 = 0.125 in the left line. Halved and
    // sent to both sides, it gives (0.125 + 0.125) / 2, which is the same.
    for (auto& v : fromBoth.left)
        v *= 0.5f;
    for (auto& v : fromBoth.right)
        v *= 0.5f;
    test::runStereo (*reference, fromBoth);

    // (0 + R) / 2 is what (L/2 + R/2) / 2 is with L = R = R/2... the same left line.
    const double echo = test::rms (fromRight.left, d, 2 * d);
    EXPECT_GT (echo, 1e-3);
    EXPECT_NEAR (echo, test::rms (fromBoth.left, d, 2 * d), 0.05 * echo);
    // With no feedback nothing crosses to the right line, and the dry path is muted, so the right
    // side must lie 60 dB below the echo.
    EXPECT_LT (test::rms (fromRight.right, d, 2 * d), 1e-3 * echo);
}

TEST_P (EveryModel, StereoModulationMakesEqualSidesDiffer)
{
    // The run with the switch off is the control: its depth is full as well, so a difference
    // between the sides can only come from the switch.
    for (bool stereoMod : { false, true })
    {
        auto settings = test::wetOnly (50.0f, 0.3f);
        settings[ModuleModel::depthParam] = 1.0f;
        settings[ModuleModel::rateParam] = 0.7f;
        settings[ModuleModel::stereoModOnParam] = stereoMod ? 1.0f : 0.0f;
        test::prepareModel (*model, 44100.0f, settings);

        test::StereoSignal signal (44100);
        for (size_t i = 0; i < signal.left.size(); ++i)
            signal.left[i] = signal.right[i] = 0.3f * static_cast<float> (std::sin (0.05 * static_cast<double> (i)));
        test::runStereo (*model, signal);

        double difference = 0.0;
        for (size_t i = 0; i < signal.left.size(); ++i)
            difference = std::max (difference, static_cast<double> (std::abs (signal.left[i] - signal.right[i])));

        if (stereoMod)
            EXPECT_GT (difference, 1e-3);
        else
            EXPECT_EQ (difference, 0.0);
    }
}

TEST_P (EveryModel, MonoChainMatchesTheStereoChainForEqualSides)
{
    auto settings = test::wetOnly (30.0f, 0.7f);
    settings[ModuleModel::depthParam] = 0.6f;
    settings[ModuleModel::dryLevelParam] = 0.3f;
    test::prepareModel (*model, 48000.0f, settings);

    // Each chain needs its own instance, since a mono run after the stereo one would start with
    // echoes still in the line.
    auto mono = GetParam().make();
    test::prepareModel (*mono, 48000.0f, settings);

    test::StereoSignal stereo (24000);
    std::vector<float> single (24000);
    for (size_t i = 0; i < single.size(); ++i)
        single[i] = stereo.left[i] = stereo.right[i] = 0.4f * static_cast<float> (std::sin (0.013 * static_cast<double> (i)) * std::exp (-1e-4 * static_cast<double> (i)));

    test::runStereo (*model, stereo);
    test::runMono (*mono, single);

    for (size_t i = 0; i < single.size(); ++i)
        ASSERT_NEAR (single[i], stereo.left[i], 1e-6f) << i;
    EXPECT_EQ (stereo.left, stereo.right);
}

// Loud, hostile inputs for 30 s with the feedback all the way up, then 20 s
// of silence: never NaN or infinity, bounded, and the tail dies down (the
// reverse loop runs at unity gain at full feedback and holds its level
// instead; the quantiser of the lo-fi loop leaves a tiny limit cycle).
TEST_P (EveryModel, ExtremeInputsAtFullFeedbackStayFiniteAndBounded)
{
    const float rate = 44100.0f;
    const auto second = static_cast<size_t> (rate);
    auto settings = test::wetOnly (500.0f, 1.0f);
    settings[ModuleModel::depthParam] = 1.0f;
    settings[ModuleModel::stereoModOnParam] = 1.0f;
    settings[ModuleModel::dryLevelParam] = 0.5f;

    enum Signal
    {
        square,
        dc,
        noise
    };
    for (Signal kind : { square, dc, noise })
    {
        SCOPED_TRACE (kind);
        test::prepareModel (*model, rate, settings);
        std::mt19937 rng (7);
        std::normal_distribution<float> gauss (0.0f, 10.0f); // +20 dB

        double peak = 0.0, levelAtStop = 0.0, levelAtEnd = 0.0;
        bool finite = true;
        // This buffer is refilled for each second and overwritten by the output; the model alone
        // carries the sound from one second to the next.
        test::StereoSignal signal (second);

        for (int sec = 0; sec < 50; ++sec)
        {
            for (size_t i = 0; i < second; ++i)
            {
                float left = 0.0f, right = 0.0f;
                if (sec < 30)
                {
                    // The square flips every 50 samples, which makes 441 Hz. The constant jumps
                    // from +10 to -10 halfway through, a step of 20.
                    if (kind == square)
                        left = right = (i / 50) % 2 != 0 ? 1.0f : -1.0f;
                    else if (kind == dc)
                        left = right = sec < 15 ? 10.0f : -10.0f;
                    else
                    {
                        left = gauss (rng);
                        right = gauss (rng);
                    }
                }
                signal.left[i] = left;
                signal.right[i] = right;
            }

            test::runStereo (*model, signal);

            for (size_t i = 0; i < second; ++i)
            {
                finite = finite && std::isfinite (signal.left[i]) && std::isfinite (signal.right[i]);
                // Comparisons with NaN are false, so std::max would pass over one here; the finite
                // flag has to catch it.
                peak = std::max ({ peak, static_cast<double> (std::abs (signal.left[i])), static_cast<double> (std::abs (signal.right[i])) });
            }

            // The input stops at second 30, so this reading begins two 500 ms delays later. The 18
            // seconds up to the last reading add about 36 passes.
            if (sec == 31)
                levelAtStop = test::rms (signal.left, 0, second);
            if (sec == 49)
                levelAtEnd = test::rms (signal.left, 0, second);
        }

        ASSERT_TRUE (finite);
        EXPECT_LT (peak, isReverse() ? 500.0 : 100.0);

        // The reverse loop may hold its level but not grow, with 1% of slack. The others must lose
        // a tenth, or end below 0.01, which lets a small limit cycle go on.
        if (isReverse())
            EXPECT_LE (levelAtEnd, levelAtStop * 1.01);
        else
            EXPECT_LT (levelAtEnd, std::max (0.9 * levelAtStop, 0.01));
    }
}

TEST_P (EveryModel, DelayFollowsTheTempoAndIsHeldAtFourSeconds)
{
    test::Settings settings { { ModuleModel::delaySyncOnParam, 1.0f }, { ModuleModel::delaySyncParam, 1.0f } };
    test::prepareModel (*model, 44100.0f, settings, 60.0f);
    EXPECT_EQ (model->getTargetDelayMs(), 4000.0f); // eight beats at 60 bpm would be 8 s

    // A value of 0.625 is one beat: 1000 ms at 60 bpm here, 500 ms at 120 bpm below.
    model->setParameter (ModuleModel::delaySyncParam, 0.625f);
    model->applyParameter (ModuleModel::delaySyncParam);
    EXPECT_FLOAT_EQ (model->getTargetDelayMs(), 1000.0f);

    // A block runs before the target is read, so this shows that a running model takes up the
    // tempo, not that setTempo alone moves the target.
    model->setTempo (120.0f);
    std::vector<float> block (64, 0.0f);
    model->processMono (block.data(), 64);
    EXPECT_FLOAT_EQ (model->getTargetDelayMs(), 500.0f);
}

TEST_P (EveryModel, NamesDefaultsAndParameterTable)
{
    EXPECT_STREQ (model->getName(), GetParam().name.c_str());
    EXPECT_EQ (model->getNumParameters(), 13);

    const float defaults[] = { 1.0f, 0.0f, 0.0f, 0.5f, 0.625f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f / 6.0f, 0.0f, 0.5f, 0.5f };
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ (model->getDefaultParameterValue (i), defaults[i]) << i;
        EXPECT_EQ (model->getParameter (i), defaults[i]) << i;
    }
    // One past the last parameter, the default is zero.
    EXPECT_EQ (model->getDefaultParameterValue (13), 0.0f);
}

// The type becomes the end of each test name, as in
// Models/EveryModel.NamesDefaultsAndParameterTable/Digital, so types must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Models, EveryModel, ::testing::ValuesIn (test::allModelKinds()), test::kindName);

TEST (TapeDelay, ANewDelayGlidesOverThreeTimesItsLength)
{
    TapeDelay tape;
    test::prepareModel (tape, 48000.0f, { { ModuleModel::delayParam, 0.1f } });

    // By the delay curve 0.9 is 2000 x (9^0.9 - 1) / 8, about 1556 ms, so the glide takes about
    // 4.7 s, or some 224,000 samples.
    tape.setParameter (ModuleModel::delayParam, 0.9f);
    tape.applyParameter (ModuleModel::delayParam);
    const float target = tape.getTargetDelayMs();
    EXPECT_EQ (tape.getDelayLine().getDelayRampLength(), static_cast<int> (std::floor (target * 0.001f * 48000.0f * 3.0f)));
}

// Three times a length of zero leaves nothing to glide over, so a single block of 16 samples must
// be enough to arrive.
TEST (TapeDelay, AZeroDelayArrivesAtOnce)
{
    TapeDelay tape;
    test::prepareModel (tape, 48000.0f, {});
    tape.setParameter (ModuleModel::delayParam, 0.0f);
    tape.applyParameter (ModuleModel::delayParam);

    std::vector<float> block (16, 0.0f);
    tape.processMono (block.data(), 16);
    EXPECT_LT (tape.getDelayLine().getCurrentDelay(), 0.1f);
}

} // namespace
} // namespace ze4417
