// The built CLAP in a host of our own (ClapHost.h): what Bitwig, REAPER,
// Qtractor and other CLAP hosts ask of it, through its entry points only.

#include "ClapHost.h"

#include "AudioThreadProbe.h"
#include "EchoAnalysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ze4417::clap_host
{
namespace
{

using host::blockSize;
using host::sampleRate;

/** The processor reports taps and switches types from JUCE's timer, which
    under Wine never reaches a console host's message queue: its timer
    thread is started by the first message and posts nothing after it. */
bool timerMessagesArrive()
{
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

const ClapLibrary& library()
{
    static const ClapLibrary opened (ZE4417_CLAP_PATH);
    return opened;
}

/** A stereo signal and the plug-in's answer to it, run block by block. */
struct Played
{
    std::vector<float> left, right;

    explicit Played (int length)
        : left ((size_t) length)
        , right ((size_t) length)
    {
    }
};

class ClapPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (library().isLoaded()) << library().getError();
        ASSERT_TRUE (plugin) << "the factory made no " << pluginId;
        ASSERT_TRUE (plugin.activate (sampleRate, blockSize));
    }

    clap_id id (const char* name) const
    {
        const auto found = plugin.idOf (name);
        EXPECT_NE (found, CLAP_INVALID_ID) << name;
        return found;
    }

    /** Runs `input` (the same on both channels) through `instance` in blocks
        of `block`, each event placed in the block that holds its sample. */
    static Played play (ClapInstance& instance, const std::vector<float>& input, std::vector<ParameterEvent> events = {},
        int block = blockSize)
    {
        Played out ((int) input.size());
        for (size_t start = 0; start < input.size(); start += (size_t) block)
        {
            const auto n = (std::uint32_t) std::min ((size_t) block, input.size() - start);
            std::vector<ParameterEvent> inBlock;
            for (const auto& e : events)
                if (e.time >= start && e.time < start + n)
                    inBlock.push_back ({ (std::uint32_t) (e.time - start), e.id, e.value });
            EXPECT_EQ (instance.process (&input[start], &input[start], &out.left[start], &out.right[start], n, inBlock),
                CLAP_PROCESS_CONTINUE);
        }
        return out;
    }

    static std::vector<float> click (int length, int at)
    {
        std::vector<float> signal ((size_t) length, 0.0f);
        signal[(size_t) at] = 1.0f;
        return signal;
    }

    static std::vector<float> noise (int length, unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
        std::vector<float> signal ((size_t) length);
        for (auto& x : signal)
            x = uniform (random);
        return signal;
    }

    ClapInstance plugin { library() };
};

//==============================================================================
TEST_F (ClapPluginTest, FactoryOffersOneDelayEffectUnderItsId)
{
    const auto* factory = library().getFactory();
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    const auto* descriptor = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_STREQ (descriptor->id, pluginId);
    EXPECT_STREQ (descriptor->name, "Vantrel ZE4417");
    EXPECT_STREQ (descriptor->vendor, "Orvane");
    EXPECT_STREQ (descriptor->version, ZE4417_VERSION);

    std::set<std::string> features;
    for (auto** f = descriptor->features; *f != nullptr; ++f)
        features.insert (*f);
    EXPECT_EQ (features, (std::set<std::string> { "audio-effect", "delay", "stereo", "mono" }));

    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);
    EXPECT_FALSE (ClapInstance (library(), "com.example.other"));
}

TEST_F (ClapPluginTest, OffersStereoPortsNoLatencyAndItsEditorOnlyInTheHostsWindow)
{
    const auto* ports = plugin.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE (ports, nullptr);
    for (bool input : { true, false })
    {
        ASSERT_EQ (ports->count (plugin.get(), input), 1u);
        clap_audio_port_info_t info {};
        ASSERT_TRUE (ports->get (plugin.get(), 0, input, &info));
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_TRUE ((info.flags & CLAP_AUDIO_PORT_IS_MAIN) != 0);
        EXPECT_FALSE (ports->get (plugin.get(), 1, input, &info));
    }

    const auto* latency = plugin.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
    ASSERT_NE (latency, nullptr);
    EXPECT_EQ (latency->get (plugin.get()), 0u);

#ifdef _WIN32
    const char *own = CLAP_WINDOW_API_WIN32, *other = CLAP_WINDOW_API_X11;
#else
    const char *own = CLAP_WINDOW_API_X11, *other = CLAP_WINDOW_API_WIN32;
#endif
    const auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    EXPECT_TRUE (gui->is_api_supported (plugin.get(), own, false));
    EXPECT_FALSE (gui->is_api_supported (plugin.get(), own, true));
    EXPECT_FALSE (gui->is_api_supported (plugin.get(), other, false));
    EXPECT_FALSE (gui->is_api_supported (plugin.get(), CLAP_WINDOW_API_WAYLAND, false));
    EXPECT_EQ (plugin.extension<void> ("clap.no-such-extension"), nullptr);
}

