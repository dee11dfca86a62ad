// Hosts the built LV2 bundle through lilv, the LV2 host library Linux DAWs
// use, with no JUCE in the process: what the bundle's data promises is all
// this host knows. As a DAW it provides the usual features and connects
// every port; as a command-line host (lv2apply) it offers no feature and
// connects only the audio and control ports; it plays clicks through the
// plug-in block by block and sets its control ports by symbol.

#include "AudioThreadProbe.h"
#include "EchoAnalysis.h"
#include "FloatWav.h"

#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace ze4417::host
{
namespace
{

/** urid:map and urid:unmap over one table, as a host keeps it. */
class UridTable
{
public:
    LV2_URID map (const char* uri)
    {
        const auto [it, added] = ids.emplace (uri, static_cast<LV2_URID> (uris.size() + 1));
        if (added)
            uris.push_back (it->first);
        return it->second;
    }

    const char* unmap (LV2_URID id) const
    {
        return id >= 1 && id <= uris.size() ? uris[id - 1].c_str() : nullptr;
    }

    LV2_URID_Map mapFeatureData { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridTable*> (h)->map (uri); } };
    LV2_URID_Unmap unmapFeatureData { this, [] (LV2_URID_Unmap_Handle h, LV2_URID id) { return static_cast<UridTable*> (h)->unmap (id); } };

private:
    std::map<std::string, LV2_URID> ids;
    std::vector<std::string> uris;
};

template <typename T, void (*free) (T*)>
struct LilvDeleter
{
    void operator() (T* p) const { free (p); }
};

using World = std::unique_ptr<LilvWorld, LilvDeleter<LilvWorld, lilv_world_free>>;
using Node = std::unique_ptr<LilvNode, LilvDeleter<LilvNode, lilv_node_free>>;
using Instance = std::unique_ptr<LilvInstance, LilvDeleter<LilvInstance, lilv_instance_free>>;

/** An atom sequence port's buffer, 64-bit aligned as the atom headers want. */
class SequenceBuffer
{
public:
    static constexpr uint32_t capacity = 16384; // above the bundle's minimumSize of 9200

    LV2_Atom_Sequence* get() { return reinterpret_cast<LV2_Atom_Sequence*> (storage.data()); }

    /** An input with no events. */
    void clearAsInput (LV2_URID sequenceType)
    {
        get()->atom.size = sizeof (LV2_Atom_Sequence_Body);
        get()->atom.type = sequenceType;
        get()->body.unit = 0;
        get()->body.pad = 0;
    }

    /** An output: the plug-in may fill the whole capacity. */
    void clearAsOutput (LV2_URID chunkType)
    {
        get()->atom.size = capacity - sizeof (LV2_Atom);
        get()->atom.type = chunkType;
    }

private:
    std::vector<uint64_t> storage = std::vector<uint64_t> (capacity / sizeof (uint64_t), 0);
};

//==============================================================================
/** The plug-in loaded from its bundle, instantiated at 48 kHz and running. */
class LilvHost
{
public:
    struct PortCounts
    {
        int audioIn = 0, audioOut = 0, atomIn = 0, atomOut = 0, controlIn = 0;
    };

    /** How the host meets the plug-in. */
    enum class Profile
    {
        daw,             // the features DAWs offer, every port connected
        bare,            // as lv2apply: no feature, audio and control ports only
        wideBlockLengths // as Audacity: the block lengths as 8-byte values typed atom:Int
    };

    explicit LilvHost (Profile p = Profile::daw)
        : profile (p)
    {
        const std::string bundlePath = std::string (ZE4417_LV2_BUNDLE_PATH) + "/";
        Node bundleUri { lilv_new_file_uri (world.get(), nullptr, bundlePath.c_str()) };
        lilv_world_load_bundle (world.get(), bundleUri.get());

        Node uri { lilv_new_uri (world.get(), pluginUri) };
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uri.get());
    }

    ~LilvHost()
    {
        if (instance != nullptr && active)
            lilv_instance_deactivate (instance.get());
    }

    const LilvPlugin* getPlugin() const { return plugin; }

    /** The features this host offers. */
    bool supportsFeature (const char* uri) const
    {
        for (const auto* feature : features)
            if (feature != nullptr && std::strcmp (feature->URI, uri) == 0)
                return true;
        return false;
    }

    /** Instantiates, connects every port and activates; false if any step fails. */
    bool start (std::string& error)
    {
        if (! instantiate (error))
            return false;
        activate();
        return true;
    }

    /** Instantiates and connects every port, leaving the plug-in inactive. */
    bool instantiate (std::string& error)
    {
        const std::array<const LV2_Feature*, 1> noFeatures { nullptr };
        const auto* offered = profile == Profile::bare ? noFeatures.data() : profile == Profile::wideBlockLengths ? wideFeatures.data()
                                                                                                                  : features.data();
        instance.reset (lilv_plugin_instantiate (plugin, sampleRate, offered));
        if (instance == nullptr)
        {
            error = "the plug-in refused to instantiate";
            return false;
        }

        const uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
        controlValues.assign (numPorts, 0.0f);
        defaults.assign (numPorts, 0.0f);
        lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());

        for (uint32_t index = 0; index < numPorts; ++index)
            if (! connectPort (index, error))
                return false;
        return true;
    }

    void activate()
    {
        lilv_instance_activate (instance.get());
        active = true;
    }

    /** Sets a control input by its symbol; false when there is none. */
    bool setControl (const std::string& symbol, float value)
    {
        const auto it = controlBySymbol.find (symbol);
        if (it == controlBySymbol.end())
            return false;
        controlValues[it->second] = value;
        return true;
    }

    /** The control input ports' symbols, in index order. */
    std::vector<std::string> controlSymbols() const
    {
        std::vector<std::pair<uint32_t, std::string>> byIndex;
        for (const auto& [symbol, index] : controlBySymbol)
            byIndex.emplace_back (index, symbol);
        std::sort (byIndex.begin(), byIndex.end());
        std::vector<std::string> symbols;
        for (const auto& entry : byIndex)
            symbols.push_back (entry.second);
        return symbols;
    }

    /** A port by its symbol, or nullptr. */
    const LilvPort* portBySymbol (const std::string& symbol) const
    {
        Node node { lilv_new_string (world.get(), symbol.c_str()) };
        return lilv_plugin_get_port_by_symbol (plugin, node.get());
    }

    bool portHasProperty (const std::string& symbol, const char* propertyUri) const
    {
        Node property { lilv_new_uri (world.get(), propertyUri) };
        const auto* port = portBySymbol (symbol);
        return port != nullptr && lilv_port_has_property (plugin, port, property.get());
    }

    std::string portName (const std::string& symbol) const
    {
        const auto* port = portBySymbol (symbol);
        Node name { port != nullptr ? lilv_port_get_name (plugin, port) : nullptr };
        return name != nullptr ? lilv_node_as_string (name.get()) : "";
    }

    /** A port's unit (units:ms …), or "". */
    std::string portUnit (const std::string& symbol) const
    {
        const auto* port = portBySymbol (symbol);
        Node unit { lilv_new_uri (world.get(), "http://lv2plug.in/ns/extensions/units#unit") };
        auto* values = port != nullptr ? lilv_port_get_value (plugin, port, unit.get()) : nullptr;
        std::string text = values != nullptr && lilv_nodes_size (values) > 0 ? lilv_node_as_uri (lilv_nodes_get_first (values)) : "";
        lilv_nodes_free (values);
        return text;
    }

    struct Range
    {
        float minimum = 0, maximum = 0, defaultValue = 0;
    };

    Range portRange (const std::string& symbol) const
    {
        Range range;
        const auto* port = portBySymbol (symbol);
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        if (port != nullptr)
            lilv_port_get_range (plugin, port, &def, &min, &max);
        Node d { def }, lo { min }, hi { max };
        range.defaultValue = d != nullptr ? lilv_node_as_float (d.get()) : NAN;
        range.minimum = lo != nullptr ? lilv_node_as_float (lo.get()) : NAN;
        range.maximum = hi != nullptr ? lilv_node_as_float (hi.get()) : NAN;
        return range;
    }

    /** A port's scale point labels, in the order of their values. */
    std::vector<std::string> portScalePoints (const std::string& symbol) const
    {
        std::vector<std::pair<float, std::string>> points;
        const auto* port = portBySymbol (symbol);
        auto* list = port != nullptr ? lilv_port_get_scale_points (plugin, port) : nullptr;
        LILV_FOREACH (scale_points, i, list)
        {
            const auto* point = lilv_scale_points_get (list, i);
            points.emplace_back (lilv_node_as_float (lilv_scale_point_get_value (point)), lilv_node_as_string (lilv_scale_point_get_label (point)));
        }
        lilv_scale_points_free (list);
        std::sort (points.begin(), points.end());
        std::vector<std::string> labels;
        for (const auto& point : points)
            labels.push_back (point.second);
        return labels;
    }

    const PortCounts& getPortCounts() const { return counts; }

    /** The control input with the lv2:enabled designation: the host's bypass. */
    void setEnabled (bool enabled)
    {
        if (enabledPort >= 0)
            controlValues[(size_t) enabledPort] = enabled ? 1.0f : 0.0f;
    }

    /** The control input with the lv2:freeWheeling designation: set while a
        host exports, running the plug-in as fast as it can. */
    void setFreeWheeling (bool freeWheeling)
    {
        if (freeWheelingPort >= 0)
            controlValues[(size_t) freeWheelingPort] = freeWheeling ? 1.0f : 0.0f;
    }

    bool hasFreeWheelingPort() const { return freeWheelingPort >= 0; }

    /** True when the bundle's data states `subject predicate object`. */
    bool states (const std::string& subject, const char* predicate, const char* object) const
    {
        Node s { lilv_new_uri (world.get(), subject.c_str()) };
        Node p { lilv_new_uri (world.get(), predicate) };
        Node o { lilv_new_uri (world.get(), object) };
        return lilv_world_ask (world.get(), s.get(), p.get(), o.get());
    }

    /** The literal the bundle's data gives for `subject predicate`, or "". */
    std::string literal (const std::string& subject, const char* predicate) const
    {
        Node s { lilv_new_uri (world.get(), subject.c_str()) };
        Node p { lilv_new_uri (world.get(), predicate) };
        Node value { lilv_world_get (world.get(), s.get(), p.get(), nullptr) };
        return value != nullptr ? lilv_node_as_string (value.get()) : "";
    }

    /** The labels of a parameter's scale points, in the order of their values. */
    std::vector<std::string> scalePointLabels (const std::string& subject) const
    {
        Node s { lilv_new_uri (world.get(), subject.c_str()) };
        Node scalePoint { lilv_new_uri (world.get(), LV2_CORE__scalePoint) };
        Node label { lilv_new_uri (world.get(), "http://www.w3.org/2000/01/rdf-schema#label") };
        Node value { lilv_new_uri (world.get(), "http://www.w3.org/1999/02/22-rdf-syntax-ns#value") };

        std::vector<std::pair<float, std::string>> points;
        auto* nodes = lilv_world_find_nodes (world.get(), s.get(), scalePoint.get(), nullptr);
        LILV_FOREACH (nodes, i, nodes)
        {
            const auto* point = lilv_nodes_get (nodes, i);
            Node text { lilv_world_get (world.get(), point, label.get(), nullptr) };
            Node number { lilv_world_get (world.get(), point, value.get(), nullptr) };
            if (text != nullptr && number != nullptr)
                points.emplace_back (lilv_node_as_float (number.get()), lilv_node_as_string (text.get()));
        }
        lilv_nodes_free (nodes);

        std::sort (points.begin(), points.end());
        std::vector<std::string> labels;
        for (const auto& point : points)
            labels.push_back (point.second);
        return labels;
    }

    /** The plug-in's state as a host saves it with a session. */
    LilvState* saveState()
    {
        const auto noPortValue = [] (const char*, void*, uint32_t* size, uint32_t* type) -> const void* {
            *size = 0;
            *type = 0;
            return nullptr;
        };
        return lilv_state_new_from_instance (plugin, instance.get(), &urids.mapFeatureData, nullptr, nullptr, nullptr, nullptr,
            noPortValue, nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.data());
    }

    void restoreState (const LilvState* state)
    {
        lilv_state_restore (state, instance.get(), nullptr, nullptr, 0, features.data());
    }

    /** Restores a state as a host applies a preset: the control port values
        it carries go to the ports. */
    void restoreWithPorts (const LilvState* state)
    {
        const auto setPort = [] (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type) {
            auto& host = *static_cast<LilvHost*> (self);
            if (type == host.urids.map (LV2_ATOM__Float) && size == sizeof (float))
                host.setControl (symbol, *static_cast<const float*> (value));
        };
        lilv_state_restore (state, instance.get(), setPort, this, 0, features.data());
    }

    /** The bundle's presets, by label, loaded through lilv's preset API. */
    std::vector<std::pair<std::string, std::shared_ptr<LilvState>>> presets()
    {
        std::vector<std::pair<std::string, std::shared_ptr<LilvState>>> found;
        Node presetClass { lilv_new_uri (world.get(), LV2_PRESETS__Preset) };
        auto* related = lilv_plugin_get_related (plugin, presetClass.get());
        LILV_FOREACH (nodes, i, related)
        {
            const auto* preset = lilv_nodes_get (related, i);
            lilv_world_load_resource (world.get(), preset);
            std::shared_ptr<LilvState> state (lilv_state_new_from_world (world.get(), &urids.mapFeatureData, preset), lilv_state_free);
            if (state != nullptr)
                found.emplace_back (lilv_state_get_label (state.get()) != nullptr ? lilv_state_get_label (state.get()) : "", state);
        }
        lilv_nodes_free (related);
        return found;
    }

    /** The last block's output of one channel. */
    const std::vector<float>& getOutput (int channel) const { return audioOut[(size_t) channel]; }

    bool hasEnabledPort() const { return enabledPort >= 0; }
    bool hasLatencyPort() const { return latencyPort >= 0; }

    float getLatency() const { return latencyPort >= 0 ? controlValues[(size_t) latencyPort] : 0.0f; }

    /** Queues a patch:Set of one parameter, sent at the start of the next block. */
    void setParameter (const std::string& identifier, float value)
    {
        pendingChanges.emplace_back (std::string (pluginUri) + ":" + identifier, value);
    }

    /** Runs one block; the input channels hold `numSamples` samples each. */
    void run (int numSamples)
    {
        if (profile == Profile::bare)
        {
            lilv_instance_run (instance.get(), static_cast<uint32_t> (numSamples));
            return;
        }
        writeInputEvents();
        outputEvents.clearAsOutput (urids.map (LV2_ATOM__Chunk));
        lilv_instance_run (instance.get(), static_cast<uint32_t> (numSamples));
        outputWellFormed = outputWellFormed && checkOutputEvents();
    }

    /** Fills the inputs with noise, then runs one block of `numSamples` on
        a thread marked as the audio thread. */
    void runNoiseOnTheAudioThread (int numSamples, std::mt19937& random)
    {
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        for (auto& channel : audioIn)
            for (int i = 0; i < numSamples; ++i)
                channel[(size_t) i] = noise (random);
        runOnTheAudioThread (numSamples);
    }

    /** Runs one block of `numSamples` of the signal from `start` in both inputs. */
    void runSignal (const std::vector<float>& signal, int start, int numSamples)
    {
        for (auto& channel : audioIn)
            std::copy_n (signal.begin() + start, numSamples, channel.begin());
        runOnTheAudioThread (numSamples);
    }

    /** Runs one block of what the inputs hold on a thread marked as the audio thread. */
    void runOnTheAudioThread (int numSamples)
    {
        writeInputEvents();
        outputEvents.clearAsOutput (urids.map (LV2_ATOM__Chunk));
        {
            test::probe::AudioCallbackScope audioThread;
            lilv_instance_run (instance.get(), static_cast<uint32_t> (numSamples));
        }
        outputWellFormed = outputWellFormed && checkOutputEvents();
    }

    /** Plays silence with a unit click at `clickAt` in both inputs, block by
        block, and returns the two outputs one after the other. */
    std::vector<float> playClick (int clickAt, int numSamples)
    {
        std::vector<float> output (2 * (size_t) numSamples, 0.0f);

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = std::min (blockSize, numSamples - start);
            for (auto& channel : audioIn)
            {
                std::fill (channel.begin(), channel.end(), 0.0f);
                if (clickAt >= start && clickAt < start + n)
                    channel[(size_t) (clickAt - start)] = 1.0f;
            }

            run (n);

            for (size_t c = 0; c < 2; ++c)
                std::copy_n (audioOut[c].begin(), n, output.begin() + (std::ptrdiff_t) (c * (size_t) numSamples + (size_t) start));
        }

        return output;
    }

    /** Every output sequence the plug-in wrote so far stayed in its buffer. */
    bool outputsWereWellFormed() const { return outputWellFormed; }

