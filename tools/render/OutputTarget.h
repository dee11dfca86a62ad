#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace ze4417
{

/** Where a render's audio ends up, decided before anything is written.

    A regular file (or a new name) gets the audio written beside it and
    renamed into place only when complete; through a symbolic link that is
    the file the link points at, so the link itself stays. A pipe or a
    character device (/dev/null, /dev/stdout) is never replaced: the
    finished file is copied into it. Anything else, a dangling link, or the
    input file itself under any name is refused.

    Everything here that asks the file system what a path is lives in
    OutputTargetPosix.cpp and OutputTargetWindows.cpp. */
class OutputTarget final
{
public:
    enum class Kind
    {
        file,  // rename a finished temporary over `destination`
        stream // copy a finished temporary into `destination`
    };

    /** Decides what to do with `output`; on a refusal returns nothing, sets
        `error`, and `isUsageError` says whether it is the user's arguments
        (the same file as the input) rather than the file system. */
    static std::optional<OutputTarget> choose (const juce::File& output, const juce::File& input, juce::String& error,
        bool& isUsageError);

    /** True for an existing pipe or character device. */
    static bool isStream (const juce::File& file);

    Kind getKind() const noexcept { return kind; }

    /** The file the audio is finally written to (a link's target). */
    const juce::File& getDestination() const noexcept { return destination; }

    /** Where the render writes first. */
    const juce::File& getTemporary() const noexcept { return temporary; }

    /** Puts the finished temporary in place; false when that failed.
        `interrupted` is polled while waiting for a pipe's reader. */
    bool deliver (juce::String& error, const std::function<bool()>& interrupted);

private:
    OutputTarget (Kind, juce::File destination, juce::File temporary);
    bool copyIntoStream (juce::String& error, const std::function<bool()>& interrupted);

    Kind kind;
    juce::File destination, temporary;
};

} // namespace ze4417
