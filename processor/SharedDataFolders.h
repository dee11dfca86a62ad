#pragma once

#include <juce_core/juce_core.h>

namespace ze4417::shared
{

/** The folders in which a system-wide install (the Debian package) keeps
    what every user of the machine shares: the factory presets and the
    manual. Most preferred first: "vantrel-ze4417" in each folder of
    XDG_DATA_DIRS (/usr/local/share:/usr/share when it is unset or empty),
    as the freedesktop base-directory rules say; relative entries are
    ignored, as those rules ask.

    Platform: Linux and other XDG systems. Windows has none: its installer
    puts the shared files in the user's own folders. */
juce::Array<juce::File> dataFolders();

/** `relativePath` in the first of dataFolders() where it exists (a file or a
    folder), or a default File when no folder has it. */
juce::File findData (const juce::String& relativePath);

} // namespace ze4417::shared
