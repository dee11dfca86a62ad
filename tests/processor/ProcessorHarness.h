#pragma once

#include "processor/VantrelZE4417AudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace ze4417::test
{

/** A play head that reports a settable tempo, as a host's transport would. */
class TempoPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }

    double bpm = 120.0;
};

/** A processor with its channel layout, play head and preparation, and a
    way to run whole signals through it in host-sized blocks. */
struct Harness
{
    Harness (int inputs = 2, int outputs = 2, double rate = 48000.0, int block = 512)
        : sampleRate (rate)
        , blockSize (block)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inputs));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outputs));
        processor.setBusesLayout (layout);
        processor.setPlayHead (&playHead);
    }

    void prepare()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** Runs channels (one vector per buffer channel) through processBlock in blocks. */
    void run (std::vector<std::vector<float>>& channels, int block = -1)
    {
        if (block < 0)
            block = blockSize;
        const int total = static_cast<int> (channels[0].size());
        juce::MidiBuffer midi;

        for (int start = 0; start < total; start += block)
        {
            const int n = std::min (block, total - start);
            std::vector<float*> pointers;
            for (auto& c : channels)
                pointers.push_back (c.data() + start);
            juce::AudioBuffer<float> buffer (pointers.data(), static_cast<int> (pointers.size()), n);
            processor.processBlock (buffer, midi);
        }
    }

    /** Runs n samples of silence. */
    void runSilence (int samples)
    {
        const int channels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        std::vector<std::vector<float>> signal ((size_t) channels, std::vector<float> ((size_t) samples, 0.0f));
        run (signal);
    }

    double sampleRate;
    int blockSize;
    TempoPlayHead playHead;
    VantrelZE4417AudioProcessor processor;
};

inline std::vector<float> noise (size_t length, unsigned seed, float level = 0.3f)
{
    juce::Random random (static_cast<juce::int64> (seed));
    std::vector<float> x (length);
    for (auto& v : x)
        v = level * (2.0f * random.nextFloat() - 1.0f);
    return x;
}

} // namespace ze4417::test
