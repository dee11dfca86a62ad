#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ze4417::test
{

/** The build's path to a bundle. The Windows tests run under Wine on the
    machine that built them, where the build's folders are on drive Z:. */
inline juce::String bundlePathForThisSystem (const char* buildPath)
{
    const auto path = juce::String::fromUTF8 (buildPath);
#ifdef _WIN32
    if (path.startsWithChar ('/'))
        return "Z:" + path.replaceCharacter ('/', '\\');
#endif
    return path;
}

/** What a host hands JUCE's VST3 scanner: the bundle, or on Windows the
    module file inside it, as hosts there find it in Common Files\\VST3. */
inline juce::String vst3ScanPath (const juce::File& bundle)
{
#ifdef _WIN32
    return bundle.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (bundle.getFileName()).getFullPathName();
#else
    return bundle.getFullPathName();
#endif
}

/** The one plug-in of a VST3 bundle, made as a JUCE host makes it, or
    nothing with the reason in `error`. */
inline std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const char* bundle, double sampleRate, int blockSize,
    juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, vst3ScanPath (juce::File (bundlePathForThisSystem (bundle))));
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
