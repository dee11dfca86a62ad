// Loads the built VST3 and LV2 bundles through JUCE's own hosting classes, as
// a JUCE-based DAW would, and checks what a host sees: the parameters, the
// sound of a click, and a saved session coming back in a new instance.

#include "EchoAnalysis.h"
#include "Vst3Loading.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#ifdef _WIN32
    #include <windows.h>
#endif

#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace juce
{
// The message loop's own step, which JUCE's dispatch loops are built on
// (the public loops exist only where modal loops are allowed).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ze4417::host
{
namespace
{

struct HostedFormat
{
    const char* name;
    const char* bundlePath;
    /** VST3 asks the plug-in for the text of a value; LV2 has no such call,
        so JUCE's LV2 host prints the number itself. */
    bool pluginProvidesTexts;
    /** LV2's control ports are in the unit the pedal shows (ms, Hz, 0..10,
        steps), and a host's 0..1 runs linearly over that range: the delay's
        and rate's curves are then the plug-in's business, not the host's. */
    bool valuesOverPlainRange;
};

std::ostream& operator<< (std::ostream& stream, const HostedFormat& format)
{
    return stream << format.name;
}

const std::vector<HostedFormat> hostedFormats
{
    { "VST3", ZE4417_VST3_BUNDLE_PATH, true, false },
#if JUCE_PLUGINHOST_LV2
        { "LV2", ZE4417_LV2_BUNDLE_PATH, false, true },
#endif
};

/** The Windows tests run under Wine, which says so through ntdll. */
bool runningUnderWine()
{
#ifdef _WIN32
    if (auto* ntdll = GetModuleHandleW (L"ntdll.dll"))
        return GetProcAddress (ntdll, "wine_get_version") != nullptr;
#endif
    return false;
}

struct ExpectedParameter
{
    const char* name;
    float defaultValue;
    const char* defaultText;
    float defaultOverPlainRange; // 500 of 0..2000 ms, 0.35 of 0..20 Hz
};

// The host-visible identity of the parameters: sessions and automation
// refer to them by these names and numbers, so they never change, and new
// ones only ever come after them.
const std::array<ExpectedParameter, 16> expectedParameters { {
    { "onBypass", 1.0f, "On", 1.0f },
    { "delayType", 0.0f, "Digital", 0.0f },
    { "pingpongOn", 0.0f, "Off", 0.0f },
    { "delaySyncOn", 0.0f, "Off", 0.0f },
    { "delay", 0.5f, "500", 0.25f },
    { "delaySync", 0.625f, "1/4", 0.625f },
    { "feedback", 0.5f, "5.00", 0.5f },
    { "stereoModOn", 0.0f, "Off", 0.0f },
    { "rateSyncOn", 0.0f, "Off", 0.0f },
    { "rate", 0.2f, "0.35", 0.0176029f },
    { "rateSync", 1.0f / 6.0f, "1/1", 1.0f / 6.0f },
    { "depth", 0.0f, "0.00", 0.0f },
    { "wetLevel", 0.5f, "5.00", 0.5f },
    { "dryLevel", 0.5f, "5.00", 0.5f },
    { "trails", 0.0f, "Off", 0.0f },
    { "tap", 0.0f, "Off", 0.0f },
} };

/** Parameters the plug-in wrappers add for the host on their own; "enabled"
    is the LV2 host's bypass port, shown now that the parameters are ports. */
const juce::StringArray wrapperParameterNames { "Bypass", "Program", "enabled" };

/** The identifier a host keeps a parameter by: VST3 names it so, LV2 by its
    port's symbol (the port's name is the caption the pedal prints). */
juce::String identifierOf (juce::AudioProcessorParameter& parameter)
{
    // JUCE's LV2 host gives a port's parameter the ID "sym:" + its symbol.
    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        if (hosted->getParameterID().startsWith ("sym:"))
            return hosted->getParameterID().fromFirstOccurrenceOf ("sym:", false, false);
    return parameter.getName (1024);
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (identifierOf (*parameter) == name)
            return parameter;
    return nullptr;
}

/** The output sample is the input sample as it came, bit for bit. */
bool passedUntouched (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int channel, int sample)
{
    if (channel >= input.getNumChannels())
        return false;
    const float in = input.getSample (channel, sample), out = output.getSample (channel, sample);
    return std::memcmp (&in, &out, sizeof (float)) == 0;
}

//==============================================================================
class HostedPluginTest : public ::testing::TestWithParam<HostedFormat>
{
protected:
    void SetUp() override
    {
        const auto& hosted = GetParam();
        const juce::File bundle (test::bundlePathForThisSystem (hosted.bundlePath));
        ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName() << " has not been built";

        if (juce::String (hosted.name) == "VST3")
        {
            format = std::make_unique<juce::VST3PluginFormat>();
            format->findAllTypesForFile (descriptions, test::vst3ScanPath (bundle));
        }
#if JUCE_PLUGINHOST_LV2
        else
        {
            format = std::make_unique<juce::LV2PluginFormat>();
            // LV2 plug-ins are found by URI once the folder holding the bundle is searched.
            const auto uris = format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
            ASSERT_TRUE (uris.contains (pluginUri)) << uris.joinIntoString (", ");
            format->findAllTypesForFile (descriptions, pluginUri);
        }
#endif

        ASSERT_EQ (descriptions.size(), 1);
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        if (instance != nullptr)
            instance->setNonRealtime (false);
        return instance;
    }

    /** Plays `numSamples` of silence with a unit click at `clickAt` in every
        input channel, in blocks as a host does, and returns the stereo output. */
    static juce::AudioBuffer<float> playClick (juce::AudioPluginInstance& plugin, int clickAt, int numSamples)
    {
        const int numChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (numChannels, blockSize);
        juce::AudioBuffer<float> output (2, numSamples);
        juce::MidiBuffer midi;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = juce::jmin (blockSize, numSamples - start);
            block.setSize (numChannels, n, false, false, true);
            block.clear();

            if (clickAt >= start && clickAt < start + n)
                for (int channel = 0; channel < plugin.getTotalNumInputChannels(); ++channel)
                    block.setSample (channel, clickAt - start, 1.0f);

            plugin.processBlock (block, midi);

            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, start, block, channel, 0, n);
        }

        return output;
    }

    /** Plays a few blocks of silence, which carries a host's parameter
        changes to the plug-in's audio side and its answers back. */
    static void playSilence (juce::AudioPluginInstance& plugin, int numBlocks)
    {
        const int numChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (numChannels, blockSize);
        juce::MidiBuffer midi;

        for (int i = 0; i < numBlocks; ++i)
        {
            block.clear();
            plugin.processBlock (block, midi);
        }
    }

    static void expectEchoAfter (const juce::AudioBuffer<float>& output, int clickAt, double delayMs)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            SCOPED_TRACE ("channel " + std::to_string (channel));
            const auto response = analyseClick (output.getReadPointer (channel), output.getNumSamples(), clickAt, delayMs);

            // The dry click passes straight through at unity.
            EXPECT_EQ (response.dry.index, clickAt);
            EXPECT_NEAR (response.dry.magnitude, 1.0f, 0.05f);

            // Nothing sounds until the echo is due, then it comes back, late
            // only by the chain's filters.
            EXPECT_LT (response.quiet.magnitude, 1.0e-3f);
            EXPECT_GT (response.echo.magnitude, 0.01f);
            EXPECT_GE (response.echoDelayMs (clickAt), delayMs - 1.0);
            EXPECT_LE (response.echoDelayMs (clickAt), delayMs + 2.0);
        }
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};

