// The VST3 driven as a DAW drives it: parameter changes arrive as queues of
// points, each at a sample offset inside the block. JUCE's hosting classes
// send only one value per block, so the blocks here go straight to the
// plug-in's IAudioProcessor, with queues built by the test.

#include "EchoAnalysis.h"
#include "Vst3Loading.h"

#include <gtest/gtest.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ze4417::host
{
namespace
{

using namespace Steinberg;

/** The points of one parameter in one block. The plug-in reads the queues
    only during process(), so they need no reference counting. */
class PointQueue final : public Vst::IParamValueQueue
{
public:
    explicit PointQueue (Vst::ParamID idToUse)
        : id (idToUse)
    {
    }

    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

    tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= getPointCount())
            return kResultFalse;
        std::tie (offset, value) = points[(size_t) index];
        return kResultTrue;
    }

    tresult PLUGIN_API addPoint (int32 offset, Vst::ParamValue value, int32& index) override
    {
        index = getPointCount();
        points.emplace_back (offset, value);
        return kResultTrue;
    }

private:
    Vst::ParamID id;
    std::vector<std::pair<int32, Vst::ParamValue>> points;
};

/** The parameter changes of one block. */
class BlockChanges final : public Vst::IParameterChanges
{
public:
    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? queues[(size_t) index].get() : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (index = 0; index < getParameterCount(); ++index)
            if (queues[(size_t) index]->getParameterId() == id)
                return queues[(size_t) index].get();
        queues.push_back (std::make_unique<PointQueue> (id));
        return queues.back().get();
    }

    void add (Vst::ParamID id, int offset, double value)
    {
        int32 index = 0, point = 0;
        addParameterData (id, index)->addPoint (offset, value, point);
    }

private:
    std::vector<std::unique_ptr<PointQueue>> queues;
};

/** A point of the host's automation, at a sample of the whole run. */
struct TimedChange
{
    int sample;
    Vst::ParamID id;
    double value;
};

/** The plug-in loaded and prepared by JUCE's host, played through its own
    IAudioProcessor. */
class DirectlyPlayedVst3
{
public:
    DirectlyPlayedVst3()
    {
        juce::String error;
        plugin = test::loadVst3 (ZE4417_VST3_BUNDLE_PATH, sampleRate, blockSize, error);
        if (plugin == nullptr)
        {
            ADD_FAILURE() << error;
            return;
        }
        plugin->setNonRealtime (false);
        plugin->prepareToPlay (sampleRate, blockSize);

        struct ComponentFinder final : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Vst::IComponent* component = nullptr;
        } finder;
        plugin->getExtensions (finder);
        if (finder.component != nullptr)
            finder.component->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor));
        if (processor == nullptr)
            ADD_FAILURE() << "the plug-in has no IAudioProcessor";
    }

    ~DirectlyPlayedVst3()
    {
        if (processor != nullptr)
            processor->release();
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    bool loaded() const { return processor != nullptr; }

    juce::AudioProcessorParameter& parameter (const juce::String& name) const
    {
        for (auto* candidate : plugin->getParameters())
            if (candidate->getName (64) == name)
                return *candidate;
        throw std::runtime_error ("no parameter named " + name.toStdString());
    }

    /** The plug-in's own id of a parameter, which its queues name. */
    Vst::ParamID idOf (const juce::String& name) const
    {
        auto& hosted = dynamic_cast<juce::HostedAudioProcessorParameter&> (parameter (name));
        return (Vst::ParamID) hosted.getParameterID().getLargeIntValue();
    }

    /** Plays `input` (mono, into both channels) in blocks of blockSize, each
        change a point of its block's queue at its offset; the left output. */
    std::vector<float> play (const std::vector<float>& input, const std::vector<TimedChange>& changes)
    {
        std::vector<float> output (input.size());
        std::vector<float> inLeft (blockSize), inRight (blockSize), outLeft (blockSize), outRight (blockSize);
        float* inputs[] { inLeft.data(), inRight.data() };
        float* outputs[] { outLeft.data(), outRight.data() };

        for (size_t start = 0; start < input.size(); start += blockSize)
        {
            const int n = (int) std::min<size_t> (blockSize, input.size() - start);
            std::copy_n (input.begin() + (std::ptrdiff_t) start, n, inLeft.begin());
            std::copy_n (input.begin() + (std::ptrdiff_t) start, n, inRight.begin());

            BlockChanges blockChanges, sent;
            for (const auto& change : changes)
                if (change.sample >= (int) start && change.sample < (int) start + n)
                    blockChanges.add (change.id, change.sample - (int) start, change.value);

            Vst::AudioBusBuffers inBus {}, outBus {};
            inBus.numChannels = outBus.numChannels = 2;
            inBus.channelBuffers32 = inputs;
            outBus.channelBuffers32 = outputs;

            Vst::ProcessContext context {};
            context.sampleRate = sampleRate;
            context.projectTimeSamples = (int64) start;

            Vst::ProcessData data {};
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = n;
            data.numInputs = data.numOutputs = 1;
            data.inputs = &inBus;
            data.outputs = &outBus;
            data.inputParameterChanges = &blockChanges;
            data.outputParameterChanges = &sent;
            data.processContext = &context;
            EXPECT_EQ (processor->process (data), kResultTrue);

            std::copy_n (outLeft.begin(), n, output.begin() + (std::ptrdiff_t) start);
        }
        return output;
    }

    /** Where the first echo of a click, sent once `changes` have settled,
        comes out, in samples after the click. */
    int echoAfter (const std::vector<TimedChange>& changes, int clickAt)
    {
        std::vector<float> input ((size_t) (clickAt + msToSamples (1200)), 0.0f);
        input[(size_t) clickAt] = 1.0f;
        const auto output = play (input, changes);
        const auto echo = findPeak (output.data(), (int) output.size(), clickAt + msToSamples (100), (int) output.size());
        EXPECT_GT (echo.magnitude, 0.01f) << "no echo";
        return echo.index - clickAt;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    Vst::IAudioProcessor* processor = nullptr;
};

// A MIDI foot switch mapped to TAP in a DAW: each press and its release come
// as points inside one block, 375 ms apart. Every press counts at its own
// sample, so the echo lands where a time of exactly 375 ms puts it. Timed at
// the blocks' starts the taps would give 376.9 ms; with the last point of
// each block alone, no tap at all.
TEST (Vst3TimedChanges, TapsInsideBlocksAreTimedToTheSample)
{
    DirectlyPlayedVst3 tapped, set;
    ASSERT_TRUE (tapped.loaded() && set.loaded());

    const auto tap = tapped.idOf ("tap");
    const int interval = msToSamples (375), first = 300;
    const int clickAt = first + 4 * interval + msToSamples (1000);

    std::vector<TimedChange> taps;
    for (int k = 0; k < 4; ++k)
    {
        taps.push_back ({ first + k * interval, tap, 1.0 });
        taps.push_back ({ first + k * interval + 1, tap, 0.0 });
    }
    const int tappedEcho = tapped.echoAfter (taps, clickAt);

    // The same time set on the knob, in an instance played the same way.
    const double knobAt375 = set.parameter ("delay").getValueForText ("375");
    const int setEcho = set.echoAfter ({ { 0, set.idOf ("delay"), knobAt375 } }, clickAt);

    EXPECT_NEAR (samplesToMs (setEcho), 375.0, 2.0) << "the knob's echo is not at its time";
    EXPECT_EQ (tappedEcho, setEcho) << "tapped " << samplesToMs (tappedEcho) << " ms, set " << samplesToMs (setEcho) << " ms";
}

} // namespace
} // namespace ze4417::host
