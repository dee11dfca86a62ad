/*
 * Times the stereo and mono ticks of the wavetable oscillator, 512 ticks per iteration. Both runs
 * share prepareOsc for the set-up before the loop and setCounters for the report after it. The
 * oscillator is not set up again between iterations, so it runs on from block to block.
 */
#include "dsp/blocks/WavetableDelayOsc.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{

using namespace ze4417;

constexpr int blockSize = 512;

void prepareOsc (WavetableDelayOsc& osc)
{
    osc.setSampleRate (48000.0f);
    osc.setFrequency (0.7f);
    osc.update();
    osc.snapFrequency();
}

void setCounters (benchmark::State& state)
{
    // One tick counts as one sample in both runs, so the stereo figure covers a pair of outputs.
    // With 512 per iteration, 1.024 us per iteration reads as 2 ns.
    state.SetItemsProcessed (state.iterations() * blockSize);
    // Seconds per sample (shown in ns).
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OscTickStereo (benchmark::State& state)
{
    WavetableDelayOsc osc;
    prepareOsc (osc);
    std::array<float, blockSize> left {}, right {};

    for (auto _ : state)
    {
        for (size_t i = 0; i < blockSize; ++i)
            osc.tickStereo (left[i], right[i]);

        // Marks the arrays as used; together with ClobberMemory this keeps the compiler from
        // dropping the ticks as work without a result.
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    setCounters (state);
}

void BM_OscTickMono (benchmark::State& state)
{
    WavetableDelayOsc osc;
    prepareOsc (osc);
    std::array<float, blockSize> out {};

    for (auto _ : state)
    {
        for (size_t i = 0; i < blockSize; ++i)
            osc.tickMono (out[i]);

        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }

    setCounters (state);
}

BENCHMARK (BM_OscTickStereo);
BENCHMARK (BM_OscTickMono);

} // namespace
