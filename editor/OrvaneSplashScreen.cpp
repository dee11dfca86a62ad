/*
 * Draws the about picture over a panel-sized component and closes it on a click or one of three
 * keys. The constructor loads the picture and leaves the panel hidden. Showing and hiding go
 * through the shared panel helpers, which also take the keyboard focus and later hand it back.
 */
#include "editor/OrvaneSplashScreen.h"

#include "editor/AssetImages.h"
#include "editor/FilmstripFrame.h"
#include "editor/PanelSupport.h"

namespace ze4417
{

OrvaneSplashScreen::OrvaneSplashScreen (const juce::String& name)
    : juce::Component (name)
{
    image = loadAssetImage ("about_png");
    setTitle ("About Vantrel ZE4417");
    setSize (panels::width, panels::height);

    // The same face, size and box bottom as the printed "Version" before
    // it, so that the two share a baseline.
    versionLabel.setBounds (150, 112, 100, 16);
    versionLabel.setFont (juce::Font (panels::typefaceName, 12.0f, juce::Font::plain));
    // With no border the text rests on the label's bottom edge, at y = 112 + 16 = 128.
    versionLabel.setBorderSize ({});
    versionLabel.setJustificationType (juce::Justification::bottomLeft);
    versionLabel.setColour (juce::Label::textColourId, panels::textColour);
    // A click on the version text falls through to the panel, whose mouseDown closes it.
    versionLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (versionLabel);

    setVisible (false);
}

void OrvaneSplashScreen::setVersionText (const juce::String& text)
{
    versionLabel.setText (text, juce::dontSendNotification);
}

void OrvaneSplashScreen::show()
{
    panels::showModal (*this, false);
}

void OrvaneSplashScreen::hide()
{
    panels::hideModal (*this, false);
}

void OrvaneSplashScreen::paint (juce::Graphics& g)
{
    if (image.isValid())
        drawAssetImage (g, image, image.getBounds(), getLocalBounds());
}

void OrvaneSplashScreen::mouseDown (const juce::MouseEvent&)
{
    hide();
}

bool OrvaneSplashScreen::keyPressed (const juce::KeyPress& key)
{
    // Any other key is reported as unused.
    if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey && key != juce::KeyPress::spaceKey)
        return false;

    hide();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> OrvaneSplashScreen::createAccessibilityHandler()
{
    return panels::dialogHandler (*this);
}

} // namespace ze4417
