// POSIX: what a path is, asked with stat, realpath, open and write. Windows
// has its own version of this file, OutputTargetWindows.cpp; what both
// share is in OutputTarget.cpp.
#include "OutputTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ze4417
{

namespace
{
    // An inode number is unique only within its file system, so the device has to agree as well.
    bool sameFile (const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

    juce::File realPath (const juce::File& file)
    {
        char resolved[PATH_MAX];
        if (::realpath (file.getFullPathName().toRawUTF8(), resolved) == nullptr)
            return file;
        return juce::File (juce::String::fromUTF8 (resolved));
    }

    // The partial file shares the destination's folder, so moving it into place stays a rename
    // within one file system. For take.wav it is .take.wav.partial, with a number added when that
    // name is taken.
    juce::File partialBeside (const juce::File& destination)
    {
        return destination.getSiblingFile ("." + destination.getFileName() + ".partial").getNonexistentSibling (false);
    }

    // write may accept only part of the data, so the loop advances by what was taken until nothing
    // is left. A call cut short by a signal (EINTR) is repeated; a result of 0 counts as failure,
    // or the loop could spin forever.
    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (fd, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            size -= static_cast<size_t> (written);
        }
        return true;
    }
} // namespace

std::optional<OutputTarget> OutputTarget::choose (const juce::File& output, const juce::File& input, juce::String& error,
    bool& isUsageError)
{
    isUsageError = false;
    const auto path = output.getFullPathName();
    struct stat target
    {
    };
    // stat follows links, so it fails for a dangling link as well as for a new name; lstat looks
    // at the link itself and tells the two apart.
    if (::stat (path.toRawUTF8(), &target) != 0)
    {
        struct stat link
        {
        };
        if (::lstat (path.toRawUTF8(), &link) == 0)
        {
            error = "cannot write " + path + ": it is a symbolic link to a file that does not exist";
            return std::nullopt;
        }
        return OutputTarget (Kind::file, output, partialBeside (output));
    }

    struct stat source
    {
    };
    // Compared by identity and not by name, so a hard or symbolic link to the input is caught too.
    if (::stat (input.getFullPathName().toRawUTF8(), &source) == 0 && sameFile (source, target))
    {
        error = "OUTPUT " + path + " is the same file as INPUT; choose another name";
        isUsageError = true;
        return std::nullopt;
    }

    if (S_ISREG (target.st_mode))
    {
        // Resolved first, because a rename onto the link's own path would replace the link and
        // leave its target unchanged.
        const auto resolved = realPath (output);
        return OutputTarget (Kind::file, resolved, partialBeside (resolved));
    }

    // The temporary goes to the system's temporary folder, since a sibling of /dev/null would land
    // in /dev.
    if (S_ISFIFO (target.st_mode) || S_ISCHR (target.st_mode))
        return OutputTarget (Kind::stream, output,
            juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("ze4417-render", ".partial", false));

    error = "cannot write " + path + ": it is " + (S_ISDIR (target.st_mode) ? "a folder" : "not a file, a pipe or a character device");
    return std::nullopt;
}

bool OutputTarget::isStream (const juce::File& file)
{
    struct stat info
    {
    };
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (S_ISFIFO (info.st_mode) || S_ISCHR (info.st_mode));
}

bool OutputTarget::copyIntoStream (juce::String& error, const std::function<bool()>& interrupted)
{
    const auto path = destination.getFullPathName();

    // Opening a pipe waits for its reader; a signal ends the wait (EINTR).
    int fd = -1;
    while (fd < 0)
    {
        fd = ::open (path.toRawUTF8(), O_WRONLY | O_CLOEXEC);
        // A signal alone does not end the wait: open is tried again unless `interrupted` is set
        // and returns true.
        if (fd < 0 && (errno != EINTR || (interrupted && interrupted())))
        {
            error = "cannot write " + path + (errno == EINTR ? " (interrupted)" : "");
            return false;
        }
    }

    juce::FileInputStream in (temporary);
    bool ok = in.openedOk();
    char chunk[1 << 16];
    while (ok && ! in.isExhausted() && ! (interrupted && interrupted()))
    {
        const int n = in.read (chunk, sizeof (chunk));
        ok = n > 0 && writeAll (fd, chunk, static_cast<size_t> (n));
    }
    // A stop with data still unread counts as a failure; one that comes after the last chunk does
    // not.
    ok = ok && in.isExhausted();
    ::close (fd);

    if (! ok)
        error = "cannot write " + path + (errno == ENOSPC ? " (no space left)" : "");
    return ok;
}

} // namespace ze4417
