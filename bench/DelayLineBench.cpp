/*
 * Times the stereo processing of four modulating delay lines on identical input, so that their
 * costs per sample can be compared. Each benchmark builds its own line, sets it up through
 * prepareLine outside the timing, then runs 512 samples per iteration through processBlock. The
 * line lives across iterations, while the audio is copied back from an untouched Block before each
 * pass.
 */
#include "dsp/blocks/ModulatingDelayLine.h"
#include "dsp/blocks/ModulatingReverseDelayLine.h"
#include "dsp/blocks/ModulatingSmearingDelayLine.h"
#include "dsp/blocks/ModulatingTapeDelayLine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <type_traits>

namespace
{

using namespace ze4417;

constexpr int blockSize = 512;
constexpr float sampleRate = 48000.0f;

// The models' settings: 4000 ms of buffer, here 500 ms of delay and 5 ms of
// depth moved by a slow lfo.
template <typename Line>
void prepareLine (Line& line)
{
    // At 48 kHz the 500 ms of delay are 24000 samples, nearly 47 blocks of 512. The setters come
    // first and update() after them, all before the timed loop.
    line.setSampleRate (sampleRate);
    line.setMaxDelay (4000.0f);
    line.setDelay (500.0f);
    line.setDepth (5.0f);
    line.update();
    line.jumpToTargets();
}

struct Block
{
    std::array<double, blockSize> left {}, right {};
    std::array<float, blockSize> lfoLeft {}, lfoRight {};

    Block()
    {
        for (int n = 0; n < blockSize; ++n)
        {
            const auto i = static_cast<size_t> (n);
            left[i] = std::sin (0.05 * n);
            right[i] = std::cos (0.031 * n);
            // The left lfo lies in 0 to 1 and the right one mirrors it. Over one block the left
            // climbs from 0.5 to about 0.74 (sin 0.511 is about 0.489) and the right falls to
            // about 0.26.
            lfoLeft[i] = 0.5f + 0.5f * static_cast<float> (std::sin (0.001 * n));
            lfoRight[i] = 1.0f - lfoLeft[i];
        }
    }
};

template <typename Line>
void processBlock (Line& line, Block& b, std::array<double, blockSize>& second)
{
    for (size_t i = 0; i < blockSize; ++i)
    {
        double secondRight = 0.0;

        // The tape line takes one more argument, here the left lfo again. The test must be if
        // constexpr: the branch not chosen is not instantiated, so neither call has to compile for
        // the other kind of line.
        if constexpr (std::is_same_v<Line, ModulatingTapeDelayLine>)
            line.processStereo (b.left[i], b.right[i], second[i], secondRight, b.lfoLeft[i], b.lfoRight[i], b.lfoLeft[i]);
        else
            line.processStereo (b.left[i], b.right[i], second[i], secondRight, b.lfoLeft[i], b.lfoRight[i]);
    }
}

template <typename Line>
void BM_DelayLineStereo (benchmark::State& state)
{
    Line line;
    prepareLine (line);
    const Block input;
    Block block;
    std::array<double, blockSize> second {};

    for (auto _ : state)
    {
        // Processing is in place: restore the input (a small copy next to the line's work).
        block.left = input.left;
        block.right = input.right;
        processBlock (line, block, second);
        benchmark::DoNotOptimize (block.left.data());
        benchmark::DoNotOptimize (second.data());
        benchmark::ClobberMemory();
    }

    // The counter takes 512 samples per iteration, divides by the time and inverts: 5.12 us per
    // iteration reads as 10 ns.
    state.SetItemsProcessed (state.iterations() * blockSize);
    // Seconds per stereo sample (shown in ns).
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (blockSize),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE (BM_DelayLineStereo, ModulatingDelayLine);
BENCHMARK_TEMPLATE (BM_DelayLineStereo, ModulatingTapeDelayLine);
BENCHMARK_TEMPLATE (BM_DelayLineStereo, ModulatingSmearingDelayLine);
BENCHMARK_TEMPLATE (BM_DelayLineStereo, ModulatingReverseDelayLine);

} // namespace
