/*
 * Moves presets between files and the processor. A stored path becomes a file under the preset
 * folder, its bytes are read up to a size cap, checked as text and parsed, and the document is
 * then either loaded into the processor or compared with its current state. Saving goes the other
 * way, through a temporary file. Factory presets are copied in separately, with a stamp file in
 * the target folder recording the version already taken.
 */
#include "processor/PresetFiles.h"

#include "processor/PatchXml.h"
#include "processor/PlatformFiles.h"
#include "processor/SharedDataFolders.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <mutex>

namespace ze4417::presets
{

namespace
{
    // Null covers a blank path, a file that cannot be read and text that does not parse;
    // currentPresetDiffers passes it on to the processor as it is.
    std::unique_ptr<juce::XmlElement> parsePresetFile (const juce::String& path)
    {
        if (path.trim().isEmpty())
            return nullptr;
        if (const auto text = readPresetText (resolvePresetPath (path)))
            return patch::parseOutsideXml (*text);
        return nullptr;
    }

    // In the user's preset folder: the version whose factory presets it holds.
    constexpr const char* factoryStampName = ".factory-presets-version";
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
    // Outside Windows a backslash is an ordinary file name character, so "Leads\Solo.vzep" would
    // name one odd file instead of Solo.vzep in Leads. An absolute path is not placed under the
    // folder: getChildFile returns it as itself.
    const auto native = path.replaceCharacter ('\\', '/');
    return presetFolder().getChildFile (native);
}

std::optional<juce::String> readPresetText (const juce::File& file)
{
    const auto data = platform::readRegularFile (file, maxPresetBytes);
    if (! data)
        return std::nullopt;
    return patch::textFromOutside (data->getData(), data->getSize());
}

bool savePreset (VantrelZE4417AudioProcessor& processor, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;

    // An XML declaration naming UTF-8, no document type.
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\n";
    const auto text = processor.createPatchXml (true)->toString (format);

    // An early return below leaves the destination untouched, and the destructor deletes the
    // temporary file.
    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.writeText (text, false, false, "\n"))
            return false;
        // The stream buffers its writes, so a full disk may show only here; the status must be
        // read after the flush.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // The stream's block has ended by now, because Windows can refuse to move a file that is still
    // open.
    return temporary.overwriteTargetFileWithTemporary();
}

PatchLoadResult applyPresetText (VantrelZE4417AudioProcessor& processor, const juce::String& text)
{
    return processor.loadPatchXml (patch::parseOutsideXml (text), true);
}

PatchLoadResult loadPreset (VantrelZE4417AudioProcessor& processor, const juce::String& path)
{
    if (path.trim().isEmpty())
        return PatchLoadResult::notAPatch;

    const auto text = readPresetText (resolvePresetPath (path));
    if (! text)
        return PatchLoadResult::notAPatch;
    return applyPresetText (processor, *text);
}

PatchLoadResult loadPresetAsCurrent (VantrelZE4417AudioProcessor& processor, const juce::String& path)
{
    // Set before loading and kept when the load fails, so the refresh below runs for either
    // result.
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

int adoptFactoryPresets (const juce::File& from, const juce::File& to, const juce::String& version)
{
    const auto stamp = to.getChildFile (factoryStampName);
    // A missing stamp reads as empty text; trim() removes the line break written with the version.
    if (! from.isDirectory() || stamp.loadFileAsString().trim() == version)
        return 0;

    int copied = 0;
    bool allThere = true;
    for (const auto& entry : juce::RangedDirectoryIterator (from, true, filePattern, juce::File::findFiles))
    {
        // Subfolders are kept: Leads/Solo.vzep under `from` lands at Leads/Solo.vzep under `to`.
        const auto target = to.getChildFile (entry.getFile().getRelativePathFrom (from));
        if (target.exists())
            continue;
        if (target.getParentDirectory().createDirectory().wasOk() && entry.getFile().copyFileTo (target))
            ++copied;
        else
            allThere = false;
    }
    // A copy that failed (a full disk, a file where a folder should be) is
    // tried again at the next start, so the version is recorded only once
    // every preset is there.
    if (allThere)
        stamp.replaceWithText (version + "\n");
    return copied;
}

void adoptSharedFactoryPresets()
{
    static std::once_flag once;
    // Later callers in this process do nothing, even when the first found no shared folder.
    std::call_once (once, [] {
        if (const auto shared = shared::findData ("presets"); shared.isDirectory())
            adoptFactoryPresets (shared, presetFolder(), ZE4417_VERSION_STRING);
    });
}

} // namespace ze4417::presets
