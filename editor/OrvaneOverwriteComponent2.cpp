/*
 * Saves through the base class, then also hides the browser when it is the direct parent.
 */
#include "editor/OrvaneOverwriteComponent2.h"

#include "editor/OrvaneFileBrowser.h"

namespace ze4417
{

void OrvaneOverwriteComponent2::okClicked()
{
    OrvaneOverwriteComponent::okClicked();

    if (auto* browser = dynamic_cast<OrvaneFileBrowser*> (getParentComponent()))
        browser->hide();
}

} // namespace ze4417