// Sessions keep automation by parameter id: these are the VST3's ids, and
// they never change. Values are in the unit the pedal shows.
TEST_F (ClapPluginTest, ParametersKeepTheVst3IdsAndShowThePedalsUnits)
{
    struct Expected
    {
        const char* name;
        clap_id id;
        double minimum, maximum;
        bool stepped;
    };
    const Expected table[] = {
        { "Effect on", 1024279463u, 0, 1, true },
        { "Type", 1678394205u, 0, 4, true },
        { "Ping-pong", 1627695081u, 0, 1, true },
        { "Delay sync", 147923261u, 0, 1, true },
        { "Time", 95467907u, 0, 2000, false },
        { "Time (note)", 1678364350u, 0, 16, true },
        { "Feedback", 1955982213u, 0, 10, false },
        { "Stereo modulation", 1979296617u, 0, 1, true },
        { "Modulation sync", 2080307930u, 0, 1, true },
        { "Rate", 3493088u, 0, 20, false },
        { "Rate (note)", 422275995u, 0, 18, true },
        { "Depth", 95472323u, 0, 10, false },
        { "Wet", 1926369214u, 0, 10, false },
        { "Dry", 1968502937u, 0, 10, false },
        { "Trails", 1281773357u, 0, 1, true },
        { "Tap", 114595u, 0, 1, true },
    };

    const auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    ASSERT_NE (params, nullptr);
    ASSERT_EQ (params->count (plugin.get()), std::size (table));
    for (std::uint32_t i = 0; i < std::size (table); ++i)
    {
        const auto& expected = table[i];
        SCOPED_TRACE (expected.name);
        clap_param_info_t info {};
        ASSERT_TRUE (params->get_info (plugin.get(), i, &info));
        EXPECT_STREQ (info.name, expected.name);
        EXPECT_EQ (info.id, expected.id);
        EXPECT_EQ (info.min_value, expected.minimum);
        EXPECT_NEAR (info.max_value, expected.maximum, 1.0e-3);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, expected.stepped);
        EXPECT_TRUE ((info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0);
        // A fresh instance stands at the defaults it declares.
        EXPECT_NEAR (plugin.value (info.id), info.default_value, 1.0e-3);
    }
    clap_param_info_t info {};
    EXPECT_FALSE (params->get_info (plugin.get(), (std::uint32_t) std::size (table), &info));
    double v = 0;
    EXPECT_FALSE (params->get_value (plugin.get(), 12345u, &v));
}

TEST_F (ClapPluginTest, ValueTextsRoundTripAndNonsenseIsRefused)
{
    const auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    for (std::uint32_t i = 0; i < params->count (plugin.get()); ++i)
    {
        clap_param_info_t info {};
        ASSERT_TRUE (params->get_info (plugin.get(), i, &info));
        SCOPED_TRACE (info.name);
        const bool stepped = (info.flags & CLAP_PARAM_IS_STEPPED) != 0;
        for (double value : { info.min_value, info.default_value, info.max_value,
                 stepped ? std::round ((info.min_value + info.max_value) / 2) : (info.min_value + info.max_value) / 3 })
        {
            const auto shown = plugin.text (info.id, value);
            double back = -1.0;
            ASSERT_TRUE (params->text_to_value (plugin.get(), info.id, shown.c_str(), &back)) << shown;
            EXPECT_EQ (plugin.text (info.id, back), shown);
        }
        double untouched = -1.0;
        EXPECT_FALSE (params->text_to_value (plugin.get(), info.id, "banana", &untouched));
        EXPECT_EQ (untouched, -1.0);
    }
    EXPECT_EQ (plugin.text (id ("Time"), 350.0), "350 ms");
    EXPECT_EQ (plugin.text (id ("Type"), 2.0), "Tape");
    EXPECT_EQ (plugin.text (id ("Ping-pong"), 1.0), "On");
    EXPECT_EQ (plugin.text (12345u, 1.0), "<refused>");
}

