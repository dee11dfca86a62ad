// Fuzz target over everything that reads outside data into the processor:
// the host state, the per-program state and preset documents.
//
// The first byte picks the reader; the rest is its input:
//   0  raw bytes as a host state blob
//   1  the bytes as text, in the framework's binary XML wrapper, as host state
//   2  the same as one program's state
//   3  the bytes as the text of a preset file
//
// Whatever the input, the processor must stay sane: every current value a
// number in [0, 1], no row holding NaN, a valid program and channel, and a
// state that saves and restores.

#include "processor/PatchXml.h"
#include "processor/PresetFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
using namespace ze4417;

void check (bool condition)
{
    if (! condition)
        std::abort();
}

juce::MemoryBlock wrapped (const uint8_t* data, size_t size)
{
    juce::MemoryBlock blob;
    blob.append ("VC2!", 4);
    const auto length = static_cast<juce::uint32> (size);
    blob.append (&length, 4);
    blob.append (data, size);
    blob.append ("", 1);
    return blob;
}

void checkSane (VantrelZE4417AudioProcessor& processor)
{
    for (int i = 0; i < parameters::count; ++i)
    {
        const float value = processor.getCurrentValue (i);
        check (value >= 0.0f && value <= 1.0f);
    }

    check (processor.getCurrentProgram() >= 0 && processor.getCurrentProgram() < 12);
    for (int s = 0; s < 12; ++s)
    {
        auto& slot = processor.getPresetSlot (s);
        check (slot.getActiveChannel() == 0 || slot.getActiveChannel() == 1);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < parameters::patchCount; ++i)
                check (! std::isnan (slot.getValue (c, i)));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Stays up for the whole run; the process ends without shutting down.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1 || size > presets::maxPresetBytes)
        return 0;

    VantrelZE4417AudioProcessor processor;
    const uint8_t mode = data[0] % 4;
    const uint8_t* payload = data + 1;
    const size_t length = size - 1;

    switch (mode)
    {
        case 0:
            processor.setStateInformation (payload, static_cast<int> (length));
            break;
        case 1:
        {
            const auto blob = wrapped (payload, length);
            processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
            break;
        }
        case 2:
        {
            const auto blob = wrapped (payload, length);
            processor.setCurrentProgramStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
            break;
        }
        default:
        {
            // As a preset file is read: only valid UTF-8 reaches the parser.
            if (const auto text = patch::textFromOutside (payload, length))
            {
                presets::applyPresetText (processor, *text);
                processor.differsFromPreset (patch::parseOutsideXml (*text));
            }
            break;
        }
    }

    checkSane (processor);

    // Whatever was restored saves and restores again.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    VantrelZE4417AudioProcessor copy;
    copy.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    checkSane (copy);
    for (int i = 0; i < parameters::count; ++i)
        check (std::abs (copy.getCurrentValue (i) - processor.getCurrentValue (i)) < 1.0e-4f
            || i == parameters::delayType || i == parameters::delaySync || i == parameters::rateSync
            || i == parameters::tap); // a press, which no state keeps
    return 0;
}