private:
    bool isA (uint32_t index, const char* classUri) const
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        Node cls { lilv_new_uri (world.get(), classUri) };
        return lilv_port_is_a (plugin, port, cls.get());
    }

    bool hasDesignation (uint32_t index, const char* designationUri) const
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        Node designation { lilv_new_uri (world.get(), designationUri) };
        Node predicate { lilv_new_uri (world.get(), LV2_CORE__designation) };
        auto* values = lilv_port_get_value (plugin, port, predicate.get());
        bool found = false;
        LILV_FOREACH (nodes, i, values)
        found = found || lilv_node_equals (lilv_nodes_get (values, i), designation.get());
        lilv_nodes_free (values);
        return found;
    }

    bool connectPort (uint32_t index, std::string& error)
    {
        const bool input = isA (index, LV2_CORE__InputPort);
        const bool output = isA (index, LV2_CORE__OutputPort);
        void* data = nullptr;

        if (isA (index, LV2_CORE__AudioPort))
        {
            auto& channels = input ? audioIn : audioOut;
            if (channels.size() == 2)
            {
                error = "more than two audio ports one way";
                return false;
            }
            channels.emplace_back ((size_t) blockSize, 0.0f);
            data = channels.back().data();
            ++(input ? counts.audioIn : counts.audioOut);
        }
        else if (isA (index, LV2_ATOM__AtomPort))
        {
            if (profile == Profile::bare)
                return true; // as lv2apply, which knows only audio and control ports
            auto& buffer = input ? inputEvents : outputEvents;
            data = buffer.get();
            ++(input ? counts.atomIn : counts.atomOut);
        }
        else if (isA (index, LV2_CORE__ControlPort))
        {
            const float initial = defaults[index];
            controlValues[index] = std::isnan (initial) ? 0.0f : initial;
            data = &controlValues[index];
            if (input && hasDesignation (index, LV2_CORE__enabled))
                enabledPort = (int) index;
            if (input && hasDesignation (index, LV2_CORE__freeWheeling))
                freeWheelingPort = (int) index;
            if (output && hasDesignation (index, LV2_CORE__latency))
                latencyPort = (int) index;
            if (input)
            {
                ++counts.controlIn;
                const auto* port = lilv_plugin_get_port_by_index (plugin, index);
                controlBySymbol[lilv_node_as_string (lilv_port_get_symbol (plugin, port))] = index;
            }
        }
        else
        {
            error = "port " + std::to_string (index) + " is of a kind this host does not know";
            return false;
        }

        if (input == output)
        {
            error = "port " + std::to_string (index) + " is neither an input nor an output";
            return false;
        }

        lilv_instance_connect_port (instance.get(), index, data);
        return true;
    }

    void writeInputEvents()
    {
        inputEvents.clearAsInput (urids.map (LV2_ATOM__Sequence));
        if (pendingChanges.empty())
            return;

        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &urids.mapFeatureData);
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (inputEvents.get()), SequenceBuffer::capacity);

        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);

        for (const auto& [property, value] : pendingChanges)
        {
            lv2_atom_forge_frame_time (&forge, 0);
            LV2_Atom_Forge_Frame object;
            lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set));
            lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
            lv2_atom_forge_urid (&forge, urids.map (property.c_str()));
            lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
            lv2_atom_forge_float (&forge, value);
            lv2_atom_forge_pop (&forge, &object);
        }

        lv2_atom_forge_pop (&forge, &sequence);
        pendingChanges.clear();
    }

    bool checkOutputEvents()
    {
        auto* sequence = outputEvents.get();
        if (sequence->atom.type != urids.map (LV2_ATOM__Sequence))
            return false;
        if (sequence->atom.size + sizeof (LV2_Atom) > SequenceBuffer::capacity)
            return false;

        LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
        {
            if (event->time.frames < 0 || event->time.frames >= blockSize)
                return false;
        }
        return true;
    }

    UridTable urids;
    World world { lilv_world_new() };
    const LilvPlugin* plugin = nullptr;

    // The options the plug-in reads when it is made: fixed blocks of 512 at 48 kHz.
    const int32_t minBlock = 1, maxBlock = blockSize, nominalBlock = blockSize;
    const float rate = static_cast<float> (sampleRate);
    const std::array<LV2_Options_Option, 5> options { {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), urids.map (LV2_ATOM__Int), &minBlock },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), urids.map (LV2_ATOM__Int), &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), urids.map (LV2_ATOM__Int), &nominalBlock },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_PARAMETERS__sampleRate), sizeof (float), urids.map (LV2_ATOM__Float), &rate },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    } };

    const LV2_Feature mapFeature { LV2_URID__map, &urids.mapFeatureData };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &urids.unmapFeatureData };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (options.data()) };
    const LV2_Feature boundedBlockFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const std::array<const LV2_Feature*, 5> features { &mapFeature, &unmapFeature, &optionsFeature, &boundedBlockFeature, nullptr };

    // Audacity's options: the block lengths 8 bytes wide, typed atom:Int.
    const int64_t wideMinBlock = 1, wideMaxBlock = blockSize, wideNominalBlock = blockSize;
    const std::array<LV2_Options_Option, 5> wideOptions { {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (int64_t), urids.map (LV2_ATOM__Int), &wideMinBlock },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int64_t), urids.map (LV2_ATOM__Int), &wideMaxBlock },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__nominalBlockLength), sizeof (int64_t), urids.map (LV2_ATOM__Int), &wideNominalBlock },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_PARAMETERS__sampleRate), sizeof (float), urids.map (LV2_ATOM__Float), &rate },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    } };
    const LV2_Feature wideOptionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (wideOptions.data()) };
    const std::array<const LV2_Feature*, 5> wideFeatures { &mapFeature, &unmapFeature, &wideOptionsFeature, &boundedBlockFeature, nullptr };

    const Profile profile;
    std::map<std::string, uint32_t> controlBySymbol;

    Instance instance;
    bool active = false;
    PortCounts counts;
    std::vector<float> defaults;
    std::vector<std::vector<float>> audioIn, audioOut;
    SequenceBuffer inputEvents, outputEvents;
    std::vector<float> controlValues;
    int enabledPort = -1, latencyPort = -1, freeWheelingPort = -1;
    std::vector<std::pair<std::string, float>> pendingChanges;
    bool outputWellFormed = true;
};

