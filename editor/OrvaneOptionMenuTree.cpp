#include "editor/OrvaneOptionMenuTree.h"

namespace ze4417
{

namespace
{
    /** Folder links can form a loop; the tree stops this deep. */
    constexpr int maximumDepth = 16;

    /** Entries in name order: the file system's own order is arbitrary on
        Linux, and a preset list must stay put between two visits. */
    juce::Array<juce::File> sortedChildren (const juce::File& folder, int whatToLookFor, const juce::String& pattern)
    {
        auto children = folder.findChildFiles (whatToLookFor, false, pattern);
        struct ByName
        {
            static int compareElements (const juce::File& a, const juce::File& b)
            {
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
