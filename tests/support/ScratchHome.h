#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

namespace ze4417::test
{

/** Points HOME at a scratch folder for the life of the test run, so nothing
    a test does (preset folders, documents) can reach the real user's files,
    however the test binary was started; the system-wide data folders
    (XDG_DATA_DIRS) are its "share" folder.

    Windows takes the user's folders from its profile, not from HOME: there
    the tests run only under Wine with a profile made in a scratch folder by
    scripts/test-windows.sh, which says so in ZE4417_SCRATCH_PROFILE. */
class ScratchHome
{
public:
    ScratchHome()
        : folder (juce::File::createTempFile ("ze4417-home"))
    {
#ifdef _WIN32
        if (! isScratch())
        {
            std::fputs ("These tests write to the user's documents: run them with scripts/test-windows.sh,\n"
                        "which gives Wine a scratch profile.\n",
                stderr);
            std::exit (2);
        }
#else
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
        // A system-wide install on the machine stays out of the tests too.
        setenv ("XDG_DATA_DIRS", folder.getChildFile ("share").getFullPathName().toRawUTF8(), 1);
#endif
    }

    ~ScratchHome() { folder.deleteRecursively(); }

    /** True where the user's folders are the tests' own. */
    static bool isScratch()
    {
#ifdef _WIN32
        return std::getenv ("ZE4417_SCRATCH_PROFILE") != nullptr;
#else
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().contains ("ze4417-home");
#endif
    }

private:
    juce::File folder;
};

} // namespace ze4417::test
