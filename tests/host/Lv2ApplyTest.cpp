// lv2apply, the LV2 command-line host from Debian's lilv-utils, renders a
// file through the built bundle with control ports set by symbol (-c); the
// result must equal ze4417-render with the same settings, sample for
// sample. lv2apply offers the plug-in no feature and connects only the
// audio and control ports, as the simplest hosts do.

#include <gtest/gtest.h>

#include "FloatWav.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ze4417::host
{
namespace
{

namespace fs = std::filesystem;

constexpr int sampleRate = wavSampleRate;
constexpr const char* pluginUri = "https://orvane.invalid/plugins/vantrel-ze4417";

/** Plucks, a click and silence: echoes, feedback and modulation all show. */
std::vector<float> testInput()
{
    std::vector<float> interleaved (2 * (size_t) sampleRate, 0.0f);
    for (int i = 0; i < sampleRate / 5; ++i)
    {
        const float decay = std::exp (-8.0f * (float) i / (float) sampleRate);
        interleaved[2 * (size_t) i] = 0.4f * decay * std::sin (0.0577f * (float) i);
        interleaved[2 * (size_t) i + 1] = 0.3f * decay * std::sin (0.0861f * (float) i);
    }
    interleaved[2 * 30000] = 0.8f;
    return interleaved;
}

struct Case
{
    std::vector<std::string> ports;    // symbol, value, symbol, value…
    std::vector<std::string> settings; // --set ID=VALUE for the renderer
};

std::ostream& operator<< (std::ostream& stream, const Case& c)
{
    for (size_t i = 0; i + 1 < c.ports.size(); i += 2)
        stream << c.ports[i] << "=" << c.ports[i + 1] << " ";
    return stream;
}

class Lv2ApplyTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("ze4417-lv2apply-" + std::to_string (::getpid()));
        fs::create_directories (folder);
        writeFloatWav (folder / "in.wav", testInput());
        // lv2apply finds the bundle on LV2_PATH.
        ::setenv ("LV2_PATH", fs::path (ZE4417_LV2_BUNDLE_PATH).parent_path().c_str(), 1);
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all (folder, ignored);
    }

    fs::path folder;
};

TEST_P (Lv2ApplyTest, RendersTheSameSamplesAsTheRenderer)
{
    const auto input = (folder / "in.wav").string();
    const auto viaPorts = (folder / "lv2apply.wav").string();
    const auto viaRenderer = (folder / "render.wav").string();

    std::vector<std::string> lv2apply { ZE4417_LV2APPLY, "-i", input, "-o", viaPorts };
    for (size_t i = 0; i + 1 < GetParam().ports.size(); i += 2)
        lv2apply.insert (lv2apply.end(), { "-c", GetParam().ports[i], GetParam().ports[i + 1] });
    lv2apply.push_back (pluginUri);
    ASSERT_EQ (run (lv2apply), 0);

    std::vector<std::string> render { ZE4417_RENDER_PROGRAM, "--tail", "0" };
    for (const auto& setting : GetParam().settings)
        render.insert (render.end(), { "--set", setting });
    render.insert (render.end(), { input, viaRenderer });
    ASSERT_EQ (run (render), 0);

    const auto a = readFloatWav (viaPorts);
    const auto b = readFloatWav (viaRenderer);
    ASSERT_EQ (a.size(), 2u * (size_t) sampleRate);
    ASSERT_EQ (a.size(), b.size());
    const auto difference = compareBits (a, b);
    EXPECT_EQ (difference.count, 0u) << "first at frame " << difference.first / 2;
}

// The ports take what the pedal shows: milliseconds, the 0..10 levels, the
// step numbers of the type and notes, 0/1 for the switches.
INSTANTIATE_TEST_SUITE_P (Settings, Lv2ApplyTest,
    ::testing::Values (
        Case { { "feedback", "8" }, { "feedback=0.8" } },
        Case { { "delay", "350", "feedback", "7" }, { "delay=350ms", "feedback=0.7" } },
        Case { { "delayType", "2" }, { "delayType=Tape" } },
        Case { { "delayType", "4", "wetLevel", "7.5" }, { "delayType=Reverse", "wetLevel=0.75" } },
        Case { { "pingpongOn", "1", "dryLevel", "2" }, { "pingpongOn=On", "dryLevel=0.2" } },
        Case { { "delaySyncOn", "1", "delaySync", "8" }, { "delaySyncOn=On", "delaySync=1/8D" } },
        Case { { "onBypass", "0" }, { "onBypass=Off" } }));

} // namespace
} // namespace ze4417::host
