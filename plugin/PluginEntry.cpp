#include "processor/VantrelZE4417AudioProcessor.h"

#if ZE4417_WITH_EDITOR
    #include "editor/VantrelZE4417AudioProcessorEditor.h"
#endif

// The plug-in's entry point, which every format's wrapper calls: the
// processor, handed the pedal's editor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
#if ZE4417_WITH_EDITOR
    return new ze4417::VantrelZE4417AudioProcessor (&ze4417::VantrelZE4417AudioProcessorEditor::create);
#else
    return new ze4417::VantrelZE4417AudioProcessor();
#endif
}
