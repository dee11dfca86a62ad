#include "editor/DesktopOpener.h"

#if JUCE_LINUX || JUCE_BSD
    #include <cerrno>
    #include <sys/types.h>
    #include <sys/wait.h>
    #include <unistd.h>
#endif

namespace ze4417
{

juce::String DesktopOpener::findOpener()
{
#if JUCE_LINUX || JUCE_BSD
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/local/bin:/usr/bin:/bin");
    for (const auto& folder : juce::StringArray::fromTokens (path, ":", {}))
    {
        if (folder.isEmpty() || ! juce::File::isAbsolutePath (folder))
            continue;

        const auto candidate = juce::File (folder).getChildFile ("xdg-open");
        if (candidate.existsAsFile() && ::access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate.getFullPathName();
    }
    return {};
#else
    return "shell";
#endif
}

bool DesktopOpener::isAvailable()
{
    return findOpener().isNotEmpty();
}

bool DesktopOpener::open (const juce::String& target)
{
#if JUCE_LINUX || JUCE_BSD
    const auto opener = findOpener();
    if (opener.isEmpty() || target.isEmpty())
        return false;

    // Everything the children need is made before fork: after it, in a
    // process with other threads, only async-signal-safe calls are allowed.
    const std::string openerPath = opener.toStdString();
    const std::string argument = target.toStdString();
    char* const argv[] = { const_cast<char*> (openerPath.c_str()), const_cast<char*> (argument.c_str()), nullptr };

    const auto intermediate = ::fork();
    if (intermediate < 0)
        return false;

    if (intermediate == 0)
    {
        // The opener runs in a grandchild that init adopts, so nothing of
        // ours has to wait for the application it starts.
        ::setsid();
        if (::fork() == 0)
        {
            ::execv (argv[0], argv);
            ::_exit (127);
        }
        ::_exit (0);
    }

    int status = 0;
    while (::waitpid (intermediate, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
#else
    if (juce::URL::isProbablyAWebsiteURL (target))
        return juce::URL (target).launchInDefaultBrowser();
    return juce::File (target).startAsProcess();
#endif
}

} // namespace ze4417
