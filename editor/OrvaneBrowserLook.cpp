/*
 * Dresses the framework's file browser in the panel's dark colours and draws its icons, buttons
 * and list rows. The constructor does the setup once: it stores a colour for each listed ID and
 * builds the folder and preset icons as path drawables. Painting later reads both back, the
 * colours through findColour() and the icons through the two image getters, so the row painter
 * needs no state of its own. File names go through FontFallback, which picks between one face for
 * the whole name and drawing it in pieces.
 */
#include "editor/OrvaneBrowserLook.h"

#include "editor/FontFallback.h"
#include "editor/PanelSupport.h"

namespace ze4417
{

namespace
{
    // Shared by the colour table in the constructor and by drawButtonBackground(), so a change
    // here moves the boxes and the buttons together.
    const juce::Colour field { 0xff1e2024 };
    const juce::Colour rim { 0xff3a3e46 };
    const juce::Colour highlight { 0xff5a6270 };
    // The amber of the pedal's logo and LED ring.
    const juce::Colour amber { 0xffd9a441 };

    // Makes a drawable with its own copy of the path, so the caller's local path may go out of
    // scope. The 1 unit stroke is centred on the path: an edge at 0.5 covers 0 to 1, a whole pixel
    // at normal size, which is why the icons' outer edges lie on half units.
    std::unique_ptr<juce::Drawable> filledPath (const juce::Path& path, juce::Colour fill, juce::Colour stroke)
    {
        auto drawable = std::make_unique<juce::DrawablePath>();
        drawable->setPath (path);
        drawable->setFill (fill);
        drawable->setStrokeFill (stroke);
        drawable->setStrokeType (juce::PathStrokeType (1.0f));
        return drawable;
    }
} // namespace

OrvaneBrowserLook::OrvaneBrowserLook()
{
    // The browser's inner list, boxes and labels look their colours up in
    // their look-and-feel, not in their parent.
    const std::pair<int, juce::Colour> colours[] {
        { juce::DirectoryContentsDisplayComponent::textColourId, panels::textColour },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, highlight },
        { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colours::white },
        { juce::ListBox::backgroundColourId, field },
        { juce::ListBox::outlineColourId, rim },
        { juce::FileBrowserComponent::currentPathBoxBackgroundColourId, field },
        { juce::FileBrowserComponent::currentPathBoxTextColourId, panels::textColour },
        { juce::FileBrowserComponent::currentPathBoxArrowColourId, panels::textColour },
        { juce::FileBrowserComponent::filenameBoxBackgroundColourId, field },
        { juce::FileBrowserComponent::filenameBoxTextColourId, panels::textColour },
        { juce::ComboBox::backgroundColourId, field },
        { juce::ComboBox::textColourId, panels::textColour },
        { juce::ComboBox::outlineColourId, rim },
        { juce::ComboBox::arrowColourId, panels::textColour },
        { juce::TextEditor::backgroundColourId, field },
        { juce::TextEditor::textColourId, panels::textColour },
        { juce::TextEditor::outlineColourId, rim },
        { juce::TextEditor::focusedOutlineColourId, highlight },
        { juce::TextButton::buttonColourId, field },
        { juce::Label::textColourId, panels::textColour },
        { juce::ScrollBar::thumbColourId, highlight },
        { juce::PopupMenu::backgroundColourId, field },
        { juce::PopupMenu::textColourId, panels::textColour },
        { juce::PopupMenu::highlightedBackgroundColourId, highlight },
    };
    // IDs outside the table keep what the base look gives them. drawFileBrowserRow() relies on the
    // three DirectoryContentsDisplayComponent entries being set here.
    for (const auto& [id, colour] : colours)
        setColour (id, colour);
    setDefaultSansSerifTypefaceName (panels::typefaceName);

    // A folder: a tab and a body, drawn in a 16 x 13 box.
    juce::Path folder;
    folder.startNewSubPath (0.5f, 2.0f);
    folder.lineTo (6.0f, 2.0f);
    folder.lineTo (7.5f, 3.5f);
    folder.lineTo (15.5f, 3.5f);
    folder.lineTo (15.5f, 12.5f);
    folder.lineTo (0.5f, 12.5f);
    folder.closeSubPath();
    folderIcon = filledPath (folder, panels::textColour.darker (0.4f), panels::textColour);

