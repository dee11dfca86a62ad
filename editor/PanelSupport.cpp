#include "editor/PanelSupport.h"

#include "editor/AssetImages.h"

namespace ze4417::panels
{

juce::Image buttonImage (int kind)
{
    switch (kind)
    {
        case 3:
        case 4: return loadAssetImage ("button_cancel_png");
        case 5: return loadAssetImage ("button_save_png");
        case 8: return loadAssetImage ("button_new_folder_png");
        default: return loadAssetImage ("button_ok_png");
    }
}

juce::Image iconImage (int kind)
{
    return loadAssetImage (kind == errorIcon ? "icon_error_png" : "icon_warning_png");
}

void useArtworkTypefaceForLiveTexts()
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (typefaceName);
}

void showModal (juce::Component& panel, bool parentModal)
{
    auto* parent = panel.getParentComponent();

    if (parentModal && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (0);

    if (! panel.isCurrentlyModal (false))
        panel.enterModalState (true);

    panel.setVisible (true);

    // The panel takes the keyboard, so that Escape and Return reach it.
    panel.setWantsKeyboardFocus (true);
    if (panel.isShowing())
        panel.grabKeyboardFocus();
}

void hideModal (juce::Component& panel, bool parentModal)
{
    panel.exitModalState (0);

    auto* parent = panel.getParentComponent();

    if (parentModal && parent != nullptr && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true);

    panel.setVisible (false);
}

} // namespace ze4417::panels
