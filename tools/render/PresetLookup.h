#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ze4417
{

/** Finds the preset a user names on the command line, and lists the preset
    folder for --list-presets.

    A name is tried, in order, as a file from the current folder, as a path
    below the preset folder, and as a preset's name alone anywhere in the
    preset folder's tree; the extension may be left off. A name alone that
    several presets share is an error listing them, never a guess. */
class PresetLookup final
{
public:
    explicit PresetLookup (juce::File presetFolder);

    /** The preset file, or nothing with `error` saying why. */
    std::optional<juce::File> find (const juce::String& name, juce::String& error) const;

    /** The tree of presets below the folder, one line each, folders first,
        indented by depth; a note when there are none. */
    juce::String listTree() const;

private:
    juce::Array<juce::File> presetsNamed (const juce::String& name) const;
    void listFolder (const juce::File& folder, int depth, juce::String& out) const;

    juce::File folder;
};

} // namespace ze4417
