/*
 * Times five dynamics blocks, each on the shared stereo sines of bench::runStereo. Set-up happens
 * before that call, so only processStereo and the loop around it are measured. A block keeps its
 * state from one iteration to the next, as it is built once per run.
 */
#include "BenchSignal.h"

#include "dsp/blocks/BitReducer.h"
#include "dsp/blocks/Compressor.h"
#include "dsp/blocks/Expander.h"
#include "dsp/blocks/OpampLimiter.h"
#include "dsp/blocks/SmoothVolume.h"

namespace ze4417
{
namespace
{

// The block type needs setSampleRate, setCapacitor and update besides processStereo; the same
// capacitor value for both detectors keeps their timings comparable.
template <typename Block>
void runDetector (benchmark::State& state)
{
    Block block;
    block.setSampleRate (bench::benchRate);
    block.setCapacitor (6.8e-7f);
    block.update();
    bench::runStereo (state, block);
}

void BM_Dynamics_CompressorStereo (benchmark::State& state) { runDetector<Compressor> (state); }
BENCHMARK (BM_Dynamics_CompressorStereo);

void BM_Dynamics_ExpanderStereo (benchmark::State& state) { runDetector<Expander> (state); }
BENCHMARK (BM_Dynamics_ExpanderStereo);

void BM_Dynamics_OpampLimiterStereo (benchmark::State& state)
{
    OpampLimiter limiter;
    bench::runStereo (state, limiter);
}
BENCHMARK (BM_Dynamics_OpampLimiterStereo);

void BM_Dynamics_BitReducerStereo (benchmark::State& state)
{
    BitReducer reducer;
    reducer.setBitDepth (12);
    reducer.update();
    bench::runStereo (state, reducer);
}
BENCHMARK (BM_Dynamics_BitReducerStereo);

void BM_Dynamics_SmoothVolumeStereo (benchmark::State& state)
{
    SmoothVolume volume;
    volume.setSampleRate (bench::benchRate);
    volume.setTarget (0.8f);
    // Called once, ahead of the loop; the iterations do not start another ramp.
    volume.startRamp();
    bench::runStereo (state, volume);
}
BENCHMARK (BM_Dynamics_SmoothVolumeStereo);

} // namespace
} // namespace ze4417