//==============================================================================
TEST_P (HostedPluginTest, DescribesItselfAsAStereoEffect)
{
    const auto& description = *descriptions[0];
    EXPECT_EQ (description.name, "Vantrel ZE4417");
    EXPECT_EQ (description.manufacturerName, "Orvane");
    EXPECT_FALSE (description.isInstrument);

    auto plugin = createInstance();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}

TEST_P (HostedPluginTest, ShowsTheFourteenParametersAtTheirDefaults)
{
    auto plugin = createInstance();
    ASSERT_NE (plugin, nullptr);

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE (expected.name);
        auto* parameter = findParameter (*plugin, expected.name);
        ASSERT_NE (parameter, nullptr);

        // LV2 carries values as text in the bundle's data, rounded to six digits.
        const float defaultValue = GetParam().valuesOverPlainRange ? expected.defaultOverPlainRange : expected.defaultValue;
        EXPECT_NEAR (parameter->getDefaultValue(), defaultValue, 1.0e-5f);
        EXPECT_NEAR (parameter->getValue(), defaultValue, 1.0e-5f);

        if (GetParam().pluginProvidesTexts)
        {
            EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 1024), expected.defaultText);
            EXPECT_EQ (parameter->getCurrentValueAsText(), expected.defaultText);
        }
    }

    // Anything else is one of the wrappers' own controls.
    for (auto* parameter : plugin->getParameters())
    {
        const auto name = identifierOf (*parameter);
        const bool ours = std::any_of (expectedParameters.begin(), expectedParameters.end(),
            [&] (const ExpectedParameter& p) { return name == p.name; });
        EXPECT_TRUE (ours || wrapperParameterNames.contains (name)) << name;
    }
}

