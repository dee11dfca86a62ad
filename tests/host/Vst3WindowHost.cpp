// A minimal VST3 host window on JUCE's hosting classes, as a JUCE-based DAW
// shows a plug-in: the plug-in's editor in a window that takes the size the
// plug-in asks for. tests/window/vst3_zoom_test.py drives it under Xvfb.
//
// Usage: ze4417_vst3_window_host BUNDLE SECONDS [--keep-size]
// Shows the editor in a window titled "VST3 host" and quits after SECONDS
// (or when the window is closed). With --keep-size the window keeps the size
// it opened at whatever the plug-in asks, as a host that refuses a resize.
#include "Vst3Loading.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <X11/Xlib.h>

#include <iostream>

namespace
{

/** X errors are reported, not fatal: the handler is one per process, and
    two copies of JUCE (the host's and the plug-in's) each install and
    restore their own, so Xlib's default, which exits, can end up in place.
    On a bare X server without a window manager some atoms JUCE asks about
    do not exist, which is harmless once the error is not fatal. */
int reportXError (Display*, XErrorEvent* event)
{
    std::cerr << "X error " << (int) event->error_code << " (request " << (int) event->request_code << ")\n";
    return 0;
}

class HostWindow final : public juce::DocumentWindow
{
public:
    HostWindow (juce::AudioProcessorEditor& editor, bool keepSize)
        : juce::DocumentWindow ("VST3 host", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (false);
        // The window wraps the editor and follows every size it asks for,
        // or keeps its first size.
        setContentNonOwned (&editor, true);
        if (keepSize)
            setContentNonOwned (&editor, false);
        setVisible (true);
    }

    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
};

} // namespace

int main (int argc, char* argv[])
{
    const bool keepSize = argc == 4 && juce::String (argv[3]) == "--keep-size";
    if (argc != 3 && ! keepSize)
    {
        std::cerr << "usage: ze4417_vst3_window_host BUNDLE SECONDS [--keep-size]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::String error;
    auto plugin = ze4417::test::loadVst3 (argv[1], 48000.0, 512, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (editor == nullptr)
    {
        std::cerr << "the plug-in made no editor\n";
        return 1;
    }

    XSetErrorHandler (reportXError);

    {
        HostWindow window (*editor, keepSize);
        std::cout << "shown" << std::endl;
        juce::Timer::callAfterDelay (1000 * juce::String (argv[2]).getIntValue(),
            [] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
        juce::MessageManager::getInstance()->runDispatchLoop();
        window.clearContentComponent();
    }

    plugin->editorBeingDeleted (editor.get());
    editor.reset();
    return 0;
}
