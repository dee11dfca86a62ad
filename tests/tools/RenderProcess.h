#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

namespace ze4417::test
{

/** The built ze4417-render run as a user runs it, in a folder of the
    test's own: its exit status (or the signal that ended it), its standard
    output and standard error.

    Linux/POSIX only (posix_spawn, waitpid, kill). */
class RenderProcess final
{
public:
    explicit RenderProcess (juce::File workingFolder);

    /** Starts the program with the arguments. */
    bool start (const juce::StringArray& arguments);

    /** Waits for it to end. */
    void wait();

    /** Starts, waits, and returns the exit status. */
    int run (const juce::StringArray& arguments);

    void sendSignal (int number) const;

    int getExitStatus() const noexcept { return exitStatus; }     // -1 when ended by a signal
    int getEndingSignal() const noexcept { return endingSignal; } // 0 when it exited
    juce::String getOutput() const { return folder.getChildFile (".stdout").loadFileAsString(); }
    juce::String getErrors() const { return folder.getChildFile (".stderr").loadFileAsString(); }

private:
    juce::File folder;
    pid_t pid = -1;
    int exitStatus = -1, endingSignal = 0;
};

} // namespace ze4417::test