TEST_P (HostedPluginTest, EchoesAClickHalfASecondLaterWithTheDefaults)
{
    auto plugin = createInstance();
    ASSERT_NE (plugin, nullptr);

    const int clickAt = 1000;
    plugin->prepareToPlay (sampleRate, blockSize);
    const auto output = playClick (*plugin, clickAt, 64 * blockSize);
    plugin->releaseResources();

    expectEchoAfter (output, clickAt, 500.0);
}

TEST_P (HostedPluginTest, StateSavedByOneInstanceRestoresInAnother)
{
    // Values away from the defaults; the two discrete ones sit on a step.
    const std::map<juce::String, float> changes {
        // 250 (9^0.3 - 1) = 233 ms; the LV2 host runs linearly over 0..2000 ms.
        { "delay", GetParam().valuesOverPlainRange ? 233.3f / 2000.0f : 0.3f },
        { "feedback", 0.25f },
        { "delaySync", 0.25f },
        { "rateSync", 0.5f },
        { "dryLevel", 0.3f },
    };

    juce::MemoryBlock state;
    std::map<juce::String, float> saved;
    {
        auto a = createInstance();
        ASSERT_NE (a, nullptr);
        a->prepareToPlay (sampleRate, blockSize);

        for (const auto& [name, value] : changes)
        {
            auto* parameter = findParameter (*a, name);
            ASSERT_NE (parameter, nullptr) << name;
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (value);
            parameter->endChangeGesture();
        }

        playSilence (*a, 4);
        a->getStateInformation (state);
        a->releaseResources();

        for (const auto& expected : expectedParameters)
            saved[expected.name] = findParameter (*a, expected.name)->getValue();
    }

    ASSERT_GT (state.getSize(), 0u);
    for (const auto& [name, value] : changes)
        EXPECT_NEAR (saved[name], value, 1.0e-5f) << name << " did not take the host's value";

    // Restored after preparing, as an LV2 host always does (the instance is
    // prepared when it is made): the restored delay sounds from the first
    // block, with no glide from the default.
    auto b = createInstance();
    ASSERT_NE (b, nullptr);
    b->prepareToPlay (sampleRate, blockSize);
    b->setStateInformation (state.getData(), (int) state.getSize());

    const int clickAt = 100;
    const auto output = playClick (*b, clickAt, 32 * blockSize);
    b->releaseResources();

    for (const auto& expected : expectedParameters)
        EXPECT_NEAR (findParameter (*b, expected.name)->getValue(), saved[expected.name], 1.0e-5f) << expected.name;

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto response = analyseClick (output.getReadPointer (channel), output.getNumSamples(), clickAt, 233.3);
        EXPECT_GT (response.echo.magnitude, 0.01f) << "channel " << channel;
        EXPECT_NEAR (response.echoDelayMs (clickAt), 233.3, 2.0) << "channel " << channel;
    }
}

// What a host opens when the user asks for the plug-in's window: the pedal,
// not a generic list of sliders.
TEST_P (HostedPluginTest, OpensThePedalEditor)
{
    if (juce::String (GetParam().name) != "VST3")
        GTEST_SKIP() << "JUCE's LV2 host shows LV2 user interfaces only in a window on a display";
    if (runningUnderWine())
        GTEST_SKIP() << "under Wine, JUCE's display code cannot make an editor (Wine's DXGI reports its outputs as unsupported)";

    auto plugin = createInstance();
    ASSERT_NE (plugin, nullptr);
    EXPECT_TRUE (plugin->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 325);
    EXPECT_EQ (editor->getHeight(), 454);
    plugin->editorBeingDeleted (editor.get());
}