// Flush: a host sets values while the plug-in is not processing.
TEST_F (ClapPluginTest, FlushSetsValuesWhileNotProcessing)
{
    plugin.deactivate();
    clap_event_param_value_t event {};
    event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = id ("Time");
    event.value = 420.0;
    const clap_event_header_t* list[] { &event.header };
    const clap_input_events_t in {
        list,
        [] (const clap_input_events_t*) -> std::uint32_t { return 1; },
        [] (const clap_input_events_t* l, std::uint32_t i) { return i == 0 ? static_cast<const clap_event_header_t* const*> (l->ctx)[0] : nullptr; },
    };
    const clap_output_events_t out { nullptr, [] (const clap_output_events_t*, const clap_event_header_t*) { return true; } };
    plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->flush (plugin.get(), &in, &out);
    EXPECT_NEAR (plugin.value (id ("Time")), 420.0, 0.5);
}

//==============================================================================
TEST_F (ClapPluginTest, EchoesAClickAtTheTimeSetByAnEvent)
{
    // The click comes once the time has glided to its new setting.
    const int clickAt = host::msToSamples (1500), length = clickAt + host::msToSamples (600);
    const auto out = play (plugin, click (length, clickAt), { { 0, id ("Time"), 350.0 } });
    for (const auto* channel : { &out.left, &out.right })
    {
        const auto response = host::analyseClick (channel->data(), length, clickAt, 350.0);
        EXPECT_EQ (response.dry.index, clickAt);
        EXPECT_LT (response.quiet.magnitude, 1.0e-3f);
        EXPECT_GT (response.echo.magnitude, 0.01f);
        EXPECT_NEAR (response.echoDelayMs (clickAt), 350.0, 2.0);
    }
}

// The block is split at each event, so taps are timed to their sample, not
// to the block they fall in: taps 500 ms apart give 500 ms, and the host
// hears of the new time as a change it can record.
TEST_F (ClapPluginTest, TapsInsideBlocksAreTimedToTheSample)
{
    const bool hostHearsOfIt = timerMessagesArrive();
    const auto tap = id ("Tap");
    const int interval = host::msToSamples (500), first = 300;
    std::vector<ParameterEvent> events;
    for (int k = 0; k < 4; ++k)
    {
        const auto at = (std::uint32_t) (first + k * interval);
        events.push_back ({ at, tap, 1.0 });
        events.push_back ({ at + 1, tap, 0.0 }); // released a sample later, in the same block
    }
    play (plugin, std::vector<float> ((size_t) (first + 4 * interval), 0.0f), events);
    EXPECT_NEAR (plugin.value (id ("Time")), 500.0, 0.05);
    if (! hostHearsOfIt)
        GTEST_SKIP() << "the tap's time is right; that the host hears of it is not checked under Wine, "
                        "where JUCE's timer messages do not arrive";

    // The processor tells the host from its message thread: the change leaves
    // with the next blocks' output events.
    const auto time = id ("Time");
    const std::vector<float> silence ((size_t) blockSize, 0.0f);
    std::vector<float> out ((size_t) blockSize);
    bool sent = false;
    for (int i = 0; i < 200 && ! sent; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        plugin.idle();
        plugin.process (silence.data(), silence.data(), out.data(), out.data(), blockSize);
        for (const auto& value : plugin.valuesSent)
            sent = sent || (value.param_id == time && std::abs (value.value - 500.0) < 0.05);
    }
    EXPECT_TRUE (sent) << "the tapped time never reached the host";
    EXPECT_GT (plugin.gesturesBegun, 0);
    EXPECT_EQ (plugin.gesturesBegun, plugin.gesturesEnded);
}

