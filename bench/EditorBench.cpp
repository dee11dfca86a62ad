// The editor's cost on the message thread: the 20 ms timer tick when nothing
// changed (what an open editor costs while the user only listens), a tick
// after host automation, and a full repaint of the window.

#include "editor/VantrelZE4417AudioProcessorEditor.h"
#include "processor/ParameterTable.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{

using ze4417::VantrelZE4417AudioProcessor;
using ze4417::VantrelZE4417AudioProcessorEditor;

/** A processor and its editor past the start-up refresh. */
struct OpenEditor
{
    OpenEditor()
    {
        for (int i = 0; i < 5; ++i)
            editor.timerCallback();
    }

    VantrelZE4417AudioProcessor processor;
    VantrelZE4417AudioProcessorEditor editor { processor };
};

void EditorIdleTick (benchmark::State& state)
{
    OpenEditor open;
    for (auto _ : state)
        open.editor.timerCallback();
}
BENCHMARK (EditorIdleTick);

// Automation moved a knob: every control is re-read and the name marked.
void EditorTickAfterAutomation (benchmark::State& state)
{
    OpenEditor open;
    float value = 0.0f;
    for (auto _ : state)
    {
        value = value > 0.9f ? 0.0f : value + 0.01f;
        open.processor.setParameter (ze4417::parameters::feedback, value);
        open.editor.timerCallback();
    }
}
BENCHMARK (EditorTickAfterAutomation);

void EditorFullRepaint (benchmark::State& state)
{
    OpenEditor open;
    juce::Image image (juce::Image::ARGB, open.editor.getWidth(), open.editor.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        open.editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
BENCHMARK (EditorFullRepaint)->Unit (benchmark::kMicrosecond);

} // namespace

int main (int argc, char** argv)
{
    // A scratch HOME: the editor lists the preset folder, which must be the
    // same (empty) one on every machine.
    const auto home = juce::File::createTempFile ("ze4417-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    home.deleteRecursively();
    return 0;
}
