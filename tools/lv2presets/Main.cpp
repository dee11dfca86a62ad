// ze4417-lv2-presets: writes the factory presets into the LV2 bundle as LV2
// presets (presets.ttl, and their entries in the manifest). Run after every
// link of the LV2 plug-in, once JUCE's generator has written the manifest:
//   ze4417-lv2-presets FACTORY_FOLDER BUNDLE_FOLDER PLUGIN_URI

#include "Lv2PresetBank.h"

#include <juce_events/juce_events.h>

#include <cstdio>

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::fputs ("usage: ze4417-lv2-presets FACTORY_FOLDER BUNDLE_FOLDER PLUGIN_URI\n", stderr);
        return 2;
    }

    // The processor's timer wants a message manager; no event loop runs.
    juce::ScopedJuceInitialiser_GUI juce;

    const juce::File factory (juce::String::fromUTF8 (argv[1])), bundle (juce::String::fromUTF8 (argv[2]));
    const auto uri = juce::String::fromUTF8 (argv[3]);

    juce::StringArray errors;
    const auto bank = ze4417::Lv2PresetBank::read (factory, errors);
    for (const auto& error : errors)
        std::fprintf (stderr, "ze4417-lv2-presets: %s\n", error.toRawUTF8());
    if (! errors.isEmpty() || bank.getPresets().empty())
    {
        std::fprintf (stderr, "ze4417-lv2-presets: no presets written from %s\n", factory.getFullPathName().toRawUTF8());
        return 1;
    }

    const auto manifest = bundle.getChildFile ("manifest.ttl");
    if (! manifest.existsAsFile())
    {
        std::fprintf (stderr, "ze4417-lv2-presets: %s is missing\n", manifest.getFullPathName().toRawUTF8());
        return 1;
    }

    if (! bundle.getChildFile ("presets.ttl").replaceWithText (bank.presetsTurtle (uri)))
        return 1;

    // The generator writes the manifest afresh at every link; appended once.
    if (! manifest.loadFileAsString().contains ("<presets.ttl>") && ! manifest.appendText (bank.manifestTurtle (uri)))
        return 1;

    return 0;
}
