#pragma once

#include "editor/Orvane2StateKickButton.h"
#include "editor/PanelSupport.h"

namespace ze4417
{

/** The message panel: a warning or error icon, a centred message and one
    (OK) or two (OK, CANCEL) buttons, over the whole editor. Modal while
    shown; both buttons close it unless a subclass gives OK a task. */
class OrvaneAlertComponent : public juce::Component,
                             public juce::Button::Listener
{
public:
    explicit OrvaneAlertComponent (const juce::String& name);

    virtual void setMessage (const juce::String& text);
    /** Shows the panel with 1 or 2 buttons; any other count does nothing. */
    virtual void show (int buttons, int newIconKind);
    virtual void hide();
    virtual void okClicked();
    virtual void cancelClicked();
    virtual void setParentModal (bool shouldGiveUpParentModal);

    juce::String getMessage() const { return titleText.getText(); }
    int getIconKind() const noexcept { return iconKind; }
    Orvane2StateKickButton& getOkButton() noexcept { return okButton; }
    Orvane2StateKickButton& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    /** Escape answers CANCEL (or closes a message); Return answers OK where
        OK is the only answer, never for a question. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** Announced as a dialog, by its title. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    juce::Image background;
    juce::Image icon;
    int iconKind = panels::warningIcon;
    int okKind = panels::okKind;
    int cancelKind = panels::cancelKind;
    bool parentModal = false;
    juce::Label titleText { "titleText_" };
    Orvane2StateKickButton okButton { "OK" };
    Orvane2StateKickButton cancelButton { "CANCEL" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneAlertComponent)
};

} // namespace ze4417
