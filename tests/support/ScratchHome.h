#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace ze4417::test
{

/** Points HOME at a scratch folder for the life of the test run, so nothing
    a test does (preset folders, documents) can reach the real user's files,
    however the test binary was started. */
class ScratchHome
{
public:
    ScratchHome() : folder (juce::File::createTempFile ("ze4417-home"))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    ~ScratchHome() { folder.deleteRecursively(); }

private:
    juce::File folder;
};

} // namespace ze4417::test
