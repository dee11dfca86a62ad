#pragma once

#include "editor/Orvane2StateKickButton.h"
#include "editor/OrvaneBrowserLook.h"
#include "editor/OrvaneNewFolderComponent.h"
#include "editor/PanelSupport.h"

#include <memory>

namespace ze4417
{

/** A file browser drawn as an editor panel: the framework's browser
    component with image buttons OK, CANCEL and, when saving, NEW FOLDER.
    Modal while shown; a double click on a file presses OK. */
class OrvaneFileBrowser : public juce::Component,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          public juce::Timer
{
public:
    /** The only mode the product uses: choosing a file name to save to. */
    static constexpr int saveMode = 5;

    OrvaneFileBrowser (const juce::String& name, const juce::File& initialFolder, const juce::String& pattern,
        int mode, int titleKind, int okKind);
    ~OrvaneFileBrowser() override;

    virtual void show();
    virtual void hide();
    virtual void setUpBrowser (int browserFlags);
    virtual void okClicked();
    virtual void cancelClicked();
    virtual void newFolderClicked();
    virtual void setParentModal (bool shouldGiveUpParentModal);

    juce::FileBrowserComponent* getBrowser() noexcept { return browser.get(); }
    Orvane2StateKickButton& getOkButton() noexcept { return okButton; }
    Orvane2StateKickButton& getCancelButton() noexcept { return cancelButton; }
    Orvane2StateKickButton& getNewFolderButton() noexcept { return newFolderButton; }
    OrvaneNewFolderComponent* getNewFolderComponent() noexcept { return newFolderComponent.get(); }
    juce::String getFilePattern() const { return filePattern; }

    void timerCallback() override {}
    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    /** Escape closes the browser, as CANCEL does. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** Announced as a dialog, by its title. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File& newRoot) override;
    /** A name in any script shows in a face that has it. */
    void textEditorTextChanged (juce::TextEditor& editor) override;

    /** The folder shown, as the path box reads it: from the folder the
        browser opened in ("VantrelZE4417/Factory"), not the whole path,
        whose end a narrow box would cut off. */
    juce::String getShownPath() const;

protected:
    int getMode() const noexcept { return mode; }
    const juce::File& getInitialFolder() const noexcept { return initialFolder; }
    /** The name the file box starts with when the browser is shown. */
    virtual juce::String initialFileName() const { return {}; }

private:
    void styleBrowser();
    /** The framework browser's first child of a kind: its path box is its
        only combo box, its name field its only text field. */
    template <typename Child>
    Child* findBrowserChild() const;
    juce::ComboBox* findPathBox() const;
    /** The field the file's name is typed in. */
    juce::TextEditor* findNameBox() const;

    juce::String filePattern;
    juce::File initialFolder;
    int mode;
    int titleKind;
    int okKind;
    int cancelKind = panels::cancelKind;
    int newFolderKind = panels::newFolderKind;
    bool parentModal = false;
    juce::Image background;
    juce::Image title;
    juce::Label titleText { "titleText_" };
    Orvane2StateKickButton okButton { "OK" };
    Orvane2StateKickButton cancelButton { "CANCEL" };
    Orvane2StateKickButton newFolderButton { "New Folder" };
    OrvaneBrowserLook browserLook;
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    std::unique_ptr<juce::FileBrowserComponent> browser;
    std::unique_ptr<OrvaneNewFolderComponent> newFolderComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneFileBrowser)
};

} // namespace ze4417
