#include "processor/PresetFiles.h"

#include "processor/PatchXml.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ze4417::presets
{

namespace
{
    /** Closes a file descriptor when it goes out of scope. */
    struct FileDescriptor
    {
        explicit FileDescriptor (int fd) : value (fd) {}
        ~FileDescriptor()
        {
            if (value >= 0)
                ::close (value);
        }
        int value;
    };

    /** Platform: a preset is opened as bytes, by its full (wide) name on
        Windows; on POSIX without waiting for a pipe's writer and without
        leaking the descriptor into child processes. */
    int openForReading (const juce::File& file)
    {
#ifdef _WIN32
        return ::_wopen (file.getFullPathName().toWideCharPointer(), O_RDONLY | O_BINARY);
#else
        return ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
    }

    std::unique_ptr<juce::XmlElement> parsePresetFile (const juce::String& path)
    {
        if (path.trim().isEmpty())
            return nullptr;
        if (const auto text = readPresetText (resolvePresetPath (path)))
            return patch::parseOutsideXml (*text);
        return nullptr;
    }
} // namespace

juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Orvane")
        .getChildFile ("Presets")
        .getChildFile ("VantrelZE4417");
}

bool ensurePresetFolder()
{
    const auto folder = presetFolder();
    return folder.isDirectory() || folder.createDirectory().wasOk();
}

juce::File resolvePresetPath (const juce::String& path)
{
    const auto native = path.replaceCharacter ('\\', '/');
    return presetFolder().getChildFile (native);
}

std::optional<juce::String> readPresetText (const juce::File& file)
{
    // Open without blocking (a pipe would wait for a writer), then look at
    // what was opened rather than at the name, which could change between.
    const FileDescriptor fd (openForReading (file));
    if (fd.value < 0)
        return std::nullopt;

    struct stat info {};
    if (::fstat (fd.value, &info) != 0 || ! S_ISREG (info.st_mode) || static_cast<size_t> (info.st_size) > maxPresetBytes)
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
        if (data.getSize() > maxPresetBytes)
            return std::nullopt; // grew while being read
    }

    return patch::textFromOutside (data.getData(), data.getSize());
}

bool savePreset (VantrelZE4417AudioProcessor& processor, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;

    // An XML declaration naming UTF-8, no document type.
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\n";
    const auto text = processor.createPatchXml (true)->toString (format);

    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.writeText (text, false, false, "\n"))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

PatchLoadResult applyPresetText (VantrelZE4417AudioProcessor& processor, const juce::String& text)
{
    return processor.loadPatchXml (patch::parseOutsideXml (text), true);
}

PatchLoadResult loadPreset (VantrelZE4417AudioProcessor& processor, const juce::String& path)
{
    if (path.trim().isEmpty())
        return notAPatch;

    const auto text = readPresetText (resolvePresetPath (path));
    if (! text)
        return notAPatch;
    return applyPresetText (processor, *text);
}

PatchLoadResult loadPresetAsCurrent (VantrelZE4417AudioProcessor& processor, const juce::String& path)
{
    processor.setCurrentPresetPath (path);
    const auto result = loadPreset (processor, path);
    processor.requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset);
    processor.updateHostDisplay();
    return result;
}

bool currentPresetDiffers (VantrelZE4417AudioProcessor& processor)
{
    return processor.differsFromPreset (parsePresetFile (processor.getCurrentPresetPath()));
}

} // namespace ze4417::presets