// Hosts draw toggles and menus, show units and take typed values only when
// the plug-in says what its parameters are.
TEST_P (HostedPluginTest, SwitchesAreTogglesStepsAreMenusAndTextsCanBeTyped)
{
    if (! GetParam().pluginProvidesTexts)
        GTEST_SKIP() << "JUCE's LV2 host reads none of this; the lilv host test checks the bundle's data";

    auto plugin = createInstance();
    ASSERT_NE (plugin, nullptr);

    for (const char* id : { "onBypass", "pingpongOn", "delaySyncOn", "stereoModOn", "rateSyncOn" })
    {
        // VST3 knows no booleans: a switch is a parameter of two steps.
        auto* parameter = findParameter (*plugin, id);
        EXPECT_TRUE (parameter->isDiscrete()) << id;
        EXPECT_EQ (parameter->getNumSteps(), 2) << id;
    }

    const std::map<juce::String, int> steps { { "delayType", 5 }, { "delaySync", 17 }, { "rateSync", 19 } };
    for (const auto& [id, count] : steps)
    {
        auto* parameter = findParameter (*plugin, id);
        EXPECT_TRUE (parameter->isDiscrete()) << id;
        EXPECT_EQ (parameter->getNumSteps(), count) << id;
    }

    EXPECT_EQ (findParameter (*plugin, "delay")->getLabel(), "ms");
    EXPECT_EQ (findParameter (*plugin, "rate")->getLabel(), "Hz");
    EXPECT_EQ (findParameter (*plugin, "feedback")->getLabel(), "");

    // Typed texts come back as the values that show them.
    const std::map<juce::String, juce::String> typed { { "delay", "350" }, { "delayType", "Tape" },
        { "delaySync", "1/8D" }, { "onBypass", "Off" } };
    for (const auto& [id, text] : typed)
    {
        auto* parameter = findParameter (*plugin, id);
        EXPECT_EQ (parameter->getText (parameter->getValueForText (text), 1024), text) << id;
    }
}

// A host's bypass used to cut the echoes dead and, on re-enabling, bring
// back echoes from before it. It behaves like the pedal's own footswitch.
TEST_P (HostedPluginTest, HostBypassRampsAndComesBackWithoutStaleEchoes)
{
    auto plugin = createInstance();
    ASSERT_NE (plugin, nullptr);
    auto* bypass = plugin->getBypassParameter();
    if (bypass == nullptr)
        GTEST_SKIP() << "this format's host offers no bypass parameter";

    plugin->prepareToPlay (sampleRate, blockSize);
    findParameter (*plugin, "feedback")->setValueNotifyingHost (0.6f);

    const int sineEnd = 48000, bypassAt = 113 * blockSize, returnAt = 166 * blockSize, length = 240 * blockSize;
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> left;

    for (int start = 0; start < length; start += blockSize)
    {
        if (start == bypassAt || start == returnAt)
            bypass->setValueNotifyingHost (start == bypassAt ? 1.0f : 0.0f);

        for (int i = 0; i < blockSize; ++i)
        {
            const int n = start + i;
            const float x = n < sineEnd ? 0.3f * (float) std::sin (6.283185307179586 * 220.0 * n / sampleRate) : 0.0f;
            block.setSample (0, i, x);
            block.setSample (1, i, x);
        }
        plugin->processBlock (block, midi);
        left.insert (left.end(), block.getReadPointer (0), block.getReadPointer (0) + blockSize);
    }
    plugin->releaseResources();

    const float ownStep = largestStep (left.data(), sineEnd / 2, bypassAt - 100);
    ASSERT_GT (findPeak (left.data(), length, bypassAt - 2000, bypassAt).magnitude, 0.05f) << "no echoes to bypass";
    EXPECT_LE (largestStep (left.data(), bypassAt - 100, bypassAt + 4096), 1.5f * ownStep);
    EXPECT_LT (findPeak (left.data(), length, bypassAt + 4096, returnAt).magnitude, 1.0e-6f);
    EXPECT_LT (findPeak (left.data(), length, returnAt, length).magnitude, 1.0e-4f) << "stale echoes after the bypass";
}

// Programs through the VST3 program list: twelve, named from their presets,
// and the current one restored with its values in a new session.
TEST_P (HostedPluginTest, TheCurrentProgramComesBackWithTheSession)
{
    if (juce::String (GetParam().name) != "VST3")
        GTEST_SKIP() << "LV2 hosts see the programs as presets of the bundle";

    juce::MemoryBlock state;
    {
        auto a = createInstance();
        ASSERT_NE (a, nullptr);
        ASSERT_EQ (a->getNumPrograms(), 12);
        for (int p = 0; p < 12; ++p)
            EXPECT_EQ (a->getProgramName (p), "Init") << p;

        a->prepareToPlay (sampleRate, blockSize);
        a->setCurrentProgram (5);
        playSilence (*a, 2);
        findParameter (*a, "feedback")->setValueNotifyingHost (0.8f);
        playSilence (*a, 2);
        a->getStateInformation (state);
        a->releaseResources();
    }

    auto b = createInstance();
    ASSERT_NE (b, nullptr);
    b->setStateInformation (state.getData(), (int) state.getSize());
    b->prepareToPlay (sampleRate, blockSize);
    playSilence (*b, 2);
    EXPECT_EQ (b->getCurrentProgram(), 5);
    EXPECT_NEAR (findParameter (*b, "feedback")->getValue(), 0.8f, 1.0e-5f);
    b->releaseResources();
}