// A type change through an event: the host reads the new type back at once,
// and the sound follows after the pedal's switch-over, as in every format.
TEST_F (ClapPluginTest, SwitchesTypeThroughAnEvent)
{
    if (! timerMessagesArrive())
        GTEST_SKIP() << "the switch-over is timed by JUCE's timer, whose messages do not arrive under Wine";
    ClapInstance unchanged (library());
    ASSERT_TRUE (unchanged.activate (sampleRate, blockSize));

    const auto type = id ("Type");
    const auto input = noise (blockSize * 400, 7u);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize), refLeft ((size_t) blockSize),
        refRight ((size_t) blockSize);
    int firstDifferentBlock = -1;
    bool finite = true;
    for (int b = 0; b < 400 && firstDifferentBlock < 0; ++b)
    {
        const float* in = &input[(size_t) (b * blockSize)];
        std::vector<ParameterEvent> events;
        if (b == 10)
            events.push_back ({ 300, type, 2.0 });
        plugin.process (in, in, left.data(), right.data(), blockSize, events);
        unchanged.process (in, in, refLeft.data(), refRight.data(), blockSize);
        for (float x : left)
            finite = finite && std::isfinite (x);
        if (left != refLeft || right != refRight)
            firstDifferentBlock = b;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        plugin.idle();
    }
    EXPECT_EQ (plugin.value (type), 2.0);
    EXPECT_EQ (plugin.text (type, plugin.value (type)), "Tape");
    EXPECT_GE (firstDifferentBlock, 10) << "the sound changed before the event";
    EXPECT_GT (firstDifferentBlock, 0) << "the sound never changed to Tape";
    EXPECT_TRUE (finite);
}

//==============================================================================
// A CLAP session holds the processor's own state: the same XML a VST3
// session holds, and a second instance loaded from it sounds the same.
TEST_F (ClapPluginTest, SavedStateLoadsIntoASecondInstanceThatSoundsTheSame)
{
    play (plugin, std::vector<float> ((size_t) blockSize, 0.0f),
        { { 0, id ("Time"), 275.0 }, { 0, id ("Feedback"), 7.5 }, { 0, id ("Ping-pong"), 1.0 }, { 0, id ("Wet"), 8.0 },
            { 0, id ("Stereo modulation"), 1.0 }, { 0, id ("Rate"), 3.5 }, { 0, id ("Trails"), 1.0 } });
    const auto state = plugin.saveState();
    ASSERT_FALSE (state.empty());
    EXPECT_NE (state.find ("<?xml"), std::string::npos);
    EXPECT_NE (state.find ("trails=\"1\""), std::string::npos);

    ClapInstance second (library());
    ASSERT_TRUE (second.activate (sampleRate, blockSize));
    ASSERT_TRUE (second.loadState (state, 7)); // a stream that hands out a few bytes a read
    EXPECT_GT (second.rescans, 0) << "the host was not told to read the values again";
    EXPECT_EQ (second.saveState(), state);
    // The state keeps five digits of each value, as the preset files do.
    for (const char* name : { "Time", "Feedback", "Ping-pong", "Wet", "Stereo modulation", "Rate", "Trails" })
        EXPECT_NEAR (second.value (second.idOf (name)), plugin.value (id (name)), 0.01) << name;

    // What a session restores sounds the same in every instance, once the
    // fresh instance has faded in. (No modulation depth: the modulation's
    // phase runs from each instance's start, as on a pedal.)
    ASSERT_TRUE (plugin.loadState (state));
    const std::vector<float> silence ((size_t) host::msToSamples (1000), 0.0f);
    play (plugin, silence);
    play (second, silence);
    const auto input = noise (host::msToSamples (1500), 3u);
    const auto a = play (plugin, input), b = play (second, input);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);

    EXPECT_FALSE (second.loadState (""));
}

