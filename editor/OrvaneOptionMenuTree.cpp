#include "editor/OrvaneOptionMenuTree.h"

namespace ze4417
{

namespace
{
    /** Folder links can form a loop; the tree stops this deep. */
    constexpr int maximumDepth = 16;

    /** A name with the accents of Latin letters taken off ("Écho" reads
        "Echo"), so that names sort as people read them: an accented letter
        beside its base letter, not after Z. */
    juce::String withoutAccents (const juce::String& name)
    {
        // The base letter of each of U+00C0 to U+017F, "." where there is none.
        static const char* const bases = "AAAAAA.CEEEEIIII.NOOOOO..UUUUY..aaaaaa.ceeeeiiii.nooooo..uuuuy.y"
                                         "AaAaAaCcCcCcCcDd..EeEeEeEeEeGgGgGgGgHh..IiIiIiIiI...JjKk.LlLlLl...."
                                         "NnNnNn...OoOoOo..RrRrRrSsSsSsSsTtTt..UuUuUuUuUuUuWwYyYZzZzZz.";
        juce::String folded;
        folded.preallocateBytes (name.getNumBytesAsUTF8());
        for (auto p = name.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            const auto base = c >= 0xC0 && c < 0x180 ? bases[c - 0xC0] : '.';
            folded += base != '.' ? (juce::juce_wchar) base : c;
        }
        return folded;
    }

    /** Entries in name order as people read it: digits by their number,
        case and accents set aside (then used to break ties). The file
        system's own order is arbitrary on Linux, and a preset list must stay
        put between two visits. */
    juce::Array<juce::File> sortedChildren (const juce::File& folder, int whatToLookFor, const juce::String& pattern)
    {
        auto children = folder.findChildFiles (whatToLookFor, false, pattern);
        struct ByName
        {
            static int compareElements (const juce::File& a, const juce::File& b)
            {
                // By the names as shown, without the extension.
                const auto shownA = a.getFileNameWithoutExtension(), shownB = b.getFileNameWithoutExtension();
                for (const auto order : { withoutAccents (shownA).compareNatural (withoutAccents (shownB)), shownA.compareNatural (shownB) })
                    if (order != 0)
                        return order;
                return a.getFileName().compareNatural (b.getFileName());
            }
        } byName;
        children.sort (byName);
        return children;
    }

    bool hasRealEntry (const juce::PopupMenu& menu)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                return true;
        return false;
    }
} // namespace

OrvaneOptionMenuTree::OrvaneOptionMenuTree (const juce::String& name)
    : juce::Label (name, {})
{
    rootFolder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName();
    setJustificationType (juce::Justification::centred);
    setEditable (false, false);
}

juce::String OrvaneOptionMenuTree::toNativeSeparators (const juce::String& path)
{
    return path.replaceCharacter ('\\', juce::File::getSeparatorChar());
}

void OrvaneOptionMenuTree::setRootFolder (const juce::String& path)
{
    const auto native = toNativeSeparators (path);
    // One spelling of the root (no trailing separator), so that paths found
    // below it compare equal to paths joined with it.
    rootFolder = juce::File::isAbsolutePath (native) ? juce::File (native).getFullPathName() : native;
}

void OrvaneOptionMenuTree::setCurrentFile (const juce::String& path)
{
    currentFile = toNativeSeparators (path);
}

void OrvaneOptionMenuTree::setIncludeSubfolders (bool shouldInclude)
{
    includeSubfolders = shouldInclude;
}

void OrvaneOptionMenuTree::setFilePattern (const juce::String& pattern)
{
    filePattern = pattern;
}

juce::String OrvaneOptionMenuTree::getFilePath (int index) const
{
    return filePaths[index];
}

juce::String OrvaneOptionMenuTree::getFileName (int index) const
{
    return fileNames[index];
}

juce::File OrvaneOptionMenuTree::resolve (const juce::String& path) const
{
    const auto native = toNativeSeparators (path);

    if (juce::File::isAbsolutePath (native))
        return juce::File (native);

    return juce::File (rootFolder).getChildFile (native);
}

juce::String OrvaneOptionMenuTree::relativeToRoot (const juce::String& fullPath) const
{
    const auto prefix = rootFolder + juce::File::getSeparatorString();

    if (rootFolder.isNotEmpty() && fullPath.startsWith (prefix))
        return fullPath.substring (prefix.length());

    return fullPath;
}

void OrvaneOptionMenuTree::selectIndex (int id)
{
    if (id <= 0 || id > nextItemId - 1 || filePaths.isEmpty())
        return;

    currentIndex = id;
    currentFile = relativeToRoot (filePaths[id - 1]);
    setText (fileNames[id - 1], juce::dontSendNotification);
}

void OrvaneOptionMenuTree::selectNext()
{
    selectIndex (currentIndex < nextItemId - 1 ? currentIndex + 1 : 1);
}

void OrvaneOptionMenuTree::selectPrevious()
{
    selectIndex (currentIndex > 1 ? currentIndex - 1 : nextItemId - 1);
}

bool OrvaneOptionMenuTree::rebuildMenu()
{
    menus.clear();
    menuCount = 0;
    nextItemId = 1;
    filePaths.clear();
    fileNames.clear();

    bool found = false;
    buildMenu (juce::File (rootFolder), 0, found);
    return found;
}

const juce::PopupMenu& OrvaneOptionMenuTree::getRootMenu() const
{
    static const juce::PopupMenu empty;
    return menus.empty() ? empty : menus.back();
}

int OrvaneOptionMenuTree::buildMenu (const juce::File& folder, int depth, bool& found)
{
    juce::PopupMenu menu;

    if (includeSubfolders && depth < maximumDepth)
    {
        for (const auto& sub : sortedChildren (folder, juce::File::findDirectories, "*"))
        {
            const auto index = buildMenu (sub, depth + 1, found);
            const auto& subMenu = menus[(size_t) index];
            menu.addSubMenu (sub.getFileName(), subMenu, hasRealEntry (subMenu));
        }
    }

    addFileItems (menu, folder, found);

    menus.push_back (std::move (menu));
    menuCount = (int) menus.size();
    return menuCount - 1;
}

void OrvaneOptionMenuTree::addFileItems (juce::PopupMenu& menu, const juce::File& folder, bool& found)
{
    const auto currentPath = resolve (currentFile).getFullPathName();

    for (const auto& file : sortedChildren (folder, juce::File::findFiles, filePattern))
    {
        const auto path = file.getFullPathName();
        const bool ticked = currentFile.isNotEmpty() && path == currentPath;

        if (ticked)
        {
            found = true;
            currentIndex = nextItemId;
        }

        menu.addItem (nextItemId, file.getFileNameWithoutExtension(), true, ticked);
        filePaths.add (path);
        fileNames.add (file.getFileNameWithoutExtension());
        ++nextItemId;
    }
}

} // namespace ze4417
