#pragma once

// A host on lilv, the LV2 host library Linux DAWs use, with no JUCE in the
// process: what the bundle's data promises is all it knows. As a DAW it
// provides the usual features and connects every port; as a command-line
// host (lv2apply) it offers no feature and connects only the audio and
// control ports. It plays clicks and signals through the plug-in block by
// block, sets its control ports by symbol and applies presets.

#include "AudioThreadProbe.h"
#include "EchoAnalysis.h"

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
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace ze4417::host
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

    /** For a plug-in UI: the instance it reaches through instance-access,
        and the host's URID map. */
    LV2_Handle getHandle() const { return lilv_instance_get_handle (instance.get()); }
    const LV2_URID_Map* getUridMap() const { return &urids.mapFeatureData; }

    /** A control input's index, or -1. */
    int controlIndex (const std::string& symbol) const
    {
        const auto it = controlBySymbol.find (symbol);
        return it != controlBySymbol.end() ? (int) it->second : -1;
    }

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

} // namespace ze4417::host
