// The built LV2 bundle in a host on lilv (LilvHost.h), as Linux DAWs,
// command-line hosts and pedalboards meet it.

#include "LilvHost.h"
#include "FloatWav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace ze4417::host
{
namespace
{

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
    EXPECT_EQ (counts.controlIn, 16 + 2);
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
        { "trails", "Trails", 0, 1, 0, "" },
        { "tap", "Tap", 0, 1, 0, "" },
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
    for (const char* id : { "onBypass", "pingpongOn", "delaySyncOn", "stereoModOn", "rateSyncOn", "trails", "tap" })
        EXPECT_TRUE (host.portHasProperty (id, LV2_CORE__toggled)) << id;

    // TAP is momentary: a pedalboard host draws a button that springs back.
    EXPECT_TRUE (host.portHasProperty ("tap", "http://lv2plug.in/ns/ext/port-props#trigger"));
    EXPECT_FALSE (host.portHasProperty ("trails", "http://lv2plug.in/ns/ext/port-props#trigger"));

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
