/*
 * Turns a preset name into one file, and prints the preset folder as an indented tree. A lookup
 * first tests four exact paths and only then searches the whole tree by file name, so a direct
 * path wins over a name shared by several presets. The listing recurses folder by folder, each
 * level building its text before its parent decides whether to show it. Nothing is cached: every
 * call reads the disk again.
 */
#include "PresetLookup.h"

#include "processor/PresetFiles.h"

namespace ze4417
{

namespace
{
    juce::String withExtension (const juce::String& name)
    {
        return name.endsWithIgnoreCase (presets::fileExtension) ? name : name + presets::fileExtension;
    }

    // Natural order compares numbers by value, so "Lead 2" comes before "Lead 10".
    juce::Array<juce::File> sortedChildren (const juce::File& folder, int type, const juce::String& pattern)
    {
        auto children = folder.findChildFiles (type, false, pattern);
        std::sort (children.begin(), children.end(),
            [] (const juce::File& a, const juce::File& b) { return a.getFileName().compareNatural (b.getFileName()) < 0; });
        return children;
    }
} // namespace

PresetLookup::PresetLookup (juce::File presetFolder)
    : folder (std::move (presetFolder))
{
}

std::optional<juce::File> PresetLookup::find (const juce::String& name, juce::String& error) const
{
    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto native = name.replaceCharacter ('\\', '/');
    // The current folder comes before the preset folder, and within each the name as typed comes
    // before the one with the extension added. existsAsFile passes over a folder that happens to
    // have the name.
    for (const auto& candidate : { here.getChildFile (native), here.getChildFile (withExtension (native)),
             folder.getChildFile (native), folder.getChildFile (withExtension (native)) })
        if (candidate.existsAsFile())
            return candidate;

    // A name with a slash is a path, so it either matched above or is an error; only a bare name
    // is searched for in the tree.
    const auto named = native.containsChar ('/') ? juce::Array<juce::File>() : presetsNamed (native);
    if (named.size() == 1)
        return named.getFirst();

    if (named.isEmpty())
    {
        error = "no such preset: '" + name + "' is not a file here, nor a preset in " + folder.getFullPathName()
            + " (--list-presets shows them)";
        return std::nullopt;
    }

    juce::StringArray paths;
    for (const auto& file : named)
        paths.add (file.getRelativePathFrom (folder));
    paths.sortNatural();
    error = "several presets are named '" + name + "'; give the path: " + paths.joinIntoString (", ");
    return std::nullopt;
}

juce::Array<juce::File> PresetLookup::presetsNamed (const juce::String& name) const
{
    juce::Array<juce::File> found;
    if (! folder.isDirectory())
        return found;
    // Whole file names are compared, ignoring case: "lead" finds "Lead" in any subfolder but not
    // "Lead 2".
    const auto wanted = withExtension (name);
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, presets::filePattern))
        if (file.getFileName().equalsIgnoreCase (wanted))
            found.add (file);
    return found;
}

juce::String PresetLookup::listTree() const
{
    juce::String out;
    if (folder.isDirectory())
        listFolder (folder, 0, out);
    if (out.isEmpty())
        return "no presets in " + folder.getFullPathName() + "\n";
    return folder.getFullPathName() + "\n" + out;
}

void PresetLookup::listFolder (const juce::File& current, int depth, juce::String& out) const
{
    const auto indent = juce::String::repeatedString ("  ", depth + 1);
    for (const auto& sub : sortedChildren (current, juce::File::findDirectories, "*"))
    {
        // The subfolder's text is collected separately so that a folder with no presets at any
        // depth leaves no heading behind.
        juce::String inside;
        listFolder (sub, depth + 1, inside);
        if (inside.isNotEmpty())
            out << indent << sub.getFileName() << "/\n"
                << inside;
    }
    for (const auto& file : sortedChildren (current, juce::File::findFiles, presets::filePattern))
        out << indent << file.getFileNameWithoutExtension() << "\n";
}

} // namespace ze4417
