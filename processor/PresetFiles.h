#pragma once

#include "processor/PatchLoadResult.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace ze4417
{

class VantrelZE4417AudioProcessor;

/** Preset files: the folder under the user's documents, saving, loading and
    comparing. The editor and the command-line tools share this code.

    Preset paths come from host state, which may come from anyone's project
    file: loading reads only regular files, and at most maxPresetBytes of
    them, so a path naming a folder, a device or a pipe can never hang or
    flood the message thread. */
namespace presets
{
    inline constexpr const char* fileExtension = ".vzep";
    inline constexpr const char* filePattern = "*.vzep";
    inline constexpr size_t maxPresetBytes = 1 << 20;

    /** Documents/Orvane/Presets/VantrelZE4417. */
    juce::File presetFolder();

    /** Creates the preset folder (and missing parents) when it does not exist. */
    bool ensurePresetFolder();

    /** A stored preset path as a file: relative paths lie inside the preset
        folder; Windows separators from other machines' projects are taken as
        folder separators. */
    juce::File resolvePresetPath (const juce::String& path);

    /** The text of a preset file, when the path names a regular file of at
        most maxPresetBytes; nothing otherwise. */
    std::optional<juce::String> readPresetText (const juce::File& file);

    /** Writes the active channel of the current program as a preset file
        (UTF-8, XML declaration, no document type), creating missing folders.
        The file is written beside its destination and moved into place, so a
        failed save never spoils an existing preset. */
    bool savePreset (VantrelZE4417AudioProcessor& processor, const juce::File& file);

    /** Applies a preset document's text to the active channel. */
    PatchLoadResult applyPresetText (VantrelZE4417AudioProcessor& processor, const juce::String& text);

    /** Loads a preset file into the active channel; notAPatch without reading
        anything for an empty path, a missing file or anything not a regular file. */
    PatchLoadResult loadPreset (VantrelZE4417AudioProcessor& processor, const juce::String& path);

    /** A load as the editor performs it: remember the path, load, then flag the
        preset and parameters as changed and refresh the host's display. */
    PatchLoadResult loadPresetAsCurrent (VantrelZE4417AudioProcessor& processor, const juce::String& path);

    /** True when the current parameters differ from the current preset file. */
    bool currentPresetDiffers (VantrelZE4417AudioProcessor& processor);

    /** Copies the preset files under `from` into the same places under `to`,
        once for each `version`: a file that exists there is never replaced,
        and once every file is there a stamp in `to` records the version, so
        a preset the user deleted stays deleted until a new version comes
        with its own, while one that could not be copied is tried again.
        Nothing happens when `from` is not a folder. Returns the number of
        files copied. */
    int adoptFactoryPresets (const juce::File& from, const juce::File& to, const juce::String& version);

    /** The factory presets of a system-wide install (shared::dataFolders()'s
        "presets") adopted into the user's preset folder, once per process:
        the preset menu, the renderer and the preset names in programs then
        find them where the user's own presets are, editable like those. */
    void adoptSharedFactoryPresets();
} // namespace presets

} // namespace ze4417
