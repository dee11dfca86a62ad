#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

// Only the sounding model and the one fading in run, so the five models share
// two sets of delay-line storage. A set moves between models with the old
// audio still in it: it must never be heard, and the two models of a
// cross-fade must never write into the same set.

namespace ze4417
{
namespace
{

using namespace parameters;
using test::Harness;

struct Layout
{
    int inputs, outputs;
};

using Action = std::function<void (Harness&)>;

Action switchTo (float typeValue)
{
    return [typeValue] (Harness& h) {
        h.processor.setParameter (delayType, typeValue);
        h.processor.typeTimerFired();
    };
}

/** The session, by block: switches that complete, switches made while a fade
    runs (to a third type, and back to the one sounding), a restored state and
    a new sample rate, each with the sets passing between models. */
const std::map<int, Action>& session()
{
    static const std::map<int, Action> actions {
        { 20, switchTo (0.75f) }, // Lo-Fi
        { 40, [] (Harness& h) { h.processor.setParameter (stereoModOn, 1.0f); } },
        { 60, switchTo (0.5f) },  // Tape...
        { 61, switchTo (1.0f) },  // ...Reverse while Tape fades in...
        { 62, switchTo (0.75f) }, // ...and back to Lo-Fi, still sounding
        { 80, switchTo (0.25f) }, // Analog
        { 100,
            [] (Harness& h) {
                juce::MemoryBlock state;
                h.processor.getStateInformation (state);
                h.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            } },
        { 101, switchTo (0.0f) }, // Digital...
        { 102, switchTo (1.0f) }, // ...Reverse while Digital fades in
        { 120,
            [] (Harness& h) {
                h.sampleRate = 96000.0;
                h.prepare();
            } },
        { 125, switchTo (0.5f) }, // Tape
    };
    return actions;
}

constexpr int sessionBlocks = 150;
constexpr int blockSize = 512;

/** The models that run hold a set each, and never the same one. */
void expectEachRunningModelHasItsOwnSet (VantrelZE4417AudioProcessor& p, int block)
{
    const auto& lender = p.getLineLender();
    const int sounding = lender.getSetOf (p.getSoundingType());
    EXPECT_GE (sounding, 0) << "block " << block;
    if (p.isTypeSwitching())
    {
        const int incoming = lender.getSetOf (p.getTargetType());
        EXPECT_GE (incoming, 0) << "block " << block;
        EXPECT_NE (incoming, sounding) << "block " << block;
    }
}

std::vector<std::vector<float>> runSession (Layout layout, bool lending)
{
    Harness h (layout.inputs, layout.outputs, 48000.0, blockSize);
    h.processor.getLineLender().setEnabled (lending);
    h.processor.setParameter (feedback, 0.7f);
    h.processor.setParameter (delay, 0.1f); // about 60 ms: many echoes
    h.processor.setParameter (depth, 0.3f);
    h.prepare();

    const int channels = std::max (layout.inputs, layout.outputs);
    std::vector<std::vector<float>> output;
    for (int c = 0; c < channels; ++c)
        output.push_back (test::noise ((size_t) (sessionBlocks * blockSize), 11u + (unsigned) c));

    for (int block = 0; block < sessionBlocks; ++block)
    {
        if (const auto action = session().find (block); action != session().end())
            action->second (h);

        std::vector<std::vector<float>> chunk;
        for (const auto& channel : output)
            chunk.emplace_back (channel.begin() + block * blockSize, channel.begin() + (block + 1) * blockSize);
        h.run (chunk);
        for (size_t c = 0; c < output.size(); ++c)
            std::copy (chunk[c].begin(), chunk[c].end(), output[c].begin() + block * blockSize);

        if (lending)
            expectEachRunningModelHasItsOwnSet (h.processor, block);
    }
    return output;
}

class LineLending : public ::testing::TestWithParam<Layout>
{
};

TEST_P (LineLending, SoundsBitForBitAsLinesOfTheirOwn)
{
    const auto lent = runSession (GetParam(), true);
    const auto own = runSession (GetParam(), false);

    ASSERT_EQ (lent.size(), own.size());
    for (size_t c = 0; c < lent.size(); ++c)
    {
        const auto firstDifference = std::mismatch (lent[c].begin(), lent[c].end(), own[c].begin());
        EXPECT_TRUE (firstDifference.first == lent[c].end())
            << "channel " << c << " differs from sample " << (firstDifference.first - lent[c].begin());
    }
}

INSTANTIATE_TEST_SUITE_P (Layouts, LineLending, ::testing::Values (Layout { 2, 2 }, Layout { 1, 1 }, Layout { 1, 2 }),
    [] (const ::testing::TestParamInfo<Layout>& info) {
        return std::to_string (info.param.inputs) + "in" + std::to_string (info.param.outputs) + "out";
    });

TEST (LineLendingSets, TwoSetsAsLongAsTheLongestLineOrNoneWhenOff)
{
    for (const bool lending : { true, false })
    {
        Harness h;
        h.processor.getLineLender().setEnabled (lending);
        h.prepare();

        int longest = 0;
        for (int type = 0; type < numDelayTypes; ++type)
            longest = std::max (longest, h.processor.getModel (type).getLineLength());
        EXPECT_GT (longest, 0);
        EXPECT_EQ (h.processor.getLineLender().getSetLength(), lending ? longest : 0);
        h.runSilence (blockSize); // either way the sounding model has storage
    }
}

} // namespace
} // namespace ze4417
