/*
 * Checks filter stages built from biquad sections and one-poles: the settings they hold, whether
 * rate, update and restart reach the filters inside, and what they do to a signal. A stage is
 * given its rate, then updated; until the update, and again after a restart, it puts out silence.
 * The helpers compare a filter with coefficients worked out anew for the rate in use. Processing
 * overwrites its arguments, so the tests write the input afresh for each sample.
 */
#include "dsp/stages/BossDD3DeEmphasis2.h"
#include "dsp/stages/BossDD3PreEmphasis2.h"
#include "dsp/stages/EchoplexDeEmphasisFilter.h"
#include "dsp/stages/EchoplexPostTapeFilter.h"
#include "dsp/stages/EchoplexPreEmphasisFilter.h"
#include "dsp/stages/EchoplexPreTapeFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ze4417
{
namespace
{

struct SectionSetting
{
    int type;
    float frequency, q, gainDb;
};

void expectSetting (const BiquadFilter& section, const SectionSetting& expected)
{
    EXPECT_EQ (section.getType(), expected.type);
    EXPECT_EQ (section.getFrequency(), expected.frequency);
    EXPECT_EQ (section.getQ(), expected.q);
    EXPECT_EQ (section.getGain(), expected.gainDb);
}

/** The section's coefficients are the cookbook ones for its settings at `rate`. */
void expectDesignedAt (const BiquadFilter& section, float rate)
{
    // The design starts from the section's own settings, so this catches a wrong or stale rate but
    // not a wrong setting; expectSetting covers those.
    const auto expected = BiquadFilter::designCoefficients (section.getType(), section.getFrequency(),
        section.getQ(), section.getGain(), rate);
    const auto& actual = section.getCoefficients();

    EXPECT_EQ (actual.b0, expected.b0);
    EXPECT_EQ (actual.b1, expected.b1);
    EXPECT_EQ (actual.b2, expected.b2);
    EXPECT_EQ (actual.a1, expected.a1);
    EXPECT_EQ (actual.a2, expected.a2);
}

void expectOnePoleAt (const OnePole& filter, float cutoff, float rate)
{
    constexpr double twoPi = 6.283185307179586;
    EXPECT_EQ (filter.getCutoff(), cutoff);
    // For example, 2000 Hz at 44.1 kHz gives -exp(-0.285), about -0.752. The match is exact, so
    // the order of the arithmetic matters.
    EXPECT_EQ (filter.getA1(), -std::exp (-twoPi * static_cast<double> (cutoff) / static_cast<double> (rate)));
}

template <class Stage>
void expectSilent (Stage& stage)
{
    for (int n = 0; n < 32; ++n)
    {
        // An impulse, then a constant 0.3, so that both a first response and anything stored from
        // earlier samples would show. The sides have opposite signs.
        double left = n == 0 ? 1.0 : 0.3, right = -left, mono = left;
        stage.processStereo (left, right);
        stage.processMono (mono);
        ASSERT_EQ (left, 0.0);
        ASSERT_EQ (right, 0.0);
        ASSERT_EQ (mono, 0.0);
    }
}

TEST (CompositeStageTest, BiquadStagesHoldTheirSectionSettings)
{
    // No update has run, so the settings must be there from construction. The two shelves differ
    // only in the sign of the gain, which TapeEmphasisPairCancels relies on.
    expectSetting (EchoplexPreEmphasisFilter().getShelf(), { BiquadFilter::highShelf, 2150.0f, 0.37f, 18.0f });
    expectSetting (EchoplexDeEmphasisFilter().getShelf(), { BiquadFilter::highShelf, 2150.0f, 0.37f, -18.0f });

    const BossDD3PreEmphasis2 pre;
    // The long figure is 5225 + 2025/2048, which a float holds exactly, so comparing with == loses
    // nothing.
    expectSetting (pre.getSection (0), { BiquadFilter::lowPass, 5225.98876953125f, 0.55f, 0.0f });
    expectSetting (pre.getSection (1), { BiquadFilter::lowPass, 9014.796875f, 1.47f, 0.0f });
    expectSetting (pre.getSection (2), { BiquadFilter::lowPass, 9014.796875f, 1.74f, 0.0f });

    const BossDD3DeEmphasis2 de;
    expectSetting (de.getSection (0), { BiquadFilter::lowPass, 12163.5f, 0.707f, 0.0f });
    expectSetting (de.getSection (1), { BiquadFilter::lowPass, 16384.0f, 0.707f, 0.0f });
}

// The stages pass the rate on to their members and leave their own field at
// its default; the members then design at that rate on update().
TEST (CompositeStageTest, ForwardSampleRateAndUpdateToEverySection)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");

        EchoplexPreEmphasisFilter pre;
        EchoplexDeEmphasisFilter de;
        BossDD3PreEmphasis2 pre2;
        BossDD3DeEmphasis2 de2;

        for (DspBase* stage : std::initializer_list<DspBase*> { &pre, &de, &pre2, &de2 })
        {
            stage->setSampleRate (rate);
            stage->update();
            // Only the 96 kHz round can tell an untouched field from one that was set, since the
            // default is itself 44100.
            EXPECT_EQ (stage->getSampleRate(), 44100.0f);
            EXPECT_STREQ (stage->getName(), "ModuleBase");
        }

        expectDesignedAt (pre.getShelf(), rate);
        expectDesignedAt (de.getShelf(), rate);

        for (std::size_t i = 0; i < BossDD3PreEmphasis2::numSections; ++i)
            expectDesignedAt (pre2.getSection (i), rate);

        for (std::size_t i = 0; i < BossDD3DeEmphasis2::numSections; ++i)
            expectDesignedAt (de2.getSection (i), rate);

        EchoplexPreTapeFilter preTape;
        preTape.setSampleRate (rate);
        preTape.update();
        expectOnePoleAt (preTape.getLowpass(), 2000.0f, rate);
        expectOnePoleAt (preTape.getHighpass(), 60.0f, rate);

        EchoplexPostTapeFilter postTape;
        postTape.setSampleRate (rate);
        postTape.update();
        // This stage is passed as the one-pole itself, where the pre-tape stage hands out two
        // filters of its own.
        expectOnePoleAt (postTape, 5500.0f, rate);
    }
}

