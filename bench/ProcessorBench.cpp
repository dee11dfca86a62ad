#include "processor/VantrelZE4417AudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace ze4417
{
namespace
{

constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

/** A prepared stereo processor of one delay type, and a block of music-like input. */
struct Fixture
{
    explicit Fixture (int type)
    {
        processor.setParameter (parameters::delayType, static_cast<float> (type) / 4.0f);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        for (int n = 0; n < blockSize; ++n)
        {
            source.setSample (0, n, 0.4f * std::sin (0.031f * static_cast<float> (n)));
            source.setSample (1, n, 0.4f * std::sin (0.029f * static_cast<float> (n) + 1.0f));
        }
    }

    void processOneBlock()
    {
        buffer.makeCopyOf (source, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    VantrelZE4417AudioProcessor processor;
    juce::AudioBuffer<float> source { 2, blockSize }, buffer { 2, blockSize };
    juce::MidiBuffer midi;
};

void report (benchmark::State& state)
{
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["ns_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations() * blockSize),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/** Steadily on, one model running. */
void BM_ProcessBlock_On (benchmark::State& state)
{
    Fixture f (static_cast<int> (state.range (0)));
    for (auto _ : state)
        f.processOneBlock();
    report (state);
}
BENCHMARK (BM_ProcessBlock_On)->ArgName ("type")->DenseRange (0, 4);

/** During a type cross-fade: the outgoing and the incoming model both run.
    The fade is restarted (outside the timing) whenever it completes. */
void BM_ProcessBlock_TypeCrossFade (benchmark::State& state)
{
    const int type = static_cast<int> (state.range (0));
    Fixture f (type);
    const int other = (type + 1) % 5;
    int next = other;

    for (auto _ : state)
    {
        if (! f.processor.isTypeSwitching())
        {
            state.PauseTiming();
            f.processor.setParameter (parameters::delayType, static_cast<float> (next) / 4.0f);
            f.processor.typeTimerFired();
            f.processOneBlock(); // starts the fade: restarts and prepares the incoming model
            next = next == other ? type : other;
            state.ResumeTiming();
        }
        f.processOneBlock();
    }
    report (state);
}
BENCHMARK (BM_ProcessBlock_TypeCrossFade)->ArgName ("type")->DenseRange (0, 4);

/** Steadily off: the input passes untouched. */
void BM_ProcessBlock_Off (benchmark::State& state)
{
    Fixture f (0);
    f.processor.setParameter (parameters::onBypass, 0.0f);
    for (int i = 0; i < 20; ++i)
        f.processOneBlock(); // through the off ramp
    for (auto _ : state)
        f.processOneBlock();
    report (state);
}
BENCHMARK (BM_ProcessBlock_Off);

} // namespace
} // namespace ze4417

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
