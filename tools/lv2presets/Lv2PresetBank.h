#pragma once

#include "processor/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace ze4417
{

/** The factory presets as LV2 presets: each one's port values, read through
    the processor's own preset loading, and the turtle that describes them
    (presets.ttl) and lists them (the manifest's entries). Hosts list them
    by name, grouped into a bank per delay type where they show banks. */
class Lv2PresetBank
{
public:
    struct Preset
    {
        juce::String name; // the file's name, as the preset menu shows it
        juce::String bank; // the folder: the delay type
        std::array<float, parameters::patchCount> portValues {};
    };

    /** Reads every preset below `factoryFolder`; a file that does not load
        as a preset of this product is reported in `errors` and left out. */
    static Lv2PresetBank read (const juce::File& factoryFolder, juce::StringArray& errors);

    const std::vector<Preset>& getPresets() const noexcept { return presets; }

    /** presets.ttl: every preset with its label, bank and port values. */
    juce::String presetsTurtle (const juce::String& pluginUri) const;

    /** The manifest's entries, which point hosts to presets.ttl. */
    juce::String manifestTurtle (const juce::String& pluginUri) const;

    /** The URI of a preset: the plug-in's, with a fragment from its name. */
    static juce::String presetUri (const juce::String& pluginUri, const Preset& preset);

private:
    static juce::String bankUri (const juce::String& pluginUri, const juce::String& bank);

    std::vector<Preset> presets;
};

} // namespace ze4417
