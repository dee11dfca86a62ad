#pragma once

#include "editor/OrvaneOverwriteComponent.h"

namespace ze4417
{

/** The overwrite question of the save browser: OK saves and closes the
    browser too; CANCEL returns to the browser. */
class OrvaneOverwriteComponent2 final : public OrvaneOverwriteComponent
{
public:
    using OrvaneOverwriteComponent::OrvaneOverwriteComponent;

    void okClicked() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneOverwriteComponent2)
};

} // namespace ze4417