// A sloppy host through the real bundle: blocks of every length up to the
// prepared maximum, every parameter thrown about (out of range and NaN
// too), programs, state round trips, and input with NaN, infinities and
// bursts far beyond full scale. The output stays finite wherever the pedal
// touched it (switched off, it passes its input as it comes), and once the
// input stops with feedback at zero it falls silent.
TEST_P (HostedPluginTest, SurvivesAStormAndFallsSilentAfterwards)
{
    auto plugin = createInstance();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (sampleRate, blockSize);

    std::mt19937 random (4417u);
    auto uniform = [&random] (float low, float high) { return std::uniform_real_distribution<float> (low, high) (random); };
    const auto& parameters = plugin->getParameters();
    const int numChannels = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::AudioBuffer<float> input;
    juce::MidiBuffer midi;
    bool finite = true;

    auto play = [&] (int n, bool hostile) {
        block.setSize (numChannels, n, false, false, true);
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
            {
                const auto roll = random() % 20000;
                float x = hostile ? uniform (-0.5f, 0.5f) : 0.0f;
                if (hostile && roll < 2)
                    x = std::numeric_limits<float>::quiet_NaN();
                else if (hostile && roll < 4)
                    x = std::numeric_limits<float>::infinity();
                else if (hostile && roll < 8)
                    x = 1.0e30f;
                block.setSample (c, i, x);
            }
        input.makeCopyOf (block, true);
        plugin->processBlock (block, midi);
        float peak = 0.0f;
        for (int c = 0; c < plugin->getTotalNumOutputChannels(); ++c)
            for (int i = 0; i < n; ++i)
            {
                // Switched off, the pedal passes its input untouched, NaN
                // and all; anything it has touched must be finite.
                finite = finite && (std::isfinite (block.getSample (c, i)) || passedUntouched (input, block, c, i));
                peak = juce::jmax (peak, std::abs (block.getSample (c, i)));
            }
        return peak;
    };

    for (int i = 0; i < 400; ++i)
    {
        const auto roll = random() % 100;
        if (roll < 40)
        {
            auto* parameter = parameters[(int) (random() % (unsigned) parameters.size())];
            // Not the host's own bypass: bypassed, the input passes as it is.
            if (const auto id = identifierOf (*parameter); id != "Bypass" && id != "enabled")
                parameter->setValueNotifyingHost (roll < 5 ? std::numeric_limits<float>::quiet_NaN() : uniform (-0.5f, 1.5f));
        }
        else if (roll < 43)
            plugin->setCurrentProgram ((int) (random() % 12));
        else if (roll < 45)
        {
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            plugin->setStateInformation (state.getData(), (int) state.getSize());
        }
        play (1 + (int) (random() % blockSize), true);
    }

    // Every type in turn, each fed an overload and then silence. Rendered
    // offline, the plug-in counts the type switch's 50 ms in samples rather
    // than on its message thread's timer, so the switch (which clears the
    // outgoing type's echoes) happens within the blocks of silence on every
    // platform, whatever the host's message loop does.
    // The one repeat that feedback at zero leaves comes 500 ms after its
    // input, whatever the storm set; what rings after it (the analog
    // type's filters, ping-pong's crossing) dies by 80 dB a second, so the
    // last quarter of 3 s of silence is silent.
    for (const auto& [name, value] : std::map<juce::String, float> { { "onBypass", 1.0f }, { "feedback", 0.0f },
             { "delaySyncOn", 0.0f }, { "delay", 0.25f } })
        findParameter (*plugin, name)->setValueNotifyingHost (value);
    plugin->setNonRealtime (true);

    for (int type = 0; type < 5; ++type)
    {
        findParameter (*plugin, "delayType")->setValueNotifyingHost (0.25f * (float) type);
        for (int i = 0; i < 20; ++i)
            play (blockSize, false);
        for (int i = 0; i < 40; ++i)
            play (blockSize, true);

        float tail = 0.0f;
        const int silentBlocks = (int) (3.0 * sampleRate) / blockSize;
        for (int i = 0; i < silentBlocks; ++i)
        {
            const float peak = play (blockSize, false);
            if (i >= silentBlocks * 3 / 4)
                tail = juce::jmax (tail, peak);
        }
        EXPECT_LT (tail, 1.0e-5f) << "type " << type << " did not fall silent";
    }

    EXPECT_TRUE (finite);
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (BuiltBundles, HostedPluginTest, ::testing::ValuesIn (hostedFormats),
    [] (const ::testing::TestParamInfo<HostedFormat>& info) { return std::string (info.param.name); });

} // namespace
} // namespace ze4417::host
