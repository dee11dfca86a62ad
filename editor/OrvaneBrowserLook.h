#pragma once

#include "editor/OrvaneLookAndFeel.h"

#include <memory>

namespace ze4417
{

/** The look of the SAVE AS browser's framework parts in the pedal's style:
    dark fields with light text, an up arrow drawn as the pedal's captions
    are, and folder and preset icons in the panel's greys and the pedal's
    amber instead of the framework's blue. Everything is drawn from paths,
    so it stays sharp at 2x. */
class OrvaneBrowserLook final : public OrvaneLookAndFeel
{
public:
    OrvaneBrowserLook();

    juce::Button* createFileBrowserGoUpButton() override;
    const juce::Drawable* getDefaultFolderImage() override;
    const juce::Drawable* getDefaultDocumentFileImage() override;
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
        bool highlighted, bool down) override;
    /** A row of the list: its icon and its name, in a face that has the
        name's characters. */
    void drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file, const juce::String& filename,
        juce::Image* icon, const juce::String& fileSizeDescription, const juce::String& fileTimeDescription, bool isDirectory,
        bool isItemSelected, int itemIndex, juce::DirectoryContentsDisplayComponent& list) override;

private:
    std::unique_ptr<juce::Drawable> folderIcon, presetIcon;
};

} // namespace ze4417
