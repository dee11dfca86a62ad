#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

namespace ze4417::platform
{

/** The bytes of a regular file of at most `maxBytes`, or nothing: a file
    that is missing, unreadable, larger (or grows larger while being read),
    or not a regular file. A pipe is never waited on, and what is examined
    is the file opened, not its name, which could change in between.

    Platform: POSIX open/fstat/read here, _wopen on Windows (by its wide
    name, as bytes); the only place the processor calls the system's file
    functions. */
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maxBytes);

} // namespace ze4417::platform
