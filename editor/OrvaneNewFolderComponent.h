#pragma once

#include "editor/Orvane2StateKickButton.h"
#include "editor/OrvaneAlertComponent.h"

namespace ze4417
{

/** Asks for a folder name and creates the folder in the file browser's
    current folder. An empty name does nothing; a name with a path separator
    or a leading dot, a name in use or a failed creation says so and leaves
    the question open for another try. */
class OrvaneNewFolderComponent final : public juce::Component,
                                       public juce::Button::Listener,
                                       public juce::TextEditor::Listener,
                                       private juce::Timer
{
public:
    OrvaneNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* browser, const juce::String& question);

    virtual void setParentModal (bool shouldGiveUpParentModal);
    virtual void show();
    virtual void hide();

    juce::TextEditor& getTextEditor() noexcept { return textEditor; }
    Orvane2StateKickButton& getOkButton() noexcept { return okButton; }
    Orvane2StateKickButton& getCancelButton() noexcept { return cancelButton; }
    OrvaneAlertComponent& getAlert() noexcept { return alertComponent; }

    /** Enables OK only while a name has been typed. */
    void timerCallback() override;

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    /** Return makes the folder, as OK does; Escape closes, as CANCEL does. */
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    /** A name in any script shows in a face that has it. */
    void textEditorTextChanged (juce::TextEditor& editor) override;
    bool keyPressed (const juce::KeyPress& key) override;
    /** Announced as a dialog, by its title. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void createFolder();
    void showError (const juce::String& message);

    juce::Image background;
    bool parentModal = false;
    juce::FileBrowserComponent* fileBrowser;
    juce::Label titleText { "titleText_" };
    juce::TextEditor textEditor { "textEditor_" };
    Orvane2StateKickButton okButton { "OK" };
    Orvane2StateKickButton cancelButton { "CANCEL" };
    OrvaneAlertComponent alertComponent { "alertComponent_" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneNewFolderComponent)
};

} // namespace ze4417
