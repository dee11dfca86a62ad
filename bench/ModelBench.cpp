/*
 * Times five complete delay models in stereo, in mono and on restart. Each run builds a model,
 * brings it to a known state through prepare and then loops over 512-sample float blocks. The
 * stereo and mono runs come with and without modulation and share reportFrames; the restart run
 * reports only its time per call.
 */
#include "BenchSignal.h"

#include "dsp/models/BackTalkReverseDelay.h"
#include "dsp/models/BossDD3.h"
#include "dsp/models/DeepBlueDelay.h"
#include "dsp/models/EHXMemoryMan.h"
#include "dsp/models/TapeDelay.h"

#include <vector>

namespace ze4417
{
namespace
{

/** Prepares a model at 48 kHz for 512-sample blocks, with the default
    parameters, or with modulation (2.5 ms deep, stereo) switched on. */
void prepare (ModuleModel& model, bool modulated)
{
    model.setSampleRate (bench::benchRate);
    model.setMaxBlockSize (bench::blockSize);
    model.restart();
    for (int i = 0; i < ModuleModel::numModelParameters; ++i)
        model.setParameter (i, model.getDefaultParameterValue (i));
    // Must follow the loop above, which would otherwise write the defaults over these two values,
    // and precede model.prepare(), so that it runs with the final parameters.
    if (modulated)
    {
        model.setParameter (ModuleModel::depthParam, 0.5f);
        model.setParameter (ModuleModel::stereoModOnParam, 1.0f);
    }
    model.prepare();
}

// Total frames over elapsed time, inverted: 1000 iterations are 512000 frames, and 5.12 ms for
// them gives 10 ns per frame.
void reportFrames (benchmark::State& state)
{
    state.SetItemsProcessed (state.iterations() * bench::blockSize);
    state.counters["ns_per_frame"] = benchmark::Counter (
        static_cast<double> (state.iterations() * bench::blockSize),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Model>
void BM_ModelStereo (benchmark::State& state)
{
    Model model;
    prepare (model, state.range (0) != 0);
    bench::StereoBlock source;
    std::vector<float> left (bench::blockSize), right (bench::blockSize);

    for (auto _ : state)
    {
        // The model gets the buffers by pointer and works in place, so they are refilled each
        // time; without this it would be fed its own output. The refill, with its conversion from
        // double to float, is part of the measured time.
        for (int n = 0; n < bench::blockSize; ++n)
        {
            left[(size_t) n] = static_cast<float> (source.left[(size_t) n]);
            right[(size_t) n] = static_cast<float> (source.right[(size_t) n]);
        }
        model.processStereo (left.data(), right.data(), bench::blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportFrames (state);
}

template <typename Model>
void BM_ModelMono (benchmark::State& state)
{
    Model model;
    prepare (model, state.range (0) != 0);
    bench::StereoBlock source;
    std::vector<float> samples (bench::blockSize);

    // Only the left sine is used, so a frame is a single sample here, where the stereo run counts
    // a pair.
    for (auto _ : state)
    {
        for (int n = 0; n < bench::blockSize; ++n)
            samples[(size_t) n] = static_cast<float> (source.left[(size_t) n]);
        model.processMono (samples.data(), bench::blockSize);
        benchmark::DoNotOptimize (samples.data());
    }
    reportFrames (state);
}

/** What a type switch does to the incoming model before its first block:
    restart and prepare, per call. */
template <typename Model>
void BM_ModelRestartPrepare (benchmark::State& state)
{
    // One model serves all iterations. Its parameters are set once, outside the timing, and are
    // not written again in the loop.
    Model model;
    prepare (model, false);

    for (auto _ : state)
    {
        model.restart();
        model.prepare();
        benchmark::ClobberMemory();
    }
}

// Argument 0: default parameters; 1: modulation on.
#define ZE4417_MODEL_BENCHMARKS(Model) \
    BENCHMARK_TEMPLATE (BM_ModelStereo, Model)->ArgName ("modulated")->Arg (0)->Arg (1); \
    BENCHMARK_TEMPLATE (BM_ModelMono, Model)->ArgName ("modulated")->Arg (0)->Arg (1); \
    BENCHMARK_TEMPLATE (BM_ModelRestartPrepare, Model)->Unit (benchmark::kMicrosecond);

// Each line registers five runs: stereo and mono with arguments 0 and 1, and one restart run.
ZE4417_MODEL_BENCHMARKS (BossDD3)
ZE4417_MODEL_BENCHMARKS (EHXMemoryMan)
ZE4417_MODEL_BENCHMARKS (TapeDelay)
ZE4417_MODEL_BENCHMARKS (DeepBlueDelay)
ZE4417_MODEL_BENCHMARKS (BackTalkReverseDelay)

} // namespace
} // namespace ze4417