//==============================================================================
class LilvHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (host.getPlugin(), nullptr) << pluginUri << " not found in " << ZE4417_LV2_BUNDLE_PATH;
        std::string error;
        ASSERT_TRUE (host.start (error)) << error;
    }

    static void expectEcho (const std::vector<float>& output, int numSamples, int clickAt, double delayMs)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            SCOPED_TRACE ("channel " + std::to_string (channel));
            const auto response = analyseClick (output.data() + (size_t) channel * (size_t) numSamples, numSamples, clickAt, delayMs);
            EXPECT_EQ (response.dry.index, clickAt);
            EXPECT_NEAR (response.dry.magnitude, 1.0f, 0.05f);
            EXPECT_LT (response.quiet.magnitude, 1.0e-3f);
            EXPECT_GT (response.echo.magnitude, 0.01f);
            EXPECT_GE (response.echoDelayMs (clickAt), delayMs - 1.0);
            EXPECT_LE (response.echoDelayMs (clickAt), delayMs + 2.0);
        }
    }

    LilvHost host;
};

TEST_F (LilvHostTest, DeclaresStereoEventAndHostPortsAndOnlyCommonFeatures)
{
    auto* required = lilv_plugin_get_required_features (host.getPlugin());
    LILV_FOREACH (nodes, i, required)
    {
        const char* uri = lilv_node_as_uri (lilv_nodes_get (required, i));
        EXPECT_TRUE (host.supportsFeature (uri)) << uri;
    }
    lilv_nodes_free (required);

    // Stereo in and out, one event port each way for time and older
    // sessions' parameter messages, a control port per parameter, the
    // host's bypass and freewheeling, and the latency report.
    const auto& counts = host.getPortCounts();
    EXPECT_EQ (counts.audioIn, 2);
    EXPECT_EQ (counts.audioOut, 2);
    EXPECT_EQ (counts.atomIn, 1);
    EXPECT_EQ (counts.atomOut, 1);
    EXPECT_EQ (counts.controlIn, 14 + 2);
    EXPECT_TRUE (host.hasEnabledPort());
    EXPECT_TRUE (host.hasLatencyPort());
}

