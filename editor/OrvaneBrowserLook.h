#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ze4417
{

/** The look of the SAVE AS browser's framework parts in the pedal's style:
    dark fields with light text, an up arrow drawn as the pedal's captions
    are, and folder and preset icons in the panel's greys and the pedal's
    amber instead of the framework's blue. Everything is drawn from paths,
    so it stays sharp at 2x. */
class OrvaneBrowserLook final : public juce::LookAndFeel_V3
{
public:
    OrvaneBrowserLook();

    juce::Button* createFileBrowserGoUpButton() override;
    const juce::Drawable* getDefaultFolderImage() override;
    const juce::Drawable* getDefaultDocumentFileImage() override;
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
        bool highlighted, bool down) override;

private:
    std::unique_ptr<juce::Drawable> folderIcon, presetIcon;
};

} // namespace ze4417
