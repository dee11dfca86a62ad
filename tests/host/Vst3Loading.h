#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ze4417::test
{

/** The one plug-in of a VST3 bundle, made as a JUCE host makes it, or
    nothing with the reason in `error`. */
inline std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const char* bundle, double sampleRate, int blockSize,
    juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, juce::File (juce::String::fromUTF8 (bundle)).getFullPathName());
    if (descriptions.size() != 1)
    {
        error = juce::String ("no VST3 plug-in in ") + bundle;
        return nullptr;
    }
    auto plugin = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
    if (plugin == nullptr)
        error = "the plug-in did not load: " + error;
    return plugin;
}

} // namespace ze4417::test
