/*
 * Times eight filter stages with one template, stageStereo, which sets the rate, calls update()
 * and then feeds noise through processStereo sample by sample. The stage is built once per run and
 * carries its state across iterations, while the input block stays constant. The registrations at
 * the end sort the stages into groups by name.
 */
#include "dsp/stages/BossDD3DeEmphasis2.h"
#include "dsp/stages/BossDD3PreEmphasis2.h"
#include "dsp/stages/DBPreEmphasisFilter.h"
#include "dsp/stages/EHXMemoryManDeEmphasisStage.h"
#include "dsp/stages/EHXMemoryManPreEmphasisStage.h"
#include "dsp/stages/EHXMemoryManSecondReconstructionStage.h"
#include "dsp/stages/EchoplexPreEmphasisFilter.h"
#include "dsp/stages/EchoplexPreTapeFilter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace
{
constexpr int blockSize = 512;

struct StereoBlock
{
    std::array<double, blockSize> left {}, right {};

    StereoBlock()
    {
        // The fixed seed gives every stage the same noise, so differences in time do not come from
        // the input. Left and right draw in turn from one generator and therefore differ.
        std::mt19937 random (7);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);

        for (int i = 0; i < blockSize; ++i)
        {
            left[i] = noise (random);
            right[i] = noise (random);
        }
    }
};

/** Time per stereo sample pair of one stage at 48 kHz, fed noise so that its
    state stays in normal numbers. The counter "perSample" shows seconds per
    stereo sample. */
template <class Stage>
void stageStereo (benchmark::State& state)
{
    Stage stage;
    stage.setSampleRate (48000.0f);
    stage.update();
    const StereoBlock input;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // Copies, because processStereo changes its arguments in place; the next iteration
            // must find the input as it was.
            double left = input.left[i], right = input.right[i];
            stage.processStereo (left, right);
            // Done per sample, so that both results count as used and the stage's work cannot be
            // removed. This small cost is in every figure alike.
            benchmark::DoNotOptimize (left);
            benchmark::DoNotOptimize (right);
        }
    }

    // The cast keeps the product in 64 bits: 5 million iterations make 2.56 billion samples, more
    // than a 32-bit int holds.
    const auto samples = static_cast<int64_t> (state.iterations()) * blockSize;
    state.SetItemsProcessed (samples);
    state.counters["perSample"] = benchmark::Counter (static_cast<double> (samples),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

using namespace ze4417;

// One s-domain stage of each order.
BENCHMARK_TEMPLATE (stageStereo, DBPreEmphasisFilter)->Name ("Stage/SZ1s/DBPreEmphasisFilter");
// Name replaces the one derived from the template, so a benchmark filter can pick a group:
// Stage/Biquad matches the three biquad stages below.
BENCHMARK_TEMPLATE (stageStereo, EHXMemoryManPreEmphasisStage)->Name ("Stage/SZ2s/EHXMemoryManPreEmphasisStage");
BENCHMARK_TEMPLATE (stageStereo, EHXMemoryManDeEmphasisStage)->Name ("Stage/SZ3s/EHXMemoryManDeEmphasisStage");
BENCHMARK_TEMPLATE (stageStereo, EHXMemoryManSecondReconstructionStage)->Name ("Stage/SZ4s/EHXMemoryManSecondReconstructionStage");

// The stages built from one-poles and biquads.
BENCHMARK_TEMPLATE (stageStereo, EchoplexPreTapeFilter)->Name ("Stage/OnePoles/EchoplexPreTapeFilter");
BENCHMARK_TEMPLATE (stageStereo, EchoplexPreEmphasisFilter)->Name ("Stage/Biquad1/EchoplexPreEmphasisFilter");
BENCHMARK_TEMPLATE (stageStereo, BossDD3DeEmphasis2)->Name ("Stage/Biquad2/BossDD3DeEmphasis2");
BENCHMARK_TEMPLATE (stageStereo, BossDD3PreEmphasis2)->Name ("Stage/Biquad3/BossDD3PreEmphasis2");
