/*
 * Times a one-pole and a high-shelf biquad on the shared stereo sines. Settings and update() come
 * before bench::runStereo, so the figures hold the cost per sample without that of computing the
 * settings.
 */
#include "BenchSignal.h"

#include "dsp/blocks/BiquadFilter.h"
#include "dsp/blocks/OnePole.h"

namespace ze4417
{
namespace
{

void BM_Filter_OnePoleStereo (benchmark::State& state)
{
    OnePole filter;
    filter.setSampleRate (bench::benchRate);
    filter.setCutoff (1000.0f);
    filter.update();
    bench::runStereo (state, filter);
}
BENCHMARK (BM_Filter_OnePoleStereo);

void BM_Filter_BiquadStereo (benchmark::State& state)
{
    BiquadFilter filter;
    filter.setSampleRate (bench::benchRate);
    filter.setup (BiquadFilter::highShelf, 2150.0f, 0.37f, 18.0f);
    filter.update();
    bench::runStereo (state, filter);
}
BENCHMARK (BM_Filter_BiquadStereo);

} // namespace
} // namespace ze4417
