/*
 * Shows the framework's file browser as a modal panel with image buttons. In save mode the
 * constructor builds the browser through setUpBrowser(); in other modes it stays null, so the
 * methods check for it. Each show() brings the panel up to date: folder, file list, name and path
 * text, then the timer and the keyboard focus. The buttons, Escape and a double click all end in
 * the virtual okClicked() or cancelClicked(), which here only hide the panel, so a subclass can
 * add the real work there.
 */
#include "editor/OrvaneFileBrowser.h"

#include "editor/AssetImages.h"
#include "editor/FilmstripFrame.h"
#include "editor/FontFallback.h"
#include "editor/PanelSupport.h"

namespace ze4417
{

OrvaneFileBrowser::OrvaneFileBrowser (const juce::String& name, const juce::File& folder, const juce::String& pattern,
    int browserMode, int browserTitleKind, int browserOkKind)
    : juce::Component (name)
    , filePattern (pattern.trim().isEmpty() ? juce::String ("*") : pattern)
    , initialFolder (folder)
    , mode (browserMode)
    , titleKind (browserTitleKind)
    , okKind (browserOkKind)
{
    // Compares with this class's own saveMode, not the framework's flag of the same name, which is
    // passed on below. Called from a constructor, setUpBrowser() runs in this class's version even
    // if a subclass overrides it.
    if (mode == saveMode)
        setUpBrowser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
            | juce::FileBrowserComponent::warnAboutOverwriting);
}

OrvaneFileBrowser::~OrvaneFileBrowser()
{
    // Detaches the panel and its look before the members go. Members are destroyed in reverse
    // order of declaration: first the new-folder panel, which was given a pointer to the browser,
    // then the browser, then the filter and the look the browser uses. Keep that order in the
    // header.
    if (browser != nullptr)
    {
        browser->removeListener (this);
        browser->setLookAndFeel (nullptr);
    }
}

void OrvaneFileBrowser::setUpBrowser (int browserFlags)
{
    // Decided by the flags passed in, not by the mode: the file pattern counts only when files can
    // be chosen.
    const bool files = (browserFlags & juce::FileBrowserComponent::canSelectFiles) != 0;
    // Folders are listed even when only files can be chosen, so the user can
    // open the sub-folders of the preset tree and see the ones just made.
    fileFilter = std::make_unique<juce::WildcardFileFilter> (files ? filePattern : juce::String(), "*", "Presets");

    background = loadAssetImage ("panel_browser_png");
    // Any other kind leaves a null image, which paint() skips.
    title = titleKind == 1 ? loadAssetImage ("title_save_as_png") : juce::Image();
    // The title for screen readers; the one on screen is an image.
    setTitle (mode == saveMode ? "Save preset as" : "Open preset");
    setSize (panels::width, panels::height);

    titleText.setJustificationType (juce::Justification::centred);
    titleText.setColour (juce::Label::textColourId, panels::textColour);
    addAndMakeVisible (titleText);

    // The browser keeps a plain pointer to the filter, so the filter must be made first and
    // outlive it.
    browser = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialFolder, fileFilter.get(), nullptr);
    // Ends at y = 334, just above the row of buttons that starts at 336.
    browser->setBounds (12, 59, 300, 275);
    browser->addListener (this);
    styleBrowser();
    addAndMakeVisible (*browser);

    okButton.setImage (panels::buttonImage (okKind));
    okButton.setBounds (179, 336, 132, 51);
    cancelButton.setImage (panels::buttonImage (cancelKind));
    cancelButton.setBounds (179, 386, 132, 51);
    for (auto* button : { &okButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    if (mode == saveMode)
    {
        newFolderButton.setImage (panels::buttonImage (newFolderKind));
        newFolderButton.setBounds (16, 336, 132, 51);
        newFolderButton.addListener (this);
        addAndMakeVisible (newFolderButton);

        // Made after the browser, whose pointer it takes. It is added hidden and as the last
        // child, so it lies over the browser and the buttons once shown.
        newFolderComponent = std::make_unique<OrvaneNewFolderComponent> ("newFolderComponent_", browser.get(),
            "Please enter the name of the new folder:");
        newFolderComponent->setParentModal (true);
        addChildComponent (*newFolderComponent);
    }
}

void OrvaneFileBrowser::styleBrowser()
{
    browser->setLookAndFeel (&browserLook);

    // The path box only shows where the browser is (typing a path there
    // would lead out of the preset tree); its list still navigates. Escape
    // and Return in the browser's boxes reach this panel too, so Escape
    // closes it from anywhere.
    if (auto* pathBox = findPathBox())
        pathBox->setEditableText (false);
    // getChildren() lists direct children only, so this finds the name field but not an editor
    // inside the path box.
    for (auto* child : browser->getChildren())
        if (auto* box = dynamic_cast<juce::TextEditor*> (child))
        {
            box->setEscapeAndReturnKeysConsumed (false);
            box->addListener (this);
        }
}

void OrvaneFileBrowser::textEditorTextChanged (juce::TextEditor& editor)
{
    FontFallback::fitTextEditor (editor);
}

// Takes the first match among the direct children. Gives null without a browser or a match, so
// callers must check.
template <typename Child>
Child* OrvaneFileBrowser::findBrowserChild() const
{
    if (browser != nullptr)
        for (auto* child : browser->getChildren())
            if (auto* found = dynamic_cast<Child*> (child))
                return found;
    return nullptr;
}

juce::ComboBox* OrvaneFileBrowser::findPathBox() const
{
    return findBrowserChild<juce::ComboBox>();
}

juce::TextEditor* OrvaneFileBrowser::findNameBox() const
{
    return findBrowserChild<juce::TextEditor>();
}

// For a browser opened in /Music/Presets, that folder reads "Presets", /Music/Presets/Bass reads
// "Presets/Bass", and a folder outside it, such as /Music, reads as its full path.
juce::String OrvaneFileBrowser::getShownPath() const
{
    if (browser == nullptr)
        return {};

    const auto root = browser->getRoot();
    if (root == initialFolder || ! root.isAChildOf (initialFolder))
        return root == initialFolder ? initialFolder.getFileName() : root.getFullPathName();

    return initialFolder.getFileName() + juce::File::getSeparatorString() + root.getRelativePathFrom (initialFolder);
}

void OrvaneFileBrowser::browserRootChanged (const juce::File&)
{
    // No notification is sent: the browser navigates by this box's changes and would take the
    // shortened text for a path.
    if (auto* pathBox = findPathBox())
        pathBox->setText (getShownPath(), juce::dontSendNotification);
}

bool OrvaneFileBrowser::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    // Goes through the virtual method, so a subclass's cancel work runs for Escape too. Other keys
    // are passed on.
    cancelClicked();
    return true;
}