//==============================================================================
// What a careless or hostile host may do, through the entry points: the
// plug-in stays up, its output stays finite, and it falls silent afterwards.
TEST_F (ClapPluginTest, SurvivesAStormOfHostCallsAndFallsSilentAfterwards)
{
    std::mt19937 random (4417u);
    const auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    std::vector<clap_id> ids;
    for (std::uint32_t i = 0; i < params->count (plugin.get()); ++i)
    {
        clap_param_info_t info {};
        params->get_info (plugin.get(), i, &info);
        ids.push_back (info.id);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double hostile[] = { nan, inf, -inf, -1.0e9, 1.0e9, -0.0, 0.5, 3.0, 1999.0 };

    std::vector<float> in (4096), left (4096), right (4096);
    for (int round = 0; round < 6; ++round)
    {
        const double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0, 22050.0, 48000.0 };
        const std::uint32_t largest[] = { 4096, 1, 64, 4096, 333, 512 };
        ASSERT_TRUE (plugin.activate (rates[round], largest[round]));
        // Cut short and not XML at all: refused or ignored, never a crash.
        plugin.loadState (std::string ("<?xml version=\"1.0\"?><VantrelZE4417"), 3);
        plugin.loadState ("\x01\x02garbage", 1);

        for (int b = 0; b < 200; ++b)
        {
            const auto n = (std::uint32_t) (random() % (largest[round] + 1)); // 0 frames too
            for (std::uint32_t i = 0; i < n; ++i)
            {
                const auto roll = random() % 1000;
                in[i] = roll == 0 ? std::numeric_limits<float>::quiet_NaN()
                    : roll == 1   ? std::numeric_limits<float>::infinity()
                    : roll == 2   ? 1.0e30f
                                  : std::uniform_real_distribution<float> (-1.0f, 1.0f) (random);
            }
            std::vector<ParameterEvent> events;
            for (int e = 0, count = (int) (random() % 4); e < count; ++e)
                events.push_back ({ (std::uint32_t) (random() % (n + 8)), // some past the block's end
                    random() % 8 == 0 ? 777u : ids[random() % ids.size()], hostile[random() % std::size (hostile)] });
            EXPECT_EQ (plugin.process (in.data(), in.data(), left.data(), right.data(), n, events), CLAP_PROCESS_CONTINUE);
            if (b % 50 == 0)
                plugin.get()->reset (plugin.get());
        }
        EXPECT_EQ (plugin.process (in.data(), in.data(), left.data(), right.data(), largest[round] + 1), CLAP_PROCESS_ERROR)
            << "a block longer than the host promised";
        plugin.deactivate();
        plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)
            ->flush (plugin.get(), nullptr, nullptr); // between activations, with no lists at all
    }

    // Switched on, a moderate feedback, then silence: the echoes die away.
    ASSERT_TRUE (plugin.activate (sampleRate, blockSize));
    const auto out = play (plugin, std::vector<float> ((size_t) host::msToSamples (8000), 0.0f),
        { { 0, id ("Effect on"), 1.0 }, { 0, id ("Feedback"), 5.0 }, { 0, id ("Trails"), 0.0 } });
    for (float x : out.left)
        ASSERT_TRUE (std::isfinite (x));
    float tail = 0.0f;
    for (size_t i = out.left.size() - (size_t) blockSize; i < out.left.size(); ++i)
        tail = std::max ({ tail, std::abs (out.left[i]), std::abs (out.right[i]) });
    EXPECT_LT (tail, 1.0e-4f);
}

// Hosts split their cycles at automation points, so the length of each
// block and the events in it change from one call to the next. The audio
// thread must never allocate or lock, whatever the lengths and events.
TEST_F (ClapPluginTest, ProcessesEveryBlockAndEventWithoutAllocatingOrLocking)
{
    if (! test::probe::isActive())
        GTEST_SKIP() << "no allocation probe in this build (a sanitizer's allocator, or Windows)";

    std::mt19937 random (17u);
    std::vector<clap_id> ids;
    for (const char* name : { "Time", "Feedback", "Type", "Ping-pong", "Tap", "Effect on", "Rate", "Depth", "Trails" })
        ids.push_back (id (name));
    std::vector<float> in ((size_t) blockSize), left ((size_t) blockSize), right ((size_t) blockSize);
    for (auto& x : in)
        x = std::uniform_real_distribution<float> (-0.5f, 0.5f) (random);

    auto runBlocks = [&] (int count, bool counted) {
        for (int b = 0; b < count; ++b)
        {
            const auto n = 1 + (std::uint32_t) (random() % blockSize);
            std::vector<ParameterEvent> events;
            for (int e = 0; e < 3; ++e)
                events.push_back ({ (std::uint32_t) (random() % n), ids[random() % ids.size()], (double) (random() % 3) });
            if (counted)
            {
                const test::probe::AudioCallbackScope scope;
                plugin.process (in.data(), in.data(), left.data(), right.data(), n, events);
            }
            else
                plugin.process (in.data(), in.data(), left.data(), right.data(), n, events);
        }
    };
    runBlocks (50, false);
    test::probe::resetCounts();
    runBlocks (2000, true);
    const auto counts = test::probe::counts();
    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.releases, 0);
    EXPECT_EQ (counts.locks, 0);
}

} // namespace
} // namespace ze4417::clap_host
