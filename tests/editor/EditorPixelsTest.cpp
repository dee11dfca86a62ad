#include "EditorTestSupport.h"

#include "editor/FontFallback.h"

#include <cstdlib>

namespace ze4417
{
namespace
{

// The editor as a musician sees it: each scene is drawn at 1x, and the main
// ones also at 2x (a HiDPI screen: 650 x 908 pixels from the 2x artwork), and
// compared with its reference PNG under tests/editor/reference. Font rasterising may
// differ by a few levels between machines, so a pixel counts as different
// only beyond `channelTolerance`, and a scene fails when more than
// `maxDifferentFraction` of its pixels differ.
//
// After an intended change, regenerate and look at the references:
//     scripts/update-editor-references.sh

constexpr int channelTolerance = 40;
constexpr double maxDifferentFraction = 0.002;

using P = parameters::Index;

juce::File referenceFolder()
{
    return juce::File (ZE4417_EDITOR_REFERENCES);
}

/** Where a run writes its references instead of comparing (the update
    script sets it), or nothing. */
juce::File updateFolder()
{
    const auto* folder = std::getenv ("ZE4417_UPDATE_REFERENCES");
    return folder != nullptr && *folder != 0 ? juce::File (folder) : juce::File();
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
        std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

/** Pixels that differ beyond the tolerance, outside the masked areas. */
int countDifferences (const juce::Image& actual, const juce::Image& reference, const juce::RectangleList<int>& masked)
{
    int different = 0;
    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x)
            if (! masked.containsPoint ({ x, y }) && channelDistance (actual.getPixelAt (x, y), reference.getPixelAt (x, y)) > channelTolerance)
                ++different;
    return different;
}

class EditorPixels : public test::EditorFixture
{
protected:
    /** Compares (or, when updating, writes) one scene, drawn with `scale`
        device pixels per editor pixel; `masked` is in editor pixels. */
    void checkScene (const juce::String& scene, const juce::RectangleList<int>& masked = {}, int scale = 1)
    {
        tick (3);
        const auto actual = editor->createComponentSnapshot (editor->getLocalBounds(), true, (float) scale)
                                .convertedToFormat (juce::Image::ARGB);
        ASSERT_EQ (actual.getWidth(), 325 * scale);
        ASSERT_EQ (actual.getHeight(), 454 * scale);

        if (const auto folder = updateFolder(); folder != juce::File())
        {
            ASSERT_TRUE (writePng (actual, folder.getChildFile (scene + ".png")));
            return;
        }

        const auto referenceFile = referenceFolder().getChildFile (scene + ".png");
        const auto reference = juce::ImageFileFormat::loadFrom (referenceFile).convertedToFormat (juce::Image::ARGB);
        ASSERT_TRUE (reference.isValid()) << "no reference " << referenceFile.getFullPathName();
        ASSERT_EQ (actual.getBounds(), reference.getBounds());

        auto maskedPixels = masked;
        maskedPixels.scaleAll (scale);
        const auto different = countDifferences (actual, reference, maskedPixels);
        const auto allowed = (int) (maxDifferentFraction * actual.getWidth() * actual.getHeight());
        if (different > allowed)
        {
            const auto failed = juce::File::getCurrentWorkingDirectory().getChildFile ("pixel-failures").getChildFile (scene + ".png");
            writePng (actual, failed);
            FAIL() << scene << ": " << different << " pixels differ (at most " << allowed << " may); drawn: " << failed.getFullPathName();
        }
    }

