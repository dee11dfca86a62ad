#include "processor/VantrelZE4417AudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <malloc.h>
#include <memory>
#include <vector>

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
        letEchoesReturn();
    }

    /** Runs until the echoes sound: a line that still reads silence costs
        less than one in steady use. The default delay is 500 ms. */
    void letEchoesReturn()
    {
        for (int done = 0; done < static_cast<int> (0.5 * sampleRate) + blockSize; done += blockSize)
            processOneBlock();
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
    The fade is restarted (outside the timing) whenever it completes, once
    the echoes of the model that came in sound. */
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
            f.letEchoesReturn();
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

/** The settings the event benchmarks run at: the highest rate with small
    blocks, where a block lasts 333 us, and the common 48 kHz with 512. */
struct EventSetting
{
    double rate;
    int block;
};

constexpr EventSetting eventSettings[] { { 192000.0, 64 }, { 48000.0, 512 } };

/** A prepared processor at one setting, its delay lines filled with echoes. */
struct EventFixture
{
    explicit EventFixture (EventSetting s)
        : setting (s)
        , source (2, s.block)
        , buffer (2, s.block)
    {
        processor.setParameter (parameters::feedback, 0.6f);
        processor.setRateAndBufferSizeDetails (s.rate, s.block);
        processor.prepareToPlay (s.rate, s.block);
        for (int n = 0; n < s.block; ++n)
        {
            source.setSample (0, n, 0.4f * std::sin (0.031f * static_cast<float> (n)));
            source.setSample (1, n, 0.4f * std::sin (0.029f * static_cast<float> (n) + 1.0f));
        }
        run (echoReturn());
    }

    /** Samples until the echoes of a fresh line sound again: the default
        delay of 500 ms, and a block. */
    int echoReturn() const noexcept { return static_cast<int> (0.5 * setting.rate) + setting.block; }

    void processOneBlock()
    {
        buffer.makeCopyOf (source, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    void run (int samples)
    {
        for (int done = 0; done < samples; done += setting.block)
            processOneBlock();
    }

    /** The time one block takes, in seconds (wall clock: pin to one core). */
    double timeOneBlock()
    {
        buffer.makeCopyOf (source, true);
        const auto start = std::chrono::steady_clock::now();
        processor.processBlock (buffer, midi);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        return std::chrono::duration<double> (end - start).count();
    }

    EventSetting setting;
    VantrelZE4417AudioProcessor processor;
    juce::AudioBuffer<float> source, buffer;
    juce::MidiBuffer midi;
};

enum EventKind
{
    steadyBlock,
    pingpongToggle,
    delaySyncToggle,
    switchingOn,
    programChange,
    stateRestore,
    typeSwitchStart,
    numEventKinds
};

/** Brings the processor to just before the event and makes it; the block
    timed next is the one that acts on it. */
void makeEvent (EventFixture& f, int kind, int round)
{
    auto& p = f.processor;
    const float flip = round % 2 == 0 ? 1.0f : 0.0f;

    switch (kind)
    {
        case pingpongToggle: p.setParameter (parameters::pingpongOn, flip); break;
        case delaySyncToggle: p.setParameter (parameters::delaySyncOn, flip); break;
        case switchingOn:
            p.setParameter (parameters::onBypass, 0.0f);
            f.run (p.getRampLength() + f.setting.block);
            p.setParameter (parameters::onBypass, 1.0f);
            break;
        case programChange:
        {
            // A program whose switches differ from the sounding one's: both
            // time bases and the loop's routing change at once.
            const int next = (p.getCurrentProgram() + 1) % VantrelZE4417AudioProcessor::numPrograms;
            auto& slot = p.getPresetSlot (next);
            slot.setActiveValue (parameters::pingpongOn, 1.0f - p.getCurrentValue (parameters::pingpongOn));
            slot.setActiveValue (parameters::delaySyncOn, 1.0f - p.getCurrentValue (parameters::delaySyncOn));
            slot.setActiveValue (parameters::feedback, 0.6f);
            p.setCurrentProgram (next);
            break;
        }
        case stateRestore:
        {
            juce::MemoryBlock state;
            p.getStateInformation (state);
            p.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            break;
        }
        case typeSwitchStart:
            // Between the two models with the longest lines.
            p.setParameter (parameters::delayType, round % 2 == 0 ? 0.25f : 0.0f);
            p.typeTimerFired();
            break;
        default: break;
    }
}

/** The middle value (the upper of the two middle ones), 0 for none. */
double median (std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + (std::ptrdiff_t) (values.size() / 2);
    std::nth_element (values.begin(), middle, values.end());
    return *middle;
}

/** The time of the block that acts on an event (or of a steady block),
    per block, and as counters: `following_us`, the mean of the block after
    it, `before_us`, the mean of the steady block just before it, and
    `ratio`, the median over the events of each event block's time over the
    steady block's just before it (the machine's speed drifts less within
    one round than between benchmarks). The real-time budget is 333 us at
    192 kHz with 64-sample blocks and 10.7 ms at 48 kHz with 512. */
void BM_EventBlock (benchmark::State& state)
{
    const int kind = static_cast<int> (state.range (0));
    EventFixture f (eventSettings[state.range (1)]);
    int round = 0;
    double following = 0.0, before = 0.0;
    std::vector<double> ratios;
    ratios.reserve (static_cast<size_t> (state.max_iterations));

    for (auto _ : state)
    {
        const double steady = f.timeOneBlock();
        before += steady;
        makeEvent (f, kind, round++);
        const double event = f.timeOneBlock();
        state.SetIterationTime (event);
        ratios.push_back (event / steady);
        // The block after, for comparison: after the start of a type
        // switch, a steady cross-fade block.
        following += f.timeOneBlock();

        // Let a type fade finish, so that every round starts one afresh.
        if (kind == typeSwitchStart)
            while (f.processor.isTypeSwitching())
                f.processOneBlock();

        // Most events start the echoes afresh, and a line that reads silence
        // costs less: let them come back, so that the next round's steady
        // block is a full one.
        f.run (f.echoReturn());
    }

    const auto iterations = static_cast<double> (state.iterations());
    state.counters["following_us"] = 1.0e6 * following / iterations;
    state.counters["before_us"] = 1.0e6 * before / iterations;
    state.counters["ratio"] = median (ratios);
}
BENCHMARK (BM_EventBlock)
    ->ArgNames ({ "event", "setting" })
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, numEventKinds - 1, 1), { 0, 1 } })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond)
    ->Iterations (40);

