// Replays the saved fuzz corpus through the fuzz target, so every CTest run
// checks the inputs the fuzzer once found interesting. With --write-seeds DIR
// it writes the starting inputs (real state, program and preset documents).

#include "processor/VantrelZE4417AudioProcessor.h"
#include "support/FailedAssertions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
void writeSeed (const juce::File& folder, const char* name, uint8_t mode, const void* data, size_t size)
{
    juce::MemoryBlock seed;
    seed.append (&mode, 1);
    seed.append (data, size);
    folder.getChildFile (name).replaceWithData (seed.getData(), seed.getSize());
}

void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    ze4417::VantrelZE4417AudioProcessor processor;
    processor.setCurrentProgram (5);
    processor.setActiveChannel (1);
    processor.setParameter (ze4417::parameters::delaySync, 0.3f);

    juce::MemoryBlock state, program;
    processor.getStateInformation (state);
    processor.getCurrentProgramStateInformation (program);
    writeSeed (folder, "seed-state-blob", 0, state.getData(), state.getSize());

    const auto stateText = processor.createPatchXml (false)->toString();
    const auto programText = processor.createProgramXml()->toString();
    const auto presetText = processor.createPatchXml (true)->toString();
    writeSeed (folder, "seed-state-text", 1, stateText.toRawUTF8(), stateText.getNumBytesAsUTF8());
    writeSeed (folder, "seed-program-text", 2, programText.toRawUTF8(), programText.getNumBytesAsUTF8());
    writeSeed (folder, "seed-preset-text", 3, presetText.toRawUTF8(), presetText.getNumBytesAsUTF8());
}
} // namespace

int main (int argc, char** argv)
{
    LLVMFuzzerInitialize (&argc, &argv);

    struct ShutdownAtExit
    {
        ~ShutdownAtExit() { juce::shutdownJuce_GUI(); }
    } shutdown;
    // JUCE's XML parser takes a name that starts with a digit, '-' or '.'
    // (it reads any run of letters, digits and "_-:."), and then the element
    // or attribute it makes asserts that the name is valid XML, then goes
    // on as a release build does. Hostile documents are what this run
    // feeds, so those two are expected; any other assertion fails the run.
    const ze4417::test::FailedAssertions assertions { "juce_XmlElement.cpp:72", "juce_XmlElement.cpp:103" };

    if (argc == 3 && juce::String (argv[1]) == "--write-seeds")
    {
        writeSeeds (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
        return 0;
    }

    int inputs = 0;
    for (int i = 1; i < argc; ++i)
    {
        const juce::File path (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
        auto files = path.isDirectory() ? path.findChildFiles (juce::File::findFiles, false) : juce::Array<juce::File> { path };
        files.sort();

        for (const auto& file : files)
        {
            juce::MemoryBlock data;
            if (! file.loadFileAsData (data))
            {
                std::fprintf (stderr, "cannot read %s\n", file.getFullPathName().toRawUTF8());
                return 1;
            }
            LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (data.getData()), data.getSize());
            ++inputs;
        }
    }

    std::printf ("replayed %d inputs\n", inputs);
    return assertions.exitStatus (inputs > 0 ? 0 : 1);
}
