#include "processor/PresetFiles.h"

#include "processor/PatchXml.h"
#include "processor/PlatformFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417::presets
{

namespace
{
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
        return PatchLoadResult::notAPatch;

    const auto text = readPresetText (resolvePresetPath (path));
    if (! text)
        return PatchLoadResult::notAPatch;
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
