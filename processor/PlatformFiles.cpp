#include "processor/PlatformFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ze4417::platform
{

namespace
{
    /** Closes a file descriptor when it goes out of scope. */
    struct FileDescriptor
    {
        explicit FileDescriptor (int fd)
            : value (fd)
        {
        }
        ~FileDescriptor()
        {
            if (value >= 0)
                ::close (value);
        }
        int value;
    };

    /** Windows: by the file's full (wide) name, as bytes. POSIX: without
        waiting for a pipe's writer and without leaking the descriptor into
        child processes. */
    int openForReading (const juce::File& file)
    {
#ifdef _WIN32
        return ::_wopen (file.getFullPathName().toWideCharPointer(), O_RDONLY | O_BINARY);
#else
        return ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
    }
} // namespace

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maxBytes)
{
    const FileDescriptor fd (openForReading (file));
    if (fd.value < 0)
        return std::nullopt;

    struct stat info
    {
    };
    if (::fstat (fd.value, &info) != 0 || ! S_ISREG (info.st_mode) || static_cast<size_t> (info.st_size) > maxBytes)
        return std::nullopt;

    juce::MemoryBlock data;
    char chunk[16384];
    for (;;)
    {
        const auto got = ::read (fd.value, chunk, sizeof (chunk));
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        data.append (chunk, static_cast<size_t> (got));
        if (data.getSize() > maxBytes)
            return std::nullopt; // grew while being read
    }
    return data;
}

} // namespace ze4417::platform
