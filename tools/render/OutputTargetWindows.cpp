// Windows: what a path is, asked of the file system through its handles
// (the POSIX version is OutputTargetPosix.cpp, what both share is in
// OutputTarget.cpp). Windows has no pipes or devices by file name that a
// musician would render into, so every output is a file.
#include "OutputTarget.h"

#include <windows.h>

namespace ze4417
{

namespace
{
    juce::File partialBeside (const juce::File& destination)
    {
        return destination.getSiblingFile (destination.getFileName() + ".partial").getNonexistentSibling (false);
    }

    /** The volume and file index of an existing file, which name it alone
        whatever path (case, short name, link) reaches it. */
    bool fileIdentity (const juce::File& file, BY_HANDLE_FILE_INFORMATION& info)
    {
        const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), 0,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        const auto ok = GetFileInformationByHandle (handle, &info) != 0;
        CloseHandle (handle);
        return ok;
    }

    bool sameFile (const juce::File& a, const juce::File& b)
    {
        BY_HANDLE_FILE_INFORMATION first {}, second {};
        return fileIdentity (a, first) && fileIdentity (b, second)
            && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
            && first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
    }
} // namespace

std::optional<OutputTarget> OutputTarget::choose (const juce::File& output, const juce::File& input, juce::String& error,
    bool& isUsageError)
{
    isUsageError = false;
    const auto path = output.getFullPathName();

    if (output.isDirectory())
    {
        error = "cannot write " + path + ": it is a folder";
        return std::nullopt;
    }

    if (output.existsAsFile() && sameFile (output, input))
    {
        error = "OUTPUT " + path + " is the same file as INPUT; choose another name";
        isUsageError = true;
        return std::nullopt;
    }

    return OutputTarget (Kind::file, output, partialBeside (output));
}

bool OutputTarget::isStream (const juce::File&)
{
    return false;
}

// Never reached: no output here is a stream.
bool OutputTarget::copyIntoStream (juce::String& error, const std::function<bool()>&)
{
    error = "cannot write " + destination.getFullPathName() + ": not a file";
    return false;
}

} // namespace ze4417
