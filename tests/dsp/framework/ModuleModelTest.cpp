/*
 * Checks the frame that effect models share: parameter conversion, tempo sync, level ramps, the
 * on/off cross-fade and the choice between mono and stereo processing. A test sets parameters on a
 * RecordingModel, applies them to start ramps or fades, runs blocks, and then reads the call log,
 * the counters or the output. Setting and applying are separate steps, and a tempo change waits
 * for the next block or for a parameter to be applied. The first parameter, named Bypass, is 1
 * when the effect is on and 0 when it is off.
 */
#include "dsp/framework/ModuleModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace ze4417
{
namespace
{

/** A model whose line is a recorder and whose chain replaces every sample
    by a fixed wet value, so the frame's fades show plainly. The shared
    blocks (oscillator, levels) are the machinery's own and read back here. */
class RecordingModel final : public ModuleModel
{
public:
    // The values follow the parameter order: effect on, the other switches off, and the remaining
    // controls at their midpoint.
    static constexpr std::array<float, numModelParameters> defaults {
        1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f
    };

    RecordingModel()
    {
        name = "RecordingModel";
        // Called from this constructor's body, the virtual hooks already reach the overrides
        // below, and the members they write to are initialised. The log is then cleared so that
        // tests see only their own calls, while lineDelay and lineDepth keep the values the
        // defaults gave them.
        setDefaultsAndRestart();
        log.clear();
    }

    float getDefaultParameterValue (int index) const override
    {
        // The bounds check comes first, so an index outside the table gives 0 instead of reading
        // past the array.
        return index >= 0 && index < numModelParameters ? defaults[(size_t) index] : 0.0f;
    }

    float getTargetDelayMs() const override { return lineDelay; }

    float oscillatorHz() const { return modOscillator.getFrequency(); }
    double dryTarget() const { return dryVolume.getTargetGain(); }
    double wetTarget() const { return wetVolume.getTargetGain(); }
    double dryGain() const { return dryVolume.getCurrentGain(); }
    double wetGain() const { return wetVolume.getCurrentGain(); }

    std::string log;
    float lineDelay = -1.0f;
    float lineDepth = -1.0f;
    float wetValue = 0.0f;
    int chainSamples = 0;
    int stereoBlocks = 0;
    int monoBlocks = 0;

protected:
    void setLineDelay (float ms) override
    {
        lineDelay = ms;
        log += "setLineDelay;";
    }
    void startLineDelayRamp() override { log += "startLineDelayRamp;"; }
    void setLineDepth (float ms) override
    {
        lineDepth = ms;
        log += "setLineDepth;";
    }
    void startLineDepthRamp() override { log += "startLineDepthRamp;"; }
    void updateLine() override { log += "updateLine;"; }
    void jumpLineToTargets() override { log += "jumpLineToTargets;"; }
    void configureBlocks() override { log += "configureBlocks;"; }

    // The right side gets the opposite sign, so a stereo pass can be told from a mono result
    // copied to both sides. The input is ignored, so any trace of it in the output comes from the
    // frame's dry path.
    void processChainStereo (float* left, float* right, int n) override
    {
        ++stereoBlocks;
        chainSamples += n;
        std::fill (left, left + n, wetValue);
        std::fill (right, right + n, -wetValue);
    }

    void processChainMono (float* samples, int n) override
    {
        ++monoBlocks;
        chainSamples += n;
        std::fill (samples, samples + n, wetValue);
    }
};

class ModuleModelTest : public ::testing::Test
{
protected:
    // Sets the rate and block size before prepare(), which settles the on/off state at once,
    // without a fade. Clearing the log last hides the calls that preparing makes.
    void prepareAt (float rate)
    {
        model.setSampleRate (rate);
        model.setMaxBlockSize (512);
        model.prepare();
        model.log.clear();
    }

    RecordingModel model;
};

TEST_F (ModuleModelTest, ParameterTableNamesAndBounds)
{
    const char* names[] = { "Bypass", "PingpongOn", "DelaySyncOn", "Delay", "DelaySync", "Feedback", "StereoModOn",
        "RateSyncOn", "Rate", "RateSync", "Depth", "DryLevel", "WetLevel" };
    for (int i = 0; i < 13; ++i)
        EXPECT_STREQ (model.getParameterName (i), names[i]);

    EXPECT_STREQ (model.getParameterName (13), "");
    EXPECT_STREQ (model.getParameterName (-1), "");
    EXPECT_EQ (model.getNumParameters(), 13);
    EXPECT_STREQ (model.getName(), "RecordingModel");

    // A snapshot of all 13 values shows that an index just outside either end changes nothing and
    // reaches no line hook.
    const std::vector<float> before (model.getParameterValues(), model.getParameterValues() + 13);
    model.setParameter (13, 1.0f);
    model.setParameter (-1, 1.0f);
    model.applyParameter (13);
    EXPECT_EQ (std::vector<float> (model.getParameterValues(), model.getParameterValues() + 13), before);
    EXPECT_TRUE (model.log.empty());
}

TEST_F (ModuleModelTest, ConstructionAppliesTheDefaults)
{
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (model.getParameter (i), RecordingModel::defaults[(size_t) i]) << i;

    // The default switches the effect on, yet the model stays bypassed until prepare() has run.
    EXPECT_EQ (model.getFadeState(), ModuleModel::Bypassed);
    // The midpoint passes through the curves: 0.25 * 2000 ms is 0.5 s, 0.1 * 20 Hz is 2 Hz and 0.1
    // * 25 ms is 2.5 ms. Levels are doubled, so 0.5 is unity gain.
    EXPECT_NEAR (model.getDelaySeconds(), 0.5f, 1e-6f);
    EXPECT_NEAR (model.getRateHz(), 2.0f, 1e-5f);
    EXPECT_NEAR (model.getDepthMs(), 2.5f, 1e-6f);
    EXPECT_EQ (model.getDryLevel(), 1.0f);
    EXPECT_EQ (model.getWetLevel(), 1.0f);
    EXPECT_EQ (model.dryTarget(), 1.0);
    EXPECT_NEAR (model.lineDepth, 2.5f, 1e-6f);
}

TEST_F (ModuleModelTest, FreeDelayTimesAreWholeMilliseconds)
{
    struct Case
    {
        float v;
        float ms;
    };
    // The 0.3 case pins the curve's shape as well as the rounding down: a plain square would give
    // 0.09 * 2000 = 180 ms, not 233.
    const Case cases[] = { { 1.0f, 2000.0f }, { 0.5f, 500.0f }, { 0.0f, 0.0f }, { 0.3f, 233.0f } };

    for (const auto& c : cases)
    {
        model.setParameter (ModuleModel::delayParam, c.v);
        model.applyParameter (ModuleModel::delayParam);
        EXPECT_EQ (model.lineDelay, c.ms) << c.v;
        EXPECT_EQ (model.lineDelay, std::floor (model.lineDelay));
    }
    // The new delay must be set before its ramp starts. The 32 characters are exactly these two
    // entries, from the first case.
    EXPECT_EQ (model.log.substr (0, 32), "setLineDelay;startLineDelayRamp;");
}

TEST_F (ModuleModelTest, SyncedDelayFollowsTheTempoAtTheNextBlock)
{
    prepareAt (44100.0f);
    model.setParameter (ModuleModel::delaySyncOnParam, 1.0f);
    model.setParameter (ModuleModel::delaySyncParam, 0.625f);
    model.applyParameter (ModuleModel::delaySyncParam);
    // No tempo has been set yet, so this also fixes the starting tempo at 120 bpm: two half beats
    // of 250 ms.
    EXPECT_FLOAT_EQ (model.lineDelay, 500.0f);

    model.setTempo (60.0f);
    EXPECT_FLOAT_EQ (model.lineDelay, 500.0f); // nothing until a block runs

    std::vector<float> block (64, 0.0f);
    model.processMono (block.data(), 64);
    EXPECT_FLOAT_EQ (model.lineDelay, 1000.0f);

    // An unchanged tempo recomputes nothing.
    model.log.clear();
    model.processMono (block.data(), 64);
    EXPECT_EQ (model.log.find ("setLineDelay"), std::string::npos);
}

TEST_F (ModuleModelTest, UnknownTempoRecomputesEveryBlock)
{
    prepareAt (44100.0f);
    model.setParameter (ModuleModel::rateSyncOnParam, 1.0f);
    // NaN compares unequal even to itself, so a check for a changed tempo finds a change at each
    // block. The first block runs before the log is cleared, so what is logged afterwards cannot
    // come from the initial switch to NaN.
    model.setTempo (std::nanf (""));

    std::vector<float> block (16, 0.0f);
    model.processMono (block.data(), 16);
    model.log.clear();
    model.processMono (block.data(), 16);
    EXPECT_NE (model.log.find ("setLineDelay"), std::string::npos);
}

TEST_F (ModuleModelTest, RatesAreSyncedOrFreeAndNeverBelowOneHundredthOfAHertz)
{
    model.setParameter (ModuleModel::rateParam, 0.0f);
    model.applyParameter (ModuleModel::rateParam);
    // The curve gives 0 Hz here, and the floor raises it to 0.01.
    EXPECT_EQ (model.oscillatorHz(), 0.01f);

    model.setParameter (ModuleModel::rateParam, 1.0f);
    model.applyParameter (ModuleModel::rateParam);
    EXPECT_NEAR (model.oscillatorHz(), 20.0f, 1e-4f);

    model.setParameter (ModuleModel::rateSyncOnParam, 1.0f);
    model.setParameter (ModuleModel::rateSyncParam, 0.0f);
    model.applyParameter (ModuleModel::rateSyncOnParam);
    EXPECT_FLOAT_EQ (model.oscillatorHz(), 0.0625f);

    // A half beat lasts 3 s at 10 bpm, so 64 of them take 192 s, about 0.005 Hz. Applying the
    // parameter picks up the new tempo without running a block.
    model.setTempo (10.0f); // 64 half beats at 10 bpm: below the floor
    model.applyParameter (ModuleModel::rateSyncParam);
    EXPECT_EQ (model.oscillatorHz(), 0.01f);
}

TEST_F (ModuleModelTest, LevelsAndDepthSetTargetsAndStartTheirRamps)
{
    model.setParameter (ModuleModel::wetLevelParam, 1.0f);
    model.setParameter (ModuleModel::dryLevelParam, 0.25f);
    model.setParameter (ModuleModel::depthParam, 1.0f);
    EXPECT_EQ (model.wetTarget(), 2.0);
    EXPECT_EQ (model.dryTarget(), 0.5);
    EXPECT_NEAR (model.lineDepth, 25.0f, 1e-5f);
    // Setting the depth hands the line its new value but starts no ramp; that happens in
    // applyParameter below.
    EXPECT_EQ (model.log, "setLineDepth;");
    EXPECT_NE (model.wetGain(), 2.0) << "a level moves only when its ramp starts";

    // The first ramp after a restart reaches its target at once.
    model.log.clear();
    for (int index : { ModuleModel::wetLevelParam, ModuleModel::dryLevelParam, ModuleModel::depthParam,
             ModuleModel::feedbackParam, ModuleModel::pingpongOnParam, ModuleModel::stereoModOnParam })
        model.applyParameter (index);
    // Feedback, ping-pong and stereo modulation have no line ramp to start, so applying them adds
    // nothing to the log.
    EXPECT_EQ (model.log, "startLineDepthRamp;");
    EXPECT_EQ (model.wetGain(), 2.0);
    EXPECT_EQ (model.dryGain(), 0.5);
}

TEST_F (ModuleModelTest, PrepareWithTheEffectOnRunsAtOnce)
{
    model.setSampleRate (48000.0f);
    model.prepare();
    // There is no fade-in after preparing: the wet factor is already 1 and the dry factor 0.
    EXPECT_EQ (model.getFadeState(), ModuleModel::Running);
    EXPECT_EQ (model.getWetFade(), 1.0f);
    EXPECT_EQ (model.getDryFade(), 0.0f);
    EXPECT_EQ (model.getFadeLength(), 2048);
}

TEST_F (ModuleModelTest, PrepareWithTheEffectOffIsBypassedAtOnce)
{
    // The switch must be off before prepare(), which takes the state straight from it; switching
    // afterwards would start a fade instead.
    model.setParameter (ModuleModel::bypassParam, 0.0f);
    prepareAt (96000.0f);
    EXPECT_EQ (model.getFadeState(), ModuleModel::Bypassed);
    EXPECT_EQ (model.getDryFade(), 1.0f);
    EXPECT_EQ (model.getFadeLength(), 4096);

    std::vector<float> left { 0.1f, -0.2f, 0.3f }, right { 0.4f, 0.5f, -0.6f };
    const auto leftIn = left, rightIn = right;
    model.processStereo (left.data(), right.data(), 3);
    EXPECT_EQ (left, leftIn);
    EXPECT_EQ (right, rightIn);
    // The chain is not run at all while bypassed, so the exact comparison above cannot be met by a
    // wet signal that happens to cancel.
    EXPECT_EQ (model.chainSamples, 0);
}

TEST_F (ModuleModelTest, SwitchingOffCrossFadesLinearlyToTheDrySignal)
{
    prepareAt (44100.0f);
    // With a wet signal of 0 and an input of 1, each output sample equals the dry factor itself,
    // so the ramp can be read straight from the output.
    model.wetValue = 0.0f;
    model.setParameter (ModuleModel::bypassParam, 0.0f);
    model.applyParameter (ModuleModel::bypassParam);
    EXPECT_EQ (model.getFadeState(), ModuleModel::FadingOut);

    const float step = 1.0f / 2048.0f;
    std::vector<float> out;
    // Six blocks of 512 make 3072 samples, enough to cover the 2048-sample fade and leave a
    // stretch of plain bypass to compare.
    for (int block = 0; block < 6; ++block)
    {
        std::vector<float> left (512, 1.0f), right (512, 1.0f);
        model.processStereo (left.data(), right.data(), 512);
        EXPECT_EQ (left, right); // both sides take the same factors
        out.insert (out.end(), left.begin(), left.end());
    }

    EXPECT_EQ (out[0], 0.0f);
    for (size_t i = 1; i < 2048; ++i)
        EXPECT_NEAR (out[i] - out[i - 1], step, 1e-6f) << i;

    // Done within a couple of samples of the fade length; bit-exact dry afterwards.
    EXPECT_EQ (model.getFadeState(), ModuleModel::Bypassed);
    for (size_t i = 2050; i < out.size(); ++i)
        ASSERT_EQ (out[i], 1.0f) << i;

    const int samplesRun = model.chainSamples;
    std::vector<float> left (512, 0.3f), right (512, -0.3f);
    model.processStereo (left.data(), right.data(), 512);
    EXPECT_EQ (model.chainSamples, samplesRun); // the delay memory stands still
    EXPECT_EQ (left, std::vector<float> (512, 0.3f));
}

TEST_F (ModuleModelTest, SwitchingOnFadesInAndAChangeMidFadeTurnsBack)
{
    model.setParameter (ModuleModel::bypassParam, 0.0f);
    prepareAt (44100.0f);
    model.wetValue = 0.5f;

    model.setParameter (ModuleModel::bypassParam, 1.0f);
    model.applyParameter (ModuleModel::bypassParam);
    EXPECT_EQ (model.getFadeState(), ModuleModel::FadingIn);

    // The input is silent, so the output is 0.5 times the wet factor and nothing from the dry
    // path.
    std::vector<float> mono (1024, 0.0f);
    model.processMono (mono.data(), 1024);
    const float wetHalfway = model.getWetFade();
    EXPECT_NEAR (wetHalfway, 0.5f, 1e-3f);
    // The factor is applied before it steps, so the last sample used the value one step of 1/2048
    // below the one read back after the block.
    EXPECT_NEAR (mono[1023], 0.5f * (wetHalfway - 1.0f / 2048.0f), 1e-4f);

    // Turning off again carries on from where the fade stands.
    model.setParameter (ModuleModel::bypassParam, 0.0f);
    model.applyParameter (ModuleModel::bypassParam);
    EXPECT_EQ (model.getFadeState(), ModuleModel::FadingOut);
    std::vector<float> one (1, 0.0f);
    model.processMono (one.data(), 1);
    // The first sample after turning back uses the factor exactly where it stood. A restarted fade
    // would begin at 1 and give 0.5 here instead of about 0.25.
    EXPECT_NEAR (one[0], 0.5f * wetHalfway, 1e-5f);

    // Setting the same value again starts nothing.
    model.applyParameter (ModuleModel::bypassParam);
    EXPECT_EQ (model.getFadeState(), ModuleModel::FadingOut);
}

TEST_F (ModuleModelTest, StereoModulationNoticeOnlyOnChanges)
{
    const int atStart = model.getStereoNoticeCount();
    EXPECT_EQ (atStart, 1); // the constructor's default (off) differs from the initial report

    // The notice comes from setParameter alone, with no applyParameter needed, and repeating a
    // value does not count again.
    model.setParameter (ModuleModel::stereoModOnParam, 1.0f);
    EXPECT_EQ (model.getStereoNoticeCount(), atStart + 1);
    model.setParameter (ModuleModel::stereoModOnParam, 1.0f);
    EXPECT_EQ (model.getStereoNoticeCount(), atStart + 1);
    model.setParameter (ModuleModel::stereoModOnParam, 0.0f);
    EXPECT_EQ (model.getStereoNoticeCount(), atStart + 2);
    EXPECT_FALSE (model.isStereoModOn());
}

// A block longer than prepared fades on without a break, in prepared-size
// pieces: the scratch buffers never grow, so nothing allocates.
TEST_F (ModuleModelTest, LongerBlocksFadeInPreparedPieces)
{
    prepareAt (44100.0f);
    model.setParameter (ModuleModel::bypassParam, 0.0f);
    model.applyParameter (ModuleModel::bypassParam);

    std::vector<float> left (2000, 1.0f), right (2000, 1.0f);
    model.processStereo (left.data(), right.data(), 2000);
    EXPECT_EQ (model.getMaxBlockSize(), 512);
    // These indices lie on both sides of the joins at 512 and 1024, plus the last sample. As the
    // wet value is 0, each output is the dry factor, i / 2048, and a fade that restarted with a
    // piece would drop back towards 0.
    for (int i : { 511, 512, 1023, 1024, 1999 })
        EXPECT_NEAR (left[(size_t) i], static_cast<float> (i) / 2048.0f, 1e-4f) << i;
}

// A model never given a block size has no dry copy to fade from: switched
// off, it passes the input at once instead of reading a missing buffer.
TEST_F (ModuleModelTest, AnUnpreparedModelSwitchesWithoutAFade)
{
    // setMaxBlockSize is left out on purpose; prepare() alone does not provide the dry copy.
    model.setSampleRate (44100.0f);
    model.prepare();
    model.setParameter (ModuleModel::bypassParam, 0.0f);
    model.applyParameter (ModuleModel::bypassParam);

    std::vector<float> left (64, 0.5f), right (64, 0.5f);
    model.processStereo (left.data(), right.data(), 64);
    EXPECT_EQ (model.getFadeState(), ModuleModel::Bypassed);
    // The wet value is 0, so an output of 0.5 from the first sample on can only be the input
    // passed through.
    EXPECT_EQ (left[0], 0.5f);
    EXPECT_EQ (right[63], 0.5f);
}

TEST_F (ModuleModelTest, BlockDispatchOnOneChannel)
{
    prepareAt (44100.0f);
    model.wetValue = 0.25f;

    std::vector<float> left (32, 1.0f), right (32, 9.0f);
    model.processBlock (left.data(), right.data(), 32);
    EXPECT_EQ (model.monoBlocks, 1);
    // The mono pass writes only the left buffer, so the 9.0 in the right one must be replaced by
    // the copy.
    EXPECT_EQ (right, left); // mono output copied to the right side

    model.setParameter (ModuleModel::stereoModOnParam, 1.0f);
    // Stereo modulation makes the sides differ, so even one channel now takes the stereo path, and
    // the negative right sample confirms it.
    model.processBlock (left.data(), right.data(), 32);
    EXPECT_EQ (model.stereoBlocks, 1);
    EXPECT_EQ (right[0], -0.25f);

    model.setNumChannels (2);
    model.processBlock (left.data(), right.data(), 32);
    EXPECT_EQ (model.stereoBlocks, 2);

    // Three channels match neither path, so the block is skipped and the total stays at one mono
    // and two stereo passes.
    model.setNumChannels (3);
    model.processBlock (left.data(), right.data(), 32);
    EXPECT_EQ (model.stereoBlocks + model.monoBlocks, 3);
}

} // namespace
} // namespace ze4417
