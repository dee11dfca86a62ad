/*
 * Builds the list of shared folders from the environment afresh on each lookup and probes them in
 * order; on Windows the list stays empty, so every lookup yields a default File.
 */
#include "processor/SharedDataFolders.h"

#include <cstdlib>

namespace ze4417::shared
{

juce::Array<juce::File> dataFolders()
{
    juce::Array<juce::File> folders;
#ifndef _WIN32
    const char* variable = std::getenv ("XDG_DATA_DIRS");
    juce::String list = variable != nullptr ? juce::String::fromUTF8 (variable) : juce::String();
    if (list.trim().isEmpty())
        list = "/usr/local/share:/usr/share";

    // Empty tokens fail the absolute-path test, and a repeated folder keeps its earlier, more
    // preferred place: "/a::/b:/a" gives the folders under /a, then /b.
    for (const auto& entry : juce::StringArray::fromTokens (list, ":", ""))
        if (juce::File::isAbsolutePath (entry))
            folders.addIfNotAlreadyThere (juce::File (entry).getChildFile ("vantrel-ze4417"));
#endif
    return folders;
}

juce::File findData (const juce::String& relativePath)
{
    for (const auto& folder : dataFolders())
        if (const auto candidate = folder.getChildFile (relativePath); candidate.exists())
            return candidate;
    return {};
}

} // namespace ze4417::shared
