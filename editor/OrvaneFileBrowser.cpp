#include "editor/OrvaneFileBrowser.h"

#include "editor/AssetImages.h"
#include "editor/FilmstripFrame.h"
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
    if (mode == saveMode)
        setUpBrowser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
            | juce::FileBrowserComponent::warnAboutOverwriting);
}

OrvaneFileBrowser::~OrvaneFileBrowser()
{
    if (browser != nullptr)
    {
        browser->removeListener (this);
        browser->setLookAndFeel (nullptr);
    }
}

void OrvaneFileBrowser::setUpBrowser (int browserFlags)
{
    const bool files = (browserFlags & juce::FileBrowserComponent::canSelectFiles) != 0;
    // Folders are listed even when only files can be chosen, so the user can
    // open the sub-folders of the preset tree and see the ones just made.
    fileFilter = std::make_unique<juce::WildcardFileFilter> (files ? filePattern : juce::String(), "*", "Presets");

    background = loadAssetImage ("panel_browser_png");
    title = titleKind == 1 ? loadAssetImage ("title_save_as_png") : juce::Image();
    setSize (panels::width, panels::height);

    titleText.setJustificationType (juce::Justification::centred);
    titleText.setColour (juce::Label::textColourId, panels::textColour);
    addAndMakeVisible (titleText);

    browser = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialFolder, fileFilter.get(), nullptr);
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

        newFolderComponent = std::make_unique<OrvaneNewFolderComponent> ("newFolderComponent_", browser.get(),
            "Please enter the name of the new folder:");
        newFolderComponent->setParentModal (true);
        addChildComponent (*newFolderComponent);
    }
}

void OrvaneFileBrowser::styleBrowser()
{
    // The browser's inner list, boxes and labels look their colours up in
    // their look-and-feel, not in their parent: give them a dark one.
    const juce::Colour field { 0xff1e2024 };
    const std::pair<int, juce::Colour> colours[] {
        { juce::DirectoryContentsDisplayComponent::textColourId, panels::textColour },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour (0xff5a6270) },
        { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colours::white },
        { juce::ListBox::backgroundColourId, field },
        { juce::ListBox::outlineColourId, juce::Colour (0xff3a3e46) },
        { juce::FileBrowserComponent::currentPathBoxBackgroundColourId, field },
        { juce::FileBrowserComponent::currentPathBoxTextColourId, panels::textColour },
        { juce::FileBrowserComponent::currentPathBoxArrowColourId, panels::textColour },
        { juce::FileBrowserComponent::filenameBoxBackgroundColourId, field },
        { juce::FileBrowserComponent::filenameBoxTextColourId, panels::textColour },
        { juce::ComboBox::backgroundColourId, field },
        { juce::ComboBox::textColourId, panels::textColour },
        { juce::ComboBox::outlineColourId, juce::Colour (0xff3a3e46) },
        { juce::TextEditor::backgroundColourId, field },
        { juce::TextEditor::textColourId, panels::textColour },
        { juce::TextEditor::outlineColourId, juce::Colour (0xff3a3e46) },
        { juce::Label::textColourId, panels::textColour },
        { juce::ScrollBar::thumbColourId, juce::Colour (0xff5a6270) },
    };
    for (const auto& [id, colour] : colours)
        browserLook.setColour (id, colour);
    browserLook.setDefaultSansSerifTypefaceName (panels::typefaceName);
    browser->setLookAndFeel (&browserLook);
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
        if (initialFolder.isDirectory() && root != initialFolder && ! root.isAChildOf (initialFolder))
            browser->setRoot (initialFolder);

        browser->refresh();
        browser->setFileName ({});
        browser->deselectAllFiles();
    }

    if (mode == saveMode && newFolderComponent != nullptr)
        newFolderComponent->setBounds (0, 0, panels::width, panels::height);

    setVisible (true);
    timerCallback();
    startTimer (200);
}

void OrvaneFileBrowser::hide()
{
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
    okButton.triggerClick();
}

} // namespace ze4417