TEST_F (LilvHostTest, EchoesAClickHalfASecondLaterWithTheDefaults)
{
    const int clickAt = 1000, numSamples = 64 * blockSize;
    const auto output = host.playClick (clickAt, numSamples);

    expectEcho (output, numSamples, clickAt, 500.0);
    EXPECT_EQ (host.getLatency(), 0.0f);
    EXPECT_TRUE (host.outputsWereWellFormed());
}

TEST_F (LilvHostTest, ParameterSentAsAPatchMessageReachesTheSound)
{
    // Sessions saved before the parameters were ports sent them as patch:Set
    // messages on the event input: the plug-in still takes them.
    host.setParameter ("delay", 0.3f); // 250 (9^0.3 - 1) = 233 ms

    // The delay time glides to a new setting over about half a second.
    host.playClick (-1, msToSamples (1000.0));

    const int clickAt = 1000, numSamples = 32 * blockSize;
    const auto output = host.playClick (clickAt, numSamples);

    expectEcho (output, numSamples, clickAt, 233.3);
    EXPECT_TRUE (host.outputsWereWellFormed());
}

TEST_F (LilvHostTest, HostBypassPassesTheInputThroughWithoutEchoes)
{
    host.setEnabled (false);
    host.playClick (-1, 8 * blockSize); // the bypass ramps in as the footswitch does
    const int clickAt = 1000, numSamples = 64 * blockSize;
    const auto output = host.playClick (clickAt, numSamples);

    for (int channel = 0; channel < 2; ++channel)
    {
        const float* samples = output.data() + (size_t) channel * (size_t) numSamples;
        EXPECT_FLOAT_EQ (samples[clickAt], 1.0f) << "channel " << channel;
        EXPECT_LT (findPeak (samples, numSamples, clickAt + 1, numSamples).magnitude, 1.0e-6f) << "channel " << channel;
    }
}

