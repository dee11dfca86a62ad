#include "editor/PanelSupport.h"

#include "editor/AssetImages.h"

#include <map>

namespace ze4417::panels
{

namespace
{
    /** Where the keyboard focus was before each open panel took it. */
    std::map<juce::Component*, juce::Component::SafePointer<juce::Component>>& focusBeforePanels()
    {
        static std::map<juce::Component*, juce::Component::SafePointer<juce::Component>> focus;
        return focus;
    }
} // namespace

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
    // Where the keys were, before the panel takes them.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && focused != &panel && ! panel.isParentOf (focused))
        focusBeforePanels()[&panel] = focused;

    auto* parent = panel.getParentComponent();

    if (parentModal && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (0);

    if (! panel.isCurrentlyModal (false))
        panel.enterModalState (true);

    panel.setVisible (true);

    // The panel takes the keyboard, so that Escape and Return reach it, and
    // Tab walks its own fields and buttons only.
    panel.setWantsKeyboardFocus (true);
    panel.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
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

    // The keys go back to the control that opened the panel, once the
    // panel's own clicks and key messages have all arrived.
    const auto before = focusBeforePanels().find (&panel);
    if (before != focusBeforePanels().end())
    {
        juce::MessageManager::callAsync ([control = before->second] {
            if (auto* c = control.getComponent(); c != nullptr && c->isShowing()
                && ! c->isCurrentlyBlockedByAnotherModalComponent())
                c->grabKeyboardFocus();
        });
        focusBeforePanels().erase (before);
    }
}

std::unique_ptr<juce::AccessibilityHandler> dialogHandler (juce::Component& panel)
{
    return std::make_unique<juce::AccessibilityHandler> (panel, juce::AccessibilityRole::dialogWindow);
}

} // namespace ze4417::panels
