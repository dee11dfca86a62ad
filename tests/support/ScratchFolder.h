#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

namespace ze4417::test
{

/** A new, empty folder of the caller's own in the temporary folder. Made in
    one step (mkdtemp), so tests running in parallel processes can never be
    handed the same one, as a free name looked up and then created can be. */
inline juce::File makeScratchFolder (const char* prefix)
{
    auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile (juce::String (prefix) + "-XXXXXX")
                    .getFullPathName()
                    .toStdString();
    if (mkdtemp (path.data()) == nullptr)
        return {};
    return juce::File (juce::String (path));
}

} // namespace ze4417::test