// A host's bypass (the lv2:enabled port) used to cut the echoes dead and,
// on re-enabling, bring back echoes from before the bypass. It behaves like
// the pedal's own footswitch: a ramp out, and a fresh start when it returns.
TEST_F (LilvHostTest, HostBypassRampsAndComesBackWithoutStaleEchoes)
{
    host.setParameter ("feedback", 0.6f);
    const int sineEnd = 48000, bypassAt = 113 * blockSize, returnAt = 166 * blockSize, length = 240 * blockSize;

    std::vector<float> input ((size_t) length, 0.0f);
    for (int i = 0; i < sineEnd; ++i)
        input[(size_t) i] = 0.3f * (float) std::sin (6.283185307179586 * 220.0 * i / sampleRate);

    std::vector<float> left;
    for (int start = 0; start < length; start += blockSize)
    {
        host.setEnabled (start < bypassAt || start >= returnAt);
        host.runSignal (input, start, blockSize);
        left.insert (left.end(), host.getOutput (0).begin(), host.getOutput (0).end());
    }

    const float ownStep = largestStep (left.data(), sineEnd / 2, bypassAt - 100);
    ASSERT_GT (findPeak (left.data(), length, bypassAt - 2000, bypassAt).magnitude, 0.05f) << "no echoes to bypass";
    EXPECT_LE (largestStep (left.data(), bypassAt - 100, bypassAt + 4096), 1.5f * ownStep);
    EXPECT_LT (findPeak (left.data(), length, bypassAt + 4096, returnAt).magnitude, 1.0e-6f);
    EXPECT_LT (findPeak (left.data(), length, returnAt, length).magnitude, 1.0e-4f) << "stale echoes after the bypass";
}

