// A VST3 host on the command line, on JUCE's hosting classes, for checking
// an installed plug-in where no test suite runs (the clean-system test of
// the Linux packages): it loads the bundle, plays a click through it at its
// default settings, and saves and restores its state.
//
// Usage: ze4417_vst3_probe BUNDLE
// Prints what it found, e.g. "Vantrel ZE4417 by Orvane: 16 parameters, echo
// at 350.0 ms, state 5123 bytes restored"; exit status 0 when the plug-in
// loaded, echoed the click and took its own state back, 1 otherwise.
#include "Vst3Loading.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <iostream>

namespace
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

int fail (const juce::String& message)
{
    std::cerr << "ze4417_vst3_probe: " << message << "\n";
    return 1;
}

/** The time of the first sample after the click that is loud enough to be
    an echo, in ms, or a negative number when none comes within 3 s. */
double firstEchoMs (juce::AudioPluginInstance& plugin)
{
    plugin.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const int clickGap = (int) (0.01 * sampleRate); // past the click's own ring
    for (int start = 0; start < (int) (3 * sampleRate); start += blockSize)
    {
        buffer.clear();
        if (start == 0)
            for (int channel = 0; channel < 2; ++channel)
                buffer.setSample (channel, 0, 1.0f);
        plugin.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
            if (start + i > clickGap && std::abs (buffer.getSample (0, i)) > 0.01f)
            {
                plugin.releaseResources();
                return 1000.0 * (start + i) / sampleRate;
            }
    }
    plugin.releaseResources();
    return -1.0;
}

} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: ze4417_vst3_probe BUNDLE\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::String error;
    auto plugin = ze4417::test::loadVst3 (argv[1], sampleRate, blockSize, error);
    if (plugin == nullptr)
        return fail (error);

    const double echoMs = firstEchoMs (*plugin);
    if (echoMs < 0.0)
        return fail ("no echo of the click within 3 s");

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    if (state.isEmpty())
        return fail ("the plug-in saved no state");
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    juce::MemoryBlock again;
    plugin->getStateInformation (again);
    if (again != state)
        return fail ("the restored state differs from the saved one");

    const auto description = plugin->getPluginDescription();
    std::cout << description.name << " by " << description.manufacturerName << ": "
              << plugin->getParameters().size() << " parameters, echo at " << juce::String (echoMs, 1) << " ms, state "
              << (int) state.getSize() << " bytes restored\n";
    return 0;
}
