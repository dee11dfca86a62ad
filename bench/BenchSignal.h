#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace ze4417::bench
{

constexpr int blockSize = 512;
constexpr float benchRate = 48000.0f;

/** A stereo test block: two detuned sines at a musical level. */
struct StereoBlock
{
    std::vector<double> left, right;

    StereoBlock()
        : left ((size_t) blockSize)
        , right ((size_t) blockSize)
    {
        for (int n = 0; n < blockSize; ++n)
        {
            left[(size_t) n] = 0.5 * std::sin (0.031 * n);
            right[(size_t) n] = 0.5 * std::sin (0.029 * n + 1.0);
        }
    }
};

/** Runs a per-sample stereo block over 512 samples per iteration; reports
    items as stereo sample pairs, so ns per item is ns per stereo sample. */
template <typename Block>
void runStereo (benchmark::State& state, Block& block)
{
    StereoBlock input;
    for (auto _ : state)
    {
        for (int n = 0; n < blockSize; ++n)
        {
            double l = input.left[(size_t) n], r = input.right[(size_t) n];
            block.processStereo (l, r);
            benchmark::DoNotOptimize (l);
            benchmark::DoNotOptimize (r);
        }
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["ns_per_frame"] = benchmark::Counter (
        static_cast<double> (state.iterations() * blockSize),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace ze4417::bench