// JUCE's LV2 wrapper prepares the plug-in before the host restores its
// state, so a restored session glided from the default delay. It starts at
// the restored settings from the first block, as a fresh plug-in would.
TEST_F (LilvHostTest, ARestoredSessionSoundsAtItsSettingsFromTheFirstBlock)
{
    host.setParameter ("delay", 0.3f); // 250 (9^0.3 - 1) = 233 ms
    host.setParameter ("feedback", 0.3f);
    host.playClick (-1, 4 * blockSize);
    std::unique_ptr<LilvState, LilvDeleter<LilvState, lilv_state_free>> state (host.saveState());
    ASSERT_NE (state, nullptr);

    LilvHost restored;
    std::string error;
    ASSERT_TRUE (restored.start (error)) << error;
    restored.restoreState (state.get());

    const int clickAt = 100, numSamples = 32 * blockSize;
    const auto output = restored.playClick (clickAt, numSamples);
    expectEcho (output, numSamples, clickAt, 233.3);
}

// Hosts sort plug-ins by class, and users and distributions read the licence
// and the maintainer's address from the bundle; pedalboards read their own terms.
TEST_F (LilvHostTest, FiledAsADelayWithItsLicenceAndAMailAddress)
{
    EXPECT_TRUE (host.states (pluginUri, "http://www.w3.org/1999/02/22-rdf-syntax-ns#type", LV2_CORE__DelayPlugin));
    EXPECT_TRUE (host.states (pluginUri, "http://usefulinc.com/ns/doap#license", "http://spdx.org/licenses/GPL-3.0-or-later"));

    Node email { lilv_plugin_get_author_email (host.getPlugin()) };
    ASSERT_NE (email, nullptr);
    EXPECT_STREQ (lilv_node_as_uri (email.get()), "mailto:support@orvane.invalid");

    // Pedalboard hosts show a brand and a label of at most 11 and 16
    // characters, and offer a tap on the delay time.
    const auto brand = host.literal (pluginUri, "http://moddevices.com/ns/mod#brand");
    const auto label = host.literal (pluginUri, "http://moddevices.com/ns/mod#label");
    EXPECT_EQ (brand, "Orvane");
    EXPECT_EQ (label, "Vantrel ZE4417");
    EXPECT_LE (brand.size(), 11u);
    EXPECT_LE (label.size(), 16u);
    EXPECT_TRUE (host.portHasProperty ("delay", "http://moddevices.com/ns/mod#tapTempo"));
}

// Every parameter is a control port a host can set by symbol (the symbols
// are the parameters' identifiers, kept forever for saved sessions), named
// with the pedal's caption and ranged in the unit the pedal shows.
TEST_F (LilvHostTest, EveryParameterIsAControlPortInTheUnitsThePedalShows)
{
    struct Expected
    {
        const char* symbol;
        const char* name;
        float minimum, maximum, defaultValue;
        const char* unit;
    };
    const char* ms = "http://lv2plug.in/ns/extensions/units#ms";
    const char* hz = "http://lv2plug.in/ns/extensions/units#hz";
    const std::vector<Expected> expected {
        { "onBypass", "Effect on", 0, 1, 1, "" },
        { "delayType", "Type", 0, 4, 0, "" },
        { "pingpongOn", "Ping-pong", 0, 1, 0, "" },
        { "delaySyncOn", "Delay sync", 0, 1, 0, "" },
        { "delay", "Time", 0, 2000, 500, ms },
        { "delaySync", "Time (note)", 0, 16, 10, "" },
        { "feedback", "Feedback", 0, 10, 5, "" },
        { "stereoModOn", "Stereo modulation", 0, 1, 0, "" },
        { "rateSyncOn", "Modulation sync", 0, 1, 0, "" },
        { "rate", "Rate", 0, 20, 0.352f, hz },
        { "rateSync", "Rate (note)", 0, 18, 3, "" },
        { "depth", "Depth", 0, 10, 0, "" },
        { "wetLevel", "Wet", 0, 10, 5, "" },
        { "dryLevel", "Dry", 0, 10, 5, "" },
    };

    std::vector<std::string> symbols;
    for (const auto& port : expected)
    {
        SCOPED_TRACE (port.symbol);
        symbols.push_back (port.symbol);
        EXPECT_EQ (host.portName (port.symbol), port.name);
        const auto range = host.portRange (port.symbol);
        EXPECT_EQ (range.minimum, port.minimum);
        EXPECT_EQ (range.maximum, port.maximum);
        EXPECT_NEAR (range.defaultValue, port.defaultValue, 1.0e-3f);
        EXPECT_EQ (host.portUnit (port.symbol), port.unit);
    }

    // The parameter ports follow the host's own, in the parameters' order.
    auto listed = host.controlSymbols();
    ASSERT_GE (listed.size(), 2u);
    EXPECT_EQ (listed[0], "freeWheeling");
    EXPECT_EQ (listed[1], "enabled");
    listed.erase (listed.begin(), listed.begin() + 2);
    EXPECT_EQ (listed, symbols);

    // Declared as ports only: a host showing patch properties as well would
    // list every parameter twice.
    EXPECT_FALSE (host.states (pluginUri, LV2_PATCH__writable, (std::string (pluginUri) + ":delay").c_str()));
}

