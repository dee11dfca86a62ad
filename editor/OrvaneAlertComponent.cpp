/*
 * A modal message box with an icon and one or two buttons. The constructor loads the images and
 * registers for clicks, setMessage fills in the text, and show arranges the buttons before the box
 * appears. Mouse clicks and keys both end in okClicked or cancelClicked, which call hide. show and
 * hide both pass parentModal on, so setParentModal has to be called before show to have an effect
 * on it.
 */
#include "editor/OrvaneAlertComponent.h"

#include "editor/AssetImages.h"
#include "editor/FilmstripFrame.h"
#include "editor/PanelSupport.h"

namespace ze4417
{

OrvaneAlertComponent::OrvaneAlertComponent (const juce::String& name)
    : juce::Component (name)
{
    background = loadAssetImage ("panel_dialog_png");
    setSize (panels::width, panels::height);
    icon = panels::iconImage (iconKind);

    titleText.setJustificationType (juce::Justification::centred);
    titleText.setColour (juce::Label::textColourId, panels::textColour);
    addAndMakeVisible (titleText);

    okButton.setImage (panels::buttonImage (okKind));
    cancelButton.setImage (panels::buttonImage (cancelKind));
    for (auto* button : { &okButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }
}

void OrvaneAlertComponent::setMessage (const juce::String& text)
{
    titleText.setText (text, juce::dontSendNotification);
    // The component's title is what assistive technology reads as its name, so it follows the
    // visible text.
    setTitle (text);
}

void OrvaneAlertComponent::show (int buttons, int newIconKind)
{
    // Any other count is ignored before anything changes, so the box is neither shown nor made
    // modal.
    if (buttons != 1 && buttons != 2)
        return;

    panels::showModal (*this, parentModal);

    // The icon is fetched again only when its kind changes; otherwise the image from the last time
    // is reused.
    if (newIconKind != iconKind)
    {
        iconKind = newIconKind;
        icon = panels::iconImage (iconKind);
    }

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    titleText.setBounds (juce::Rectangle<float> (w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f).toNearestInt());

    if (buttons == 2)
    {
        // The pair spans x from 16 to 311, with a gap of 31 between the buttons. The single button
        // below runs from 97 to 229, around the same middle to within a pixel.
        okButton.setBounds (16, 307, 132, 51);
        cancelButton.setBounds (179, 307, 132, 51);
        cancelButton.setVisible (true);
    }
    else
    {
        okButton.setBounds (97, 307, 132, 51);
        // The cancel button's visibility also records which form is showing: keyPressed reads it
        // to decide what Escape and Return do.
        cancelButton.setVisible (false);
    }

    okButton.setVisible (true);
    setVisible (true);
    repaint();
}

void OrvaneAlertComponent::hide()
{
    panels::hideModal (*this, parentModal);
}

void OrvaneAlertComponent::okClicked()
{
    hide();
}

void OrvaneAlertComponent::cancelClicked()
{
    hide();
}

void OrvaneAlertComponent::setParentModal (bool shouldGiveUpParentModal)
{
    parentModal = shouldGiveUpParentModal;
}

void OrvaneAlertComponent::paint (juce::Graphics& g)
{
    drawAssetImageAt (g, background, 0, 0);

    if (icon.isValid())
        drawAssetImageAt (g, icon, juce::roundToInt (getWidth() * 0.5) - icon.getWidth() / 2, 12);
}

bool OrvaneAlertComponent::keyPressed (const juce::KeyPress& key)
{
    // Escape cancels when that is on offer and otherwise confirms, so it closes the box in either
    // form.
    if (key == juce::KeyPress::escapeKey)
    {
        if (cancelButton.isVisible())
            cancelClicked();
        else
            okClicked();
        return true;
    }

    // Return confirms only when OK is the sole choice. With two buttons the key is reported as
    // unused, so it does not choose for the user.
    if (key == juce::KeyPress::returnKey && ! cancelButton.isVisible())
    {
        okClicked();
        return true;
    }
    return false;
}

// Both buttons report to this one listener, so the address tells them apart.
void OrvaneAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        okClicked();
    else if (button == &cancelButton)
        cancelClicked();
}

std::unique_ptr<juce::AccessibilityHandler> OrvaneAlertComponent::createAccessibilityHandler()
{
    return panels::dialogHandler (*this);
}

} // namespace ze4417
