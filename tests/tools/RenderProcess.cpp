// POSIX: posix_spawn, waitpid and kill.
#include "RenderProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this; passing it on gives the child the test's own
// environment.
extern char** environ;

namespace ze4417::test
{

RenderProcess::RenderProcess (juce::File workingFolder)
    : folder (std::move (workingFolder))
{
}

bool RenderProcess::start (const juce::StringArray& arguments)
{
    std::vector<std::string> words { ZE4417_RENDER_PROGRAM };
    for (const auto& argument : arguments)
        words.push_back (argument.toStdString());
    // The pointers lead into the strings in words, so that vector must be complete first: growing
    // it later could move the strings.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back (word.data());
    argv.push_back (nullptr);

    // Full paths, and O_TRUNC below, so that each run starts with empty output files in the test's
    // folder.
    const auto out = folder.getChildFile (".stdout").getFullPathName().toStdString();
    const auto err = folder.getChildFile (".stderr").getFullPathName().toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // The program resolves relative names from its working folder.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    folder.setAsCurrentWorkingDirectory();
    // The child takes over the working folder when it is spawned, so the old one can be restored
    // right after. Failure comes back as the return value, not in errno.
    const int result = posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ);
    previous.setAsCurrentWorkingDirectory();
    posix_spawn_file_actions_destroy (&actions);
    return result == 0;
}

void RenderProcess::wait()
{
    int status = 0;
    // A signal handled by the test itself can interrupt the wait, which is then simply repeated.
    while (waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    // An exit with 3 gives 3 and 0; an end by SIGKILL gives -1 and 9.
    exitStatus = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    endingSignal = WIFSIGNALED (status) ? WTERMSIG (status) : 0;
}

int RenderProcess::run (const juce::StringArray& arguments)
{
    if (! start (arguments))
        return -1;
    wait();
    return exitStatus;
}

void RenderProcess::sendSignal (int number) const
{
    ::kill (pid, number);
}

} // namespace ze4417::test
