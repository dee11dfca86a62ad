#include <gtest/gtest.h>

#include "FlushDenormals.h"
#include "ModelTestSupport.h"

#include <cstring>
#include <optional>

// Every model but Reverse skips the chain after its delay line while the
// line reads silence and that chain has come to rest. The skipping must not
// change a bit: each case runs a model with it and the same model with it
// turned off over a signal and events that take the tail into rest and out
// of it, and compares every output sample's bits.

namespace ze4417
{
namespace
{

template <class Model>
std::unique_ptr<ModuleModel> makeWithWatches (int watches)
{
    auto model = std::make_unique<Model>();
    model->setTailWatchesPerBlock (watches);
    return model;
}

struct RestingKind
{
    std::string type;
    std::unique_ptr<ModuleModel> (*make) (int watches);
};

const RestingKind restingKinds[] {
    { "Digital", makeWithWatches<BossDD3> },
    { "Analog", makeWithWatches<EHXMemoryMan> },
    { "Tape", makeWithWatches<TapeDelay> },
    { "LoFi", makeWithWatches<DeepBlueDelay> },
};

constexpr float rate = 48000.0f;
constexpr size_t length = 16000;

/** Silence, silence of negative zeros (which a line returns as such, so it
    is not silent), then two tones, each followed by silence while its
    echoes ring. */
std::vector<float> restingInput()
{
    std::vector<float> x (length, 0.0f);
    for (size_t n = 3000; n < 3400; ++n)
        x[n] = -0.0f;
    for (size_t burst : { 3400, 9500 })
        for (size_t n = burst; n < burst + 2000; ++n)
        {
            const double t = static_cast<double> (n - burst) / rate;
            x[n] = static_cast<float> (0.5 * std::sin (6.283185307179586 * 440.0 * t) * std::exp (-t * 10.0));
        }
    return x;
}

/** Blocks of uneven length, so that rest is found and forgotten at every
    kind of block boundary. */
constexpr int blockPattern[] { 512, 1, 37, 128, 300, 64, 2 };

struct Scenario
{
    bool stereo;
    bool dry;
    bool flushDenormals; // as the processor runs the models
};

/** The output of one model over the input, with a restart on the way (as
    a type switch or a clear makes) and then a longer delay. */
std::vector<float> render (const RestingKind& kind, int watches, const Scenario& s)
{
    auto model = kind.make (watches);
    test::Settings settings = test::wetOnly (40.0f, 0.6f);
    if (s.dry)
    {
        settings[ModuleModel::dryLevelParam] = 0.25f;
        settings[ModuleModel::pingpongOnParam] = 1.0f;
        settings[ModuleModel::stereoModOnParam] = 1.0f;
        settings[ModuleModel::depthParam] = 0.5f;
    }
    test::prepareModel (*model, rate, settings);

    std::vector<float> left = restingInput(), right = restingInput();
    for (size_t n = 0; n < length; ++n)
        right[n] *= 0.5f;

    std::optional<test::FlushDenormals> flushing (std::in_place, s.flushDenormals);

    size_t start = 0;
    for (int block = 0; start < length; ++block)
    {
        if (start >= 9000 && start < 9000 + 512)
            test::prepareModel (*model, rate, settings);
        if (start >= 12000 && start < 12000 + 512)
        {
            // Longer than the line has been written since the restart:
            // it reads silence again while the tail still rings.
            model->setParameter (ModuleModel::delayParam, test::delayValueFor (1500.0f));
            model->applyParameter (ModuleModel::delayParam);
        }

        const int n = static_cast<int> (std::min<size_t> ((size_t) blockPattern[block % std::size (blockPattern)], length - start));
        if (s.stereo)
            model->processStereo (left.data() + start, right.data() + start, n);
        else
            model->processMono (left.data() + start, n);
        start += (size_t) n;
    }

    flushing.reset();

    if (s.stereo)
        left.insert (left.end(), right.begin(), right.end());
    return left;
}

TEST (RestingTail, SkippingTheTailGivesTheSameBitsAsRunningIt)
{
    for (const auto& kind : restingKinds)
        for (const Scenario s : { Scenario { true, false, false }, Scenario { true, true, false }, Scenario { false, false, false },
                 Scenario { false, true, false }, Scenario { true, false, true }, Scenario { false, true, true } })
        {
            SCOPED_TRACE (kind.type + (s.stereo ? " stereo" : " mono") + (s.dry ? ", dry and ping-pong" : ", wet only")
                + (s.flushDenormals ? ", denormals flushed" : ""));

            const auto skipping = render (kind, RestingTail::defaultWatchesPerBlock, s);
            const auto running = render (kind, 0, s);
            ASSERT_EQ (skipping.size(), running.size());

            size_t differing = 0, first = skipping.size();
            for (size_t i = 0; i < skipping.size(); ++i)
                if (std::memcmp (&skipping[i], &running[i], sizeof (float)) != 0)
                {
                    ++differing;
                    first = std::min (first, i);
                }
            EXPECT_EQ (differing, 0u) << "first at sample " << first;
        }
}

} // namespace
} // namespace ze4417
