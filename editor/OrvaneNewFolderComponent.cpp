/*
 * Runs a small modal dialog that turns a typed name into a folder below the browser's root. show
 * opens it empty and starts a timer that keeps OK in step with the text field. OK and Return both
 * end in createFolder, while CANCEL and Escape only hide the dialog. A refused name or a failed
 * creation is reported by the alert child, and the typed text stays.
 */
#include "editor/OrvaneNewFolderComponent.h"

#include "editor/AssetImages.h"
#include "editor/FilmstripFrame.h"
#include "editor/FontFallback.h"
#include "editor/PanelSupport.h"

namespace ze4417
{

OrvaneNewFolderComponent::OrvaneNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* browser, const juce::String& question)
    : juce::Component (name)
    , fileBrowser (browser)
{
    background = loadAssetImage ("panel_dialog_png");
    setSize (panels::width, panels::height);

    titleText.setText (question, juce::dontSendNotification);
    setTitle (question);
    titleText.setJustificationType (juce::Justification::centred);
    titleText.setColour (juce::Label::textColourId, panels::textColour);
    titleText.setBounds (juce::Rectangle<float> (0.0f, getHeight() * 0.3f, (float) getWidth(), getHeight() * 0.3f).toNearestInt());
    addAndMakeVisible (titleText);

    textEditor.setBounds (23, 229, 280, 24);
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1e2024));
    textEditor.setColour (juce::TextEditor::textColourId, panels::textColour);
    textEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff5a6270));
    textEditor.setColour (juce::CaretComponent::caretColourId, panels::textColour);
    textEditor.addListener (this);
    addAndMakeVisible (textEditor);

    okButton.setImage (panels::buttonImage (panels::okKind));
    okButton.setBounds (16, 307, 132, 51);
    cancelButton.setImage (panels::buttonImage (panels::cancelKind));
    cancelButton.setBounds (179, 307, 132, 51);
    for (auto* button : { &okButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    alertComponent.setBounds (0, 0, panels::width, panels::height);
    alertComponent.setParentModal (true);
    // Added last and hidden, so that it lies over the whole panel once showError opens it.
    addChildComponent (alertComponent);
}

void OrvaneNewFolderComponent::setParentModal (bool shouldGiveUpParentModal)
{
    // show and hide both pass this flag on, so it should keep one value from opening to closing.
    parentModal = shouldGiveUpParentModal;
}

void OrvaneNewFolderComponent::show()
{
    panels::showModal (*this, parentModal);
    textEditor.clear(); // also forgets the undo history
    setVisible (true);
    // JUCE lets only a component that is on screen take the keyboard focus.
    if (isShowing())
        textEditor.grabKeyboardFocus();
    // Dims OK at once for the emptied field; waiting for the first tick would leave its old state
    // for 200 ms.
    timerCallback();
    startTimer (200);
}

void OrvaneNewFolderComponent::hide()
{
    panels::hideModal (*this, parentModal);
    stopTimer();
}

void OrvaneNewFolderComponent::timerCallback()
{
    const bool named = textEditor.getText().isNotEmpty();
    okButton.setAlpha (named ? 1.0f : 0.5f);
    okButton.setEnabled (named);
}

void OrvaneNewFolderComponent::paint (juce::Graphics& g)
{
    drawAssetImageAt (g, background, 0, 0);
}

void OrvaneNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        createFolder();
    else if (button == &cancelButton)
        hide();
}

void OrvaneNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Return obeys the same gate as a click on OK, as set by the last timer tick.
    if (okButton.isEnabled())
        createFolder();
}

void OrvaneNewFolderComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    FontFallback::fitTextEditor (editor);
}

void OrvaneNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    hide();
}

bool OrvaneNewFolderComponent::keyPressed (const juce::KeyPress& key)
{
    // Covers Escape while the focus is outside the text field, whose own Escape arrives as a
    // listener call.
    if (key != juce::KeyPress::escapeKey)
        return false;

    hide();
    return true;
}

void OrvaneNewFolderComponent::createFolder()
{
    const auto typed = textEditor.getText().trim();

    // A folder is made here, in the folder shown, and seen in the preset
    // menu: a separator would make it elsewhere, and a leading dot would
    // hide it (the file-name rule below would silently turn "../x" into
    // the hidden "..x").
    if (typed.containsAnyOf ("/\\") || typed.startsWithChar ('.'))
    {
        showError ("A folder name cannot contain / or \\ or begin with a dot. Try a different name.");
        return;
    }

    const auto name = juce::File::createLegalFileName (typed);

    if (name.isEmpty() || fileBrowser == nullptr)
        return;

    const auto folder = fileBrowser->getRoot().getChildFile (name);

    // createDirectory also succeeds on a folder that is already there, so a name in use has to be
    // caught first; a plain file of that name counts too.
    if (folder.exists())
    {
        showError ("The folder name already exist! Try different name.");
        return;
    }

    if (folder.createDirectory().failed())
    {
        showError ("Couldn't create the folder! Try different name.");
        return;
    }

    // The list is re-read only after success, so the new folder is in it when the dialog closes.
    fileBrowser->refresh();
    hide();
}

void OrvaneNewFolderComponent::showError (const juce::String& message)
{
    alertComponent.setMessage (message);
    alertComponent.show (panels::okOnly, panels::warningIcon);
}

std::unique_ptr<juce::AccessibilityHandler> OrvaneNewFolderComponent::createAccessibilityHandler()
{
    return panels::dialogHandler (*this);
}

} // namespace ze4417