// Hosts draw switches as toggles and the type and note values as menus only
// when the bundle says what they are.
TEST_F (LilvHostTest, SwitchesAreTogglesAndTheStepsAreMenus)
{
    for (const char* id : { "onBypass", "pingpongOn", "delaySyncOn", "stereoModOn", "rateSyncOn" })
        EXPECT_TRUE (host.portHasProperty (id, LV2_CORE__toggled)) << id;

    for (const char* id : { "delayType", "delaySync", "rateSync" })
    {
        EXPECT_TRUE (host.portHasProperty (id, LV2_CORE__enumeration)) << id;
        EXPECT_TRUE (host.portHasProperty (id, LV2_CORE__integer)) << id;
    }

    const std::vector<std::string> types { "Digital", "Analog", "Tape", "Lo-Fi", "Reverse" };
    EXPECT_EQ (host.portScalePoints ("delayType"), types);

    const auto delayNotes = host.portScalePoints ("delaySync");
    ASSERT_EQ (delayNotes.size(), 17u);
    EXPECT_EQ (delayNotes.front(), "1/32T");
    EXPECT_EQ (delayNotes[8], "1/8D");
    EXPECT_EQ (delayNotes.back(), "2/1");
    const auto rateNotes = host.portScalePoints ("rateSync");
    ASSERT_EQ (rateNotes.size(), 19u);
    EXPECT_EQ (rateNotes.front(), "8/1");
    EXPECT_EQ (rateNotes.back(), "1/32T");

    EXPECT_FALSE (host.portHasProperty ("delay", LV2_CORE__enumeration));
    EXPECT_FALSE (host.portHasProperty ("feedback", LV2_CORE__toggled));
}

// A port a host sets applies at the start of the block it is set for, as
// automation does: two runs of the same noise, one with the wet level
// turned down at block 20, are identical until that block and differ in it.
TEST_F (LilvHostTest, APortChangedMidRenderAppliesAtThatBlock)
{
    LilvHost other;
    std::string error;
    ASSERT_TRUE (other.start (error)) << error;

    std::mt19937 noiseA (7), noiseB (7);
    const int changeAt = 20;
    for (int blockIndex = 0; blockIndex < changeAt + 2; ++blockIndex)
    {
        if (blockIndex == changeAt)
        {
            ASSERT_TRUE (other.setControl ("dryLevel", 0.0f));
        }

        host.runNoiseOnTheAudioThread (blockSize, noiseA);
        other.runNoiseOnTheAudioThread (blockSize, noiseB);

        const bool same = host.getOutput (0) == other.getOutput (0);
        if (blockIndex < changeAt)
            ASSERT_TRUE (same) << "block " << blockIndex << " differs before the change";
        else
            EXPECT_FALSE (same) << "block " << blockIndex << " does not hear the change";
    }
}

// The values a host's ports hold when it activates the plug-in are where it
// starts (a pedalboard or a session loading), not changes to glide to from
// the defaults: the first echo is already at 233 ms.
TEST (LilvHostPorts, StartsAtThePortValuesItIsActivatedWith)
{
    LilvHost host;
    std::string error;
    ASSERT_TRUE (host.instantiate (error)) << error;
    ASSERT_TRUE (host.setControl ("delay", 233.3f));
    host.activate();

    const int clickAt = 100, numSamples = 32 * blockSize;
    const auto output = host.playClick (clickAt, numSamples);
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto response = analyseClick (output.data() + (size_t) channel * (size_t) numSamples, numSamples, clickAt, 233.3);
        EXPECT_GT (response.echo.magnitude, 0.01f) << "channel " << channel;
        EXPECT_NEAR (response.echoDelayMs (clickAt), 233.3, 1.0) << "channel " << channel;
    }
}

// Command-line hosts (lv2apply) offer no feature at all and connect only
// the audio and control ports; Audacity gives the block lengths as 8-byte
// values typed atom:Int. The plug-in loads and plays in both.
TEST (LilvHostPorts, PlaysInHostsWithoutFeaturesOrWithWideBlockLengths)
{
    for (const auto profile : { LilvHost::Profile::bare, LilvHost::Profile::wideBlockLengths })
    {
        SCOPED_TRACE (profile == LilvHost::Profile::bare ? "no features" : "8-byte block lengths");
        LilvHost host (profile);
        std::string error;
        ASSERT_TRUE (host.start (error)) << error;
        ASSERT_TRUE (host.setControl ("feedback", 2.0f));

        const int clickAt = 1000, numSamples = 64 * blockSize;
        const auto output = host.playClick (clickAt, numSamples);
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto response = analyseClick (output.data() + (size_t) channel * (size_t) numSamples, numSamples, clickAt, 500.0);
            EXPECT_NEAR (response.dry.magnitude, 1.0f, 0.05f) << "channel " << channel;
            EXPECT_GT (response.echo.magnitude, 0.01f) << "channel " << channel;
            EXPECT_NEAR (response.echoDelayMs (clickAt), 500.0, 2.0) << "channel " << channel;
        }
    }
}