    /** The file browser's path box shows the scratch folder's random name. */
    juce::RectangleList<int> pathBoxOf (OrvaneFileBrowser& browser)
    {
        juce::RectangleList<int> areas;
        for (auto* c : browser.getBrowser()->getChildren())
            if (dynamic_cast<juce::ComboBox*> (c) != nullptr)
                areas.add (editor->getLocalArea (c->getParentComponent(), c->getBounds()));
        return areas;
    }
};

TEST_F (EditorPixels, FreshPedal)
{
    openEditor();
    checkScene ("editor_fresh");
    checkScene ("editor_fresh_2x", {}, 2);
}

// Everything switched the other way: channel B, synced knobs, Tape, the
// effect off (LED dark), a preset from the tree.
TEST_F (EditorPixels, PedalWithEverythingSwitched)
{
    writePreset ("Live/Slapback.vzep", 0.35f);
    openEditor();
    auto& ab = child<juce::Button> ("abButton_");
    test::click (ab);
    editor->getPresetMenu().rebuildMenu();
    editor->getPresetMenu().menuItemChosen (1);
    for (const auto* name : { "pingpongOnButton_", "delaySyncOnButton_", "stereoModOnButton_", "rateSyncOnButton_", "bypassButton_" })
        test::click (child<juce::Button> (name));
    for (const auto& [index, value] : { std::pair<int, float> { P::delayType, 0.5f }, { P::delaySync, 0.75f }, { P::wetLevel, 0.8f },
             { P::dryLevel, 0.3f }, { P::rateSync, 0.5f }, { P::depth, 0.6f } })
        processor->setParameter (index, value);
    processor->requestEditorRefresh (VantrelZE4417AudioProcessor::EditorRefresh::preset); // as after a load: no mark
    checkScene ("editor_switched");
    checkScene ("editor_switched_2x", {}, 2);
}

// The value of a hovered knob, in its plate above the knob.
TEST_F (EditorPixels, KnobReadout)
{
    openEditor();
    auto& delay = child<OrvaneKnob> ("delayKnob_");
    delay.mouseEnter (test::pressAt (delay, { 20.0f, 20.0f }));
    auto& depth = child<OrvaneKnob> ("depthKnob_");
    checkScene ("knob_readout");
    checkScene ("knob_readout_2x", {}, 2);
    delay.mouseExit (test::pressAt (delay, { -5.0f, -5.0f }));
    depth.mouseEnter (test::pressAt (depth, { 20.0f, 20.0f }));
    checkScene ("knob_readout_small");
}

// A preset named in Japanese, modified: its characters, not boxes, and the
// mark after them.
TEST_F (EditorPixels, PresetNamedInJapanese)
{
    const juce::String name (juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe3\x81\xae\xe3\x82\xa8\xe3\x82\xb3\xe3\x83\xbc"));
    if (FontFallback::familyFor (name[0]).isEmpty())
        GTEST_SKIP() << "no font with Japanese characters is installed (scripts/setup.sh installs fonts-droid-fallback)";

    writePreset (name + ".vzep", 0.5f);
    processor->setCurrentPresetPath (name + ".vzep");
    openEditor();
    processor->setParameterNotifyingHost (P::depth, 0.3f);
    checkScene ("preset_japanese");
    checkScene ("preset_japanese_2x", {}, 2);
}

TEST_F (EditorPixels, AboutPanel)
{
    openEditor();
    test::click (child<juce::Button> ("aboutShowButton_"));
    checkScene ("about");
    checkScene ("about_2x", {}, 2);
}

TEST_F (EditorPixels, ManualMissingMessage)
{
    openEditor();
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::userManualItem);
    // The message names the scratch folder, whose name is random.
    checkScene ("message_manual_missing", juce::RectangleList<int> (juce::Rectangle<int> (0, 130, 325, 180)));
}

TEST_F (EditorPixels, OverwriteQuestion)
{
    writePreset ("Clean Echo.vzep", 0.4f);
    processor->setCurrentPresetPath ("Clean Echo.vzep");
    openEditor();
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetItem);
    checkScene ("overwrite_question");
    checkScene ("overwrite_question_2x", {}, 2);
}

TEST_F (EditorPixels, SaveBrowser)
{
    writePresetTree();
    openEditor();
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetAsItem);
    auto& browser = editor->getSaveBrowser();
    // The list fills from a background thread and reports by message: wait
    // until it has read the whole folder and the list box shows every entry.
    auto* display = browser.getBrowser()->getDisplayComponent();
    auto& list = display->directoryContentsList;
    auto* rows = dynamic_cast<juce::ListBox*> (display);
    ASSERT_NE (rows, nullptr);
    ASSERT_TRUE (test::pumpMessagesUntil ([&list, rows] {
        return ! list.isStillLoading() && list.getNumFiles() > 0 && rows->getModel()->getNumRows() == list.getNumFiles();
    })) << "the folder was never shown";
    browser.getBrowser()->setFileName ("New Preset");
    browser.timerCallback();
    checkScene ("save_browser", pathBoxOf (browser));
    checkScene ("save_browser_2x", pathBoxOf (browser), 2);
}

TEST_F (EditorPixels, NewFolderQuestion)
{
    openEditor();
    editor->handleFileMenuResult (VantrelZE4417AudioProcessorEditor::savePresetAsItem);
    auto& browser = editor->getSaveBrowser();
    test::click (browser.getNewFolderButton());
    browser.getNewFolderComponent()->getTextEditor().setText ("Gigs");
    browser.getNewFolderComponent()->timerCallback();
    checkScene ("new_folder_question");
}

} // namespace
} // namespace ze4417