TEST (CompositeStageTest, SilentUntilUpdatedAndAgainAfterRestart)
{
    // The probe must give a nonzero result on the very first sample after update, so a stage that
    // added a whole sample of delay would fail here.
    auto check = [] (auto& stage) {
        expectSilent (stage);
        stage.update();
        double probe = 1.0;
        stage.processMono (probe);
        EXPECT_NE (probe, 0.0);
        stage.restart();
        expectSilent (stage);
    };

    EchoplexPostTapeFilter postTape;
    EchoplexPreTapeFilter preTape;
    EchoplexPreEmphasisFilter pre;
    EchoplexDeEmphasisFilter de;
    BossDD3PreEmphasis2 pre2;
    BossDD3DeEmphasis2 de2;

    check (postTape);
    check (preTape);
    check (pre);
    check (de);
    check (pre2);
    check (de2);
}

// The first section is a 60 Hz high-pass, so a constant dies away. The one-pole
// inside it settles to within its own rounding of the input, which leaves a
// residue of about 1e-14 of the input, not an exact zero.
TEST (CompositeStageTest, PreTapeFilterTurnsAConstantIntoSilence)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        EchoplexPreTapeFilter stage;
        stage.setSampleRate (rate);
        stage.update();

        double left = 0.0, right = 0.0, mono = 0.0;
        EchoplexPreTapeFilter monoStage;
        monoStage.setSampleRate (rate);
        monoStage.update();

        // One second is about 377 time constants of a 60 Hz high-pass (2 pi x 60), so what is left
        // at the end is rounding and not decay. Only the last outputs are checked.
        for (int n = 0; n < static_cast<int> (rate); ++n)
        {
            left = 1.0;
            right = -0.5;
            mono = 0.8;
            stage.processStereo (left, right);
            monoStage.processMono (mono);
        }

        EXPECT_NEAR (left, 0.0, 1e-12) << rate << " Hz";
        EXPECT_NEAR (right, 0.0, 1e-12) << rate << " Hz";
        EXPECT_NEAR (mono, 0.0, 1e-12) << rate << " Hz";
    }
}

// Cookbook shelves with gains of +G and -G dB are exact inverses, so the tape
// model's emphasis pair returns its input up to rounding.
TEST (CompositeStageTest, TapeEmphasisPairCancels)
{
    EchoplexPreEmphasisFilter pre;
    EchoplexDeEmphasisFilter de;

    for (ModuleBase* stage : std::initializer_list<ModuleBase*> { &pre, &de })
    {
        stage->setSampleRate (48000.0f);
        stage->update();
    }

    // A fixed seed repeats the same noise on each run, so a failing n can be found again. The
    // sides get different values, so a mix-up between the channels would show.
    std::mt19937 random (3);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);

    for (int n = 0; n < 4800; ++n)
    {
        const double inLeft = noise (random), inRight = noise (random);
        double left = inLeft, right = inRight;
        pre.processStereo (left, right);
        de.processStereo (left, right);
        ASSERT_NEAR (left, inLeft, 1e-9) << "n = " << n;
        ASSERT_NEAR (right, inRight, 1e-9) << "n = " << n;
    }
}

} // namespace
} // namespace ze4417