void OrvaneFileBrowser::show()
{
    panels::showModal (*this, parentModal);
    titleText.setBounds (juce::Rectangle<float> (0.0f, getHeight() * 0.01f, (float) getWidth(), getHeight() * 0.1f).toNearestInt());

    if (browser != nullptr)
    {
        // The folder may not have existed when the browser was made (a first
        // save): start there again unless the user had gone below it.
        const auto root = browser->getRoot();
        // A sub-folder the user had opened is kept; a root elsewhere goes back to the initial
        // folder.
        if (initialFolder.isDirectory() && root != initialFolder && ! root.isAChildOf (initialFolder))
            browser->setRoot (initialFolder);

        // Picks up files saved or deleted since the panel was last open. The old selection is then
        // dropped and the name starts afresh from initialFileName(), which a subclass may
        // override.
        browser->refresh();
        browser->deselectAllFiles();
        browser->setFileName (initialFileName());
        // Called directly because the browser reports only a changed root; the path box has to be
        // shortened even when the root stayed the same.
        browserRootChanged (browser->getRoot());
    }

    if (mode == saveMode && newFolderComponent != nullptr)
        newFolderComponent->setBounds (0, 0, panels::width, panels::height);

    setVisible (true);
    // Runs the callback once at once, so a subclass that overrides it need not wait 200 ms for the
    // first tick. hide() stops the timer.
    timerCallback();
    startTimer (200);

    // The keys go to the name, selected, so that typing replaces it.
    if (auto* nameBox = findNameBox(); nameBox != nullptr && mode == saveMode && nameBox->isShowing())
    {
        nameBox->grabKeyboardFocus();
        nameBox->selectAll();
    }
}

void OrvaneFileBrowser::hide()
{
    // Passes the same flag as show() did, so setParentModal() belongs before show(), not while the
    // panel is open.
    panels::hideModal (*this, parentModal);
    stopTimer();
}

void OrvaneFileBrowser::okClicked()
{
    hide();
}

void OrvaneFileBrowser::cancelClicked()
{
    hide();
}

void OrvaneFileBrowser::newFolderClicked()
{
    // Does nothing while the folder shown is not on disk, as before a first save, since there is
    // nothing to make a folder in.
    if (browser != nullptr && newFolderComponent != nullptr && browser->getRoot().isDirectory())
        newFolderComponent->show();
}

void OrvaneFileBrowser::setParentModal (bool shouldGiveUpParentModal)
{
    parentModal = shouldGiveUpParentModal;
}

void OrvaneFileBrowser::paint (juce::Graphics& g)
{
    drawAssetImageAt (g, background, 0, 0);

    if (title.isValid())
        drawAssetImageAt (g, title, 0, 0);
}

void OrvaneFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        okClicked();
    else if (button == &cancelButton)
        cancelClicked();
    else if (button == &newFolderButton)
        newFolderClicked();
}

void OrvaneFileBrowser::fileDoubleClicked (const juce::File&)
{
    // Also Return in the name field: the framework's browser takes it as a
    // double click on the typed name.
    okButton.triggerClick();
}

std::unique_ptr<juce::AccessibilityHandler> OrvaneFileBrowser::createAccessibilityHandler()
{
    return panels::dialogHandler (*this);
}

} // namespace ze4417