    // A preset file: a page with a folded corner, in amber.
    juce::Path page;
    page.startNewSubPath (2.5f, 0.5f);
    page.lineTo (9.5f, 0.5f);
    page.lineTo (13.5f, 4.5f);
    page.lineTo (13.5f, 15.5f);
    page.lineTo (2.5f, 15.5f);
    page.closeSubPath();
    // An open sub-path: it adds only the two inner edges of the fold. The diagonal from (9.5, 0.5)
    // to (13.5, 4.5) is already an edge of the page outline and would otherwise be stroked twice.
    page.startNewSubPath (9.5f, 0.5f);
    page.lineTo (9.5f, 4.5f);
    page.lineTo (13.5f, 4.5f);
    // The fill is mostly transparent, so a selected row's highlight shows through the page while
    // the outline stays full amber.
    presetIcon = filledPath (page, amber.withAlpha (0.35f), amber);
}

juce::Button* OrvaneBrowserLook::createFileBrowserGoUpButton()
{
    // Handed over as a raw pointer: the browser that asks for the button owns it and deletes it.
    // With this style the button paints its background through drawButtonBackground() and the
    // arrow on top.
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    // Points from (50, 100) up to (50, 0): the head is 100 wide and takes the upper 50 units, the
    // shaft is 40 wide and takes the rest. The button scales it to fit, so only the proportions
    // matter.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath normal, over;
    normal.setPath (arrow);
    normal.setFill (panels::textColour);
    over.setPath (arrow);
    over.setFill (juce::Colours::white);
    // The button copies both drawables, so handing it the addresses of locals is fine.
    button->setImages (&normal, &over);
    return button;
}

// The look keeps ownership of this icon and of the document icon; callers only borrow the pointer,
// which is valid as long as the look lives.
const juce::Drawable* OrvaneBrowserLook::getDefaultFolderImage()
{
    return folderIcon.get();
}

const juce::Drawable* OrvaneBrowserLook::getDefaultDocumentFileImage()
{
    return presetIcon.get();
}

// The colour passed in is ignored, so a button's own colour ID has no effect here. Pressed wins
// over hovered. The half pixel inset keeps the 1 pixel rim on whole pixels and inside the button's
// bounds.
void OrvaneBrowserLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
    bool highlighted, bool down)
{
    // A dark field with the panel's rim, like the boxes beside it.
    const auto area = button.getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (down ? highlight : (highlighted ? field.brighter (0.15f) : field));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (rim);
    g.drawRoundedRectangle (area, 3.0f, 1.0f);
}

void OrvaneBrowserLook::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
    const juce::String& filename, juce::Image* icon, const juce::String&, const juce::String&, bool isDirectory,
    bool isItemSelected, int, juce::DirectoryContentsDisplayComponent&)
{
    // Other rows are left unfilled, so the list's own background shows.
    if (isItemSelected)
        g.fillAll (findColour (juce::DirectoryContentsDisplayComponent::highlightColourId));

    constexpr int iconWidth = 32;
    // The icon cell is 32 wide with a margin of 2: a row 24 high gives an area of 28 x 20. With
    // onlyReduceInSize a small icon stays at its own size, centred, and only a larger one is
    // scaled.
    const juce::Rectangle<float> iconArea (2.0f, 2.0f, iconWidth - 4.0f, (float) height - 4.0f);
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
    // An image supplied for the file wins; without a valid one the row falls back to the path icon
    // for its kind.
    if (icon != nullptr && icon->isValid())
        g.drawImageWithin (*icon, 2, 2, iconWidth - 4, height - 4, placement, false);
    else if (auto* drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
        drawable->drawWithin (g, iconArea, placement, 1.0f);

    const auto colour = findColour (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                                   : juce::DirectoryContentsDisplayComponent::textColourId);
    g.setColour (colour);
    // The text height follows the row: 24 high gives 16.8. The font is chosen for this very name,
    // so neighbouring rows may use different faces.
    const auto font = FontFallback::fontShowing (juce::Font ((float) height * 0.7f), filename);
    const juce::Rectangle<int> textArea (iconWidth, 0, width - iconWidth, height);
    // Even the chosen face may lack some characters of a name that mixes scripts; only then is the
    // name drawn in pieces, with the colour passed along.
    if (FontFallback::covers (font, filename))
    {
        g.setFont (font);
        g.drawFittedText (filename, textArea, juce::Justification::centredLeft, 1);
    }
    else
    {
        FontFallback::drawText (g, filename, font, textArea, juce::Justification::centredLeft, colour);
    }
}

} // namespace ze4417
