#include "plugin/clap/ClapEditorWindow.h"

namespace ze4417::clap
{

ClapEditorWindow::ClapEditorWindow (juce::AudioProcessor& processorToShow, ResizeRequest hostResize)
    : processor (processorToShow)
    , askHost (std::move (hostResize))
    , editor (processor.createEditorIfNeeded())
{
    setOpaque (true);
    if (editor == nullptr)
        return;

    addAndMakeVisible (*editor);
    const auto size = neededSize();
    setSize (size.getWidth(), size.getHeight());
}

ClapEditorWindow::~ClapEditorWindow()
{
    if (editor == nullptr)
        return;
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

juce::Rectangle<int> ClapEditorWindow::neededSize() const
{
    if (editor == nullptr)
        return {};
    // The editor's own bounds carry the host's scale as a transform.
    return getLocalArea (editor.get(), editor->getLocalBounds()).withZeroOrigin();
}

void ClapEditorWindow::setHostScale (float scale)
{
    if (editor != nullptr)
        editor->setScaleFactor (scale);
}

void ClapEditorWindow::attachTo (void* nativeParent)
{
    setVisible (false);
    removeFromDesktop();
    addToDesktop (0, nativeParent);
    setVisible (true);
}

void ClapEditorWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void ClapEditorWindow::resized()
{
    if (editor != nullptr)
        editor->setTopLeftPosition (0, 0);
}

void ClapEditorWindow::childBoundsChanged (juce::Component* child)
{
    const auto size = neededSize();
    if (child != editor.get() || following || size == getLocalBounds())
        return;

    // The editor changed its size (a new zoom or host scale): the window
    // follows when the host lets it; where the host refuses, the window keeps
    // its size and the host's frame shows what fits.
    const juce::ScopedValueSetter<bool> guard (following, true);
    if (askHost == nullptr || askHost (size.getWidth(), size.getHeight()))
        setSize (size.getWidth(), size.getHeight());
}

} // namespace ze4417::clap
