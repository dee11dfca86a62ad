#include "EditorTestSupport.h"

#include "editor/FontFallback.h"

namespace ze4417
{
namespace
{

using P = parameters::Index;

const juce::String japanese (juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe3\x81\xae\xe3\x82\xa8\xe3\x82\xb3\xe3\x83\xbc")); // 日本のエコー
const juce::String chinese (juce::CharPointer_UTF8 ("\xe4\xb8\xad\xe6\x96\x87\xe5\x9b\x9e\xe5\xa3\xb0\xe5\xbb\xb6\xe8\xbf\x9f"));  // 中文回声延迟

class Scripts : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        test::EditorFixture::SetUp();
        if (FontFallback::familyFor (japanese[0]).isEmpty())
            GTEST_SKIP() << "no font with Japanese characters is installed (scripts/setup.sh installs fonts-droid-fallback)";
    }

    /** The preset display as drawn for a preset of that name. */
    juce::Image displayShowing (const juce::String& name)
    {
        writePreset (name + ".vzep", 0.5f);
        processor->setCurrentPresetPath (name + ".vzep");
        processor->requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset);
        tick (3);
        return test::paintControl (editor->getPresetMenu(), true); // black text: no black backdrop
    }

    /** A menu entry of that name, drawn as the preset menu draws it. */
    juce::Image menuItemShowing (const juce::String& name)
    {
        juce::Image image (juce::Image::ARGB, 200, 24, true);
        juce::Graphics g (image);
        editor->getPresetMenu().getLookAndFeel().drawPopupMenuItem (g, image.getBounds(), false, true, false, false, false,
            name, {}, nullptr, nullptr);
        return image;
    }

    static bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }
};

// A face without these characters draws the same empty box for each, so two
// different names of as many characters would look alike: with a face that
// has them, they differ, in the preset display and in the menu.
TEST_F (Scripts, NamesInOtherScriptsShowTheirCharacters)
{
    openEditor();
    EXPECT_NE (FontFallback::fontShowing (editor->getPresetMenu().getFont(), japanese).getTypefaceName(), "DejaVu Sans");
    const auto japaneseShown = displayShowing (japanese);
    const auto chineseShown = displayShowing (chinese);
    EXPECT_EQ (editor->getPresetMenu().getText(), chinese);
    EXPECT_FALSE (samePixels (japaneseShown, chineseShown));
    EXPECT_FALSE (samePixels (menuItemShowing (japanese), menuItemShowing (chinese)));

    // Latin names keep the artwork's face.
    EXPECT_EQ (FontFallback::fontShowing (juce::Font ("DejaVu Sans", 15.0f, 0), "Slapback").getTypefaceName(), "DejaVu Sans");
}

// The name fields take the face too, as they are typed into.
TEST_F (Scripts, NameFieldsTakeAFaceThatHasTheCharacters)
{
    openEditor();
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetAsItem);
    auto& browser = editor->getSaveBrowser();
    test::click (browser.getNewFolderButton());
    auto& field = browser.getNewFolderComponent()->getTextEditor();
    field.setText (japanese, true);
    test::pumpMessages(); // a text editor reports a change by message
    EXPECT_TRUE (FontFallback::hasCharacter (field.getFont().getTypefaceName(), japanese[0])) << field.getFont().getTypefaceName();
}

} // namespace
} // namespace ze4417
