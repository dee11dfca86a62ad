#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** The about panel: the product's name, credits and version over the whole
    editor. Modal while shown; a click anywhere closes it. */
class OrvaneSplashScreen final : public juce::Component
{
public:
    explicit OrvaneSplashScreen (const juce::String& name);

    /** Completes the printed "Version" caption. */
    void setVersionText (const juce::String& text);
    juce::String getVersionText() const { return versionLabel.getText(); }

    void show();
    void hide();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    /** Escape, Return or Space closes it, as a click does. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** Announced as a dialog, by its title. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    juce::Image image;
    juce::Label versionLabel { "versionLabel_" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneSplashScreen)
};

} // namespace ze4417