/** Makes `type` the sounding delay type, its echoes sounding. */
void settleOnType (EventFixture& f, int type)
{
    f.processor.setParameter (parameters::delayType, static_cast<float> (type) / 4.0f);
    f.processor.typeTimerFired();
    while (f.processor.isTypeSwitching())
        f.processOneBlock();
    f.run (f.echoReturn());
}

/** The start of a switch from one delay type to another, at 48 kHz with
    512-sample blocks, for every pair: the block runs the outgoing model
    and the incoming one, which starts from silence. Per block, with
    `ratio`, the median of each start over the steady block just before it,
    `costlier_ratio`, over the steady block of whichever of the two types
    costs more (the incoming one timed once its echoes sound), and
    `sum_ratio`, over the two steady blocks together, what a block of the
    fade may cost. */
void BM_TypeSwitchStart (benchmark::State& state)
{
    const int from = static_cast<int> (state.range (0));
    const int to = static_cast<int> (state.range (1));
    EventFixture f (eventSettings[1]);
    std::vector<double> ratios, costlierRatios, sumRatios;
    ratios.reserve (static_cast<size_t> (state.max_iterations));
    costlierRatios.reserve (static_cast<size_t> (state.max_iterations));
    sumRatios.reserve (static_cast<size_t> (state.max_iterations));

    for (auto _ : state)
    {
        settleOnType (f, from);
        const double steady = f.timeOneBlock();
        f.processor.setParameter (parameters::delayType, static_cast<float> (to) / 4.0f);
        f.processor.typeTimerFired();
        const double start = f.timeOneBlock();
        state.SetIterationTime (start);
        ratios.push_back (start / steady);

        settleOnType (f, to);
        const double incoming = f.timeOneBlock();
        costlierRatios.push_back (start / std::max (steady, incoming));
        sumRatios.push_back (start / (steady + incoming));
    }

    state.counters["ratio"] = median (ratios);
    state.counters["costlier_ratio"] = median (costlierRatios);
    state.counters["sum_ratio"] = median (sumRatios);
}
BENCHMARK (BM_TypeSwitchStart)
    ->ArgNames ({ "from", "to" })
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, 4, 1), benchmark::CreateDenseRange (0, 4, 1) })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond)
    ->Iterations (40);

/** Bytes the heap has handed out: small blocks and those mapped on their own. */
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/** The heap one prepared instance holds (glibc's count of bytes in use,
    before and after), at the rate in the argument: its five models' delay
    lines and every scratch buffer. Reported as the counter `bytes`. */
void BM_MemoryPerInstance (benchmark::State& state)
{
    const auto rate = static_cast<double> (state.range (0));
    double bytes = 0.0;

    for (auto _ : state)
    {
        const auto before = heapInUse();
        auto processor = std::make_unique<VantrelZE4417AudioProcessor>();
        processor->setRateAndBufferSizeDetails (rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
        bytes = static_cast<double> (heapInUse() - before);
        benchmark::DoNotOptimize (processor.get());
    }
    state.counters["bytes"] = bytes;
}
BENCHMARK (BM_MemoryPerInstance)->ArgName ("rate")->Arg (48000)->Arg (192000)->Iterations (1);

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