// Hosts list the factory presets by name, and applying one through lilv's
// preset API (its port values) sounds as the renderer plays that preset's
// file; the plug-in's programs are not listed as twelve presets named "Init".
TEST (LilvHostPresets, EveryFactoryPresetSoundsAsTheRendererPlaysIt)
{
    namespace fs = std::filesystem;
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator (ZE4417_FACTORY_PRESETS))
        if (entry.path().extension() == ".vzep")
            files[entry.path().stem().string()] = entry.path();

    LilvHost lister;
    const auto presets = lister.presets();
    std::vector<std::string> labels;
    for (const auto& preset : presets)
        labels.push_back (preset.first);
    std::sort (labels.begin(), labels.end());
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back (file.first);
    ASSERT_EQ (labels, names);

    const auto folder = fs::temp_directory_path() / ("ze4417-lv2-presets-" + std::to_string (::getpid()));
    fs::create_directories (folder);
    const int numSamples = 48000;
    std::vector<float> signal ((size_t) numSamples, 0.0f);
    for (int i = 0; i < numSamples / 4; ++i)
        signal[(size_t) i] = 0.5f * std::exp (-10.0f * (float) i / (float) numSamples) * std::sin (0.0577f * (float) i);
    std::vector<float> interleavedInput;
    for (float x : signal)
        interleavedInput.insert (interleavedInput.end(), { x, x });
    writeFloatWav (folder / "in.wav", interleavedInput);

    for (const auto& [label, state] : presets)
    {
        SCOPED_TRACE (label);
        LilvHost host;
        std::string error;
        ASSERT_TRUE (host.instantiate (error)) << error;
        host.restoreWithPorts (state.get());
        host.activate();

        std::vector<float> viaPreset;
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = std::min (blockSize, numSamples - start);
            host.runSignal (signal, start, n);
            for (int i = 0; i < n; ++i)
                viaPreset.insert (viaPreset.end(), { host.getOutput (0)[(size_t) i], host.getOutput (1)[(size_t) i] });
        }

        const auto rendered = folder / "render.wav";
        ASSERT_EQ (run ({ ZE4417_RENDER_PROGRAM, "--preset", files.at (label).string(), "--tail", "0", (folder / "in.wav").string(), rendered.string() }), 0);
        const auto viaRenderer = readFloatWav (rendered);
        ASSERT_EQ (viaRenderer.size(), viaPreset.size());
        // Most presets match bit for bit. A port holds the value in the
        // pedal's unit (ms, Hz, 0..10), and not every parameter value has a
        // float in that unit that gives it back exactly: a few presets come
        // back some ulps away, which moves the sound by less than -100 dBFS.
        float worst = 0.0f;
        for (size_t i = 0; i < viaPreset.size(); ++i)
            worst = std::max (worst, std::abs (viaPreset[i] - viaRenderer[i]));
        EXPECT_LT (worst, 1.0e-5f);
    }

    std::error_code ignored;
    fs::remove_all (folder, ignored);
}

// An LV2 export runs the plug-in freewheeling, far faster than real time: a
// type change must then switch 50 ms of audio after it, not 50 ms of the
// clock, so every export puts it at the same sample.
TEST_F (LilvHostTest, FreewheelingSwitchesTheTypeFiftyMillisecondsOfAudioLater)
{
    ASSERT_TRUE (host.hasFreeWheelingPort());

    const int changeAt = 12000, length = 36000; // 0.25 s and 0.75 s at 48 kHz
    std::mt19937 random (99u);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> noise ((size_t) length);
    for (auto& x : noise)
        x = uniform (random);

    auto exportWith = [&] (int block, bool slow, bool change) {
        LilvHost exporter;
        std::string error;
        EXPECT_TRUE (exporter.start (error)) << error;
        exporter.setFreeWheeling (true);
        std::vector<float> left;
        for (int start = 0; start < length; start += block)
        {
            if (change && start == changeAt)
                exporter.setParameter ("delayType", 0.5f);
            exporter.runSignal (noise, start, block);
            left.insert (left.end(), exporter.getOutput (0).begin(), exporter.getOutput (0).begin() + block);
            if (slow)
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        return left;
    };

    const auto reference = exportWith (480, false, true);
    EXPECT_EQ (exportWith (100, true, true), reference);

    const auto unchanged = exportWith (480, false, false);
    const auto first = std::mismatch (reference.begin(), reference.end(), unchanged.begin()).first - reference.begin();
    // The fade starts 2400 samples (50 ms) on; the types sound alike at first.
    EXPECT_GE (first, changeAt + 2400);
    EXPECT_LT (first, changeAt + 2400 + 2048);
}

// Hosts such as Ardour split their cycles at automation points, so the
// length of run() changes from one call to the next. The audio thread must
// never allocate or lock, whatever the lengths.
TEST_F (LilvHostTest, RunsBlocksOfEveryLengthWithoutAllocatingOrLocking)
{
    if (! test::probe::isActive())
        GTEST_SKIP() << "sanitizer build: the allocator is the sanitizer's, nothing is interposed";

    std::mt19937 random (4417u);
    for (int n : { blockSize, 1, blockSize })
        host.runNoiseOnTheAudioThread (n, random);

    test::probe::resetCounts();
    for (int i = 0; i < 2000; ++i)
        host.runNoiseOnTheAudioThread (1 + (int) (random() % (unsigned) blockSize), random);

    const auto counts = test::probe::counts();
    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.releases, 0);
    EXPECT_EQ (counts.locks, 0);
    EXPECT_TRUE (host.outputsWereWellFormed());
}

} // namespace
} // namespace ze4417::host
