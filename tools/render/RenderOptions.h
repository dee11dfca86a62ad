#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace ze4417
{

/** The command line of the offline renderer. */
struct RenderOptions
{
    /** tailSeconds for a tail that lasts until the echoes have died away. */
    static constexpr double autoTail = -1.0;
    /** The longest automatic tail, in seconds after the input. */
    static constexpr double autoTailCapSeconds = 60.0;
    /** The automatic tail ends after this long below −90 dBFS: longer than
        the longest delay the pedal sets (2 s), so the gap before a repeat
        never ends it. */
    static constexpr double autoTailQuietSeconds = 4.0;

    juce::File input;
    juce::File output;
    std::vector<std::pair<int, float>> parameterValues; // host index, normalised value
    double tempo = 120.0;
    int blockSize = 512;
    int outputChannels = 0; // 0: as the input
    double tailSeconds = autoTail;
    juce::File presetFile;     // applied after the state and the program
    juce::String presetName;   // as given, for a lookup in the preset folder
    juce::File stateFile;      // a host state blob to restore first
    juce::File saveStateFile;  // where to write the host state after rendering
    juce::File automationFile; // parameter changes at given times during the render
    int program = -1;          // 0..11, or -1 to keep the current one
    bool showHelp = false;
    bool showVersion = false;
    bool listPresets = false;

    /** Parses the arguments (without the program name). On a usage error
        returns nothing and sets `error` to a message naming what was wrong. */
    static std::optional<RenderOptions> parse (const juce::StringArray& arguments, juce::String& error);

    static juce::String usage();
    static juce::String version();
};

} // namespace ze4417
