#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ze4417
{

/** A label that lists a folder tree of files as a pop-up menu: one sub-menu
    per folder, one item per file, the current file ticked. Item ids run
    depth first, a folder's sub-folders before its own files, which is also
    the order the previous and next steps walk. The lists are rebuilt from
    the disk on each rebuild and never cached otherwise.

    Paths use this system's separator; a stored path written with "\" on
    another system is read with "\" as a separator. */
class OrvaneOptionMenuTree : public juce::Label
{
public:
    explicit OrvaneOptionMenuTree (const juce::String& name);

    virtual void setRootFolder (const juce::String& path);
    virtual void setCurrentFile (const juce::String& path);
    virtual void selectIndex (int id);
    virtual void setIncludeSubfolders (bool shouldInclude);
    virtual void setFilePattern (const juce::String& pattern);
    virtual juce::String getCurrentFile() const { return currentFile; }
    virtual int getCurrentIndex() const { return currentIndex; }
    virtual juce::String getFilePath (int index) const;
    virtual juce::String getFileName (int index) const;
    virtual int getNextItemId() const { return nextItemId; }
    virtual void selectNext();
    virtual void selectPrevious();

    juce::String getRootFolder() const { return rootFolder; }

    /** Re-reads the tree; true when the current file is in it. */
    bool rebuildMenu();

    /** The root folder's menu, as last built. */
    const juce::PopupMenu& getRootMenu() const;

protected:
    /** The root folder joined with a relative path (an absolute path stands
        for itself). */
    juce::File resolve (const juce::String& path) const;

    /** A path relative to the root folder when it lies inside it, else the
        path itself. */
    juce::String relativeToRoot (const juce::String& fullPath) const;

    static juce::String toNativeSeparators (const juce::String& path);

    std::vector<juce::PopupMenu> menus;
    int menuCount = 0;
    int nextItemId = 1;
    juce::StringArray filePaths;
    juce::StringArray fileNames;
    juce::String rootFolder;
    juce::String currentFile;
    int currentIndex = 0;
    juce::String filePattern { "*" };
    bool includeSubfolders = true;

private:
    /** Builds the menu of `folder` (its sub-folders first) and returns its
        index in `menus`. */
    int buildMenu (const juce::File& folder, int depth, bool& found);
    void addFileItems (juce::PopupMenu& menu, const juce::File& folder, bool& found);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneOptionMenuTree)
};

} // namespace ze4417
