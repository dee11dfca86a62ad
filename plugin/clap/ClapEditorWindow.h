#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace ze4417::clap
{

/** The pedal's editor inside the window a CLAP host gives it: a component
    the size of the editor (times the host's scale), placed in the host's
    window. When the editor changes its size (the zoom in its File menu) the
    window asks the host to follow. */
class ClapEditorWindow final : public juce::Component
{
public:
    /** Asked for a new size in pixels; true when the host took it. */
    using ResizeRequest = std::function<bool (int width, int height)>;

    ClapEditorWindow (juce::AudioProcessor& processor, ResizeRequest askHost);
    ~ClapEditorWindow() override;

    bool hasEditor() const noexcept { return editor != nullptr; }

    /** The size the editor needs, in the host's pixels. */
    juce::Rectangle<int> neededSize() const;

    void setHostScale (float scale);

    /** Places the window in the host's native window (an X11 window id or an HWND). */
    void attachTo (void* nativeParent);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The editor changed its size or its scale (a zoom draws through a transform). */
    void childBoundsChanged (juce::Component* child) override;

private:
    juce::AudioProcessor& processor;
    ResizeRequest askHost;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool following = false;

    JUCE_DECLARE_NON_COPYABLE (ClapEditorWindow)
};

} // namespace ze4417::clap
