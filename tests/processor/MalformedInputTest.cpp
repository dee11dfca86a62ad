#include "ProcessorHarness.h"
#include "processor/PresetFiles.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

using namespace parameters;

/** Everything a document may change: every row of every program, the
    program and channel selection, the paths and the current values. */
struct Snapshot
{
    explicit Snapshot (VantrelZE4417AudioProcessor& p)
    {
        for (int s = 0; s < 12; ++s)
        {
            auto& slot = p.getPresetSlot (s);
            channels.push_back (slot.getActiveChannel());
            for (int c = 0; c < 2; ++c)
            {
                paths.add (slot.presetPath[(size_t) c]);
                for (int i = 0; i < count; ++i)
                    rows.push_back (slot.getValue (c, i));
            }
        }
        for (int i = 0; i < count; ++i)
            current.push_back (p.getCurrentValue (i));
        program = p.getCurrentProgram();
    }

    bool operator== (const Snapshot& o) const
    {
        return rows == o.rows && channels == o.channels && paths == o.paths && current == o.current && program == o.program;
    }

    std::vector<float> rows, current;
    std::vector<int> channels;
    juce::StringArray paths;
    int program = 0;
};

bool allValuesSane (VantrelZE4417AudioProcessor& p)
{
    for (int i = 0; i < count; ++i)
        if (! (p.getCurrentValue (i) >= 0.0f && p.getCurrentValue (i) <= 1.0f))
            return false;
    for (int s = 0; s < 12; ++s)
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < count; ++i)
                if (std::isnan (p.getPresetSlot (s).getValue (c, i)))
                    return false;
    return p.getCurrentProgram() >= 0 && p.getCurrentProgram() < 12;
}

const juce::String product = "com.orvane.VantrelZE4417";

juce::String presetDocument (const juce::String& values)
{
    return "<orvanePatch><Properties deviceProductID=\"" + product + "\" v=\"1.0.0\" p=\"1.0\">" + values + "</Properties></orvanePatch>";
}

struct MalformedCase
{
    const char* name;
    juce::String text;
    bool mayChange;      // a patch whose rules allow changes
    bool stateMayChange; // the same for host state
};

std::vector<MalformedCase> malformedCases()
{
    juce::String junk;
    for (int i = 0; i < 300; ++i)
        junk << juce::String::charToString (static_cast<juce::juce_wchar> (1 + (i * 37) % 250));

    return {
        { "not XML", "just some words", false, false },
        // The parser closes what a cut-off file left open; what it recognises applies.
        { "truncated XML", presetDocument ("<Value property=\"feedback\">0.9</Value>").dropLastCharacters (20), true, true },
        { "wrong root", "<somethingElse><Properties deviceProductID=\"" + product + "\"/></somethingElse>", false, false },
        // A state without programs restores nothing but selects program 0.
        { "missing Properties", "<orvanePatch><DeviceName>Vantrel ZE4417</DeviceName></orvanePatch>", false, true },
        { "empty document", "", false, false },
        { "binary junk", junk, false, false },
        { "extra elements", presetDocument ("<Value property=\"feedback\">0.9</Value><Unknown a=\"1\"><Deep/></Unknown>"
                                            "<Value property=\"nonsense\">1</Value>"), true, true },
        { "huge and negative numbers", presetDocument ("<Value property=\"feedback\">1e30</Value><Value property=\"depth\">-5</Value>"
                                                       "<Value property=\"delayType\">99999999999</Value><Value property=\"delaySync\">-3</Value>"), true, true },
        { "nan and infinity", presetDocument ("<Value property=\"feedback\">nan</Value><Value property=\"rate\">NaN</Value>"
                                              "<Value property=\"depth\">inf</Value><Value property=\"delay\">-inf</Value>"), true, true },
        { "empty texts", presetDocument ("<Value property=\"feedback\"></Value><Value property=\"onBypass\"/><Value/>"), true, true },
    };
}

TEST (MalformedInput, PresetLoaderKeepsStateOrOnlyWhatTheRulesAllow)
{
    for (const auto& c : malformedCases())
    {
        VantrelZE4417AudioProcessor processor;
        const Snapshot before (processor);
        const auto result = presets::applyPresetText (processor, c.text);

        EXPECT_TRUE (allValuesSane (processor)) << c.name;
        if (! c.mayChange)
        {
            EXPECT_EQ (result, notAPatch) << c.name;
            EXPECT_TRUE (Snapshot (processor) == before) << c.name;
        }
    }
}

TEST (MalformedInput, HostStateKeepsStateOrOnlyWhatTheRulesAllow)
{
    for (const auto& c : malformedCases())
    {
        for (bool wrapped : { false, true })
        {
            VantrelZE4417AudioProcessor processor;
            processor.setCurrentProgram (4);
            processor.setParameter (feedback, 0.33f);
            const Snapshot before (processor);

            juce::MemoryBlock blob;
            if (wrapped)
            {
                // The framework's binary wrapper around any text.
                const auto utf8 = c.text.toUTF8();
                blob.append ("VC2!", 4);
                const auto length = static_cast<juce::uint32> (utf8.sizeInBytes() - 1);
                blob.append (&length, 4);
                blob.append (utf8.getAddress(), length);
                blob.append ("", 1);
            }
            else
            {
                blob.append (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8());
            }

            processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
            processor.setCurrentProgramStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

            EXPECT_TRUE (allValuesSane (processor)) << c.name;
            if (! c.stateMayChange || ! wrapped)
            {
                EXPECT_TRUE (Snapshot (processor) == before) << c.name << (wrapped ? " (wrapped)" : "");
            }
        }
    }
}

// Broken UTF-8, or a control character inside a tag, sent the XML parser
// into an endless loop; such text never reaches it, from a file or a host.
TEST (MalformedInput, BrokenTextIsRefusedBeforeParsing)
{
    const char bytes[] = "<orvanePatch><Properties deviceProductID=\"com.orvane.VantrelZE4417\">"
                         "<Channel channel=\"0\" p\x01<?xml version=\"1.0\xff\xff\xff\xff\xff\xff\xff\x08\"?>"
                         "<Value property=\"feedback\">0.9</Value></Properties></orvanePatch>";

    VantrelZE4417AudioProcessor processor;
    const Snapshot before (processor);

    juce::MemoryBlock blob;
    blob.append ("VC2!", 4);
    const auto length = static_cast<juce::uint32> (sizeof (bytes));
    blob.append (&length, 4);
    blob.append (bytes, sizeof (bytes));
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    processor.setCurrentProgramStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    juce::TemporaryFile file (".vzep");
    file.getFile().replaceWithData (bytes, sizeof (bytes) - 1);
    EXPECT_EQ (presets::loadPreset (processor, file.getFile().getFullPathName()), notAPatch);

    const char control[] = "<orvanePatch><Properties deviceProductID=\"com.orvane.VantrelZE4417\">"
                           "<Value pro\x01<?xml version=\"1.0\"?>feedback\">0.9</Value></Properties></orvanePatch>";
    file.getFile().replaceWithData (control, sizeof (control) - 1);
    EXPECT_EQ (presets::loadPreset (processor, file.getFile().getFullPathName()), notAPatch);
    EXPECT_TRUE (Snapshot (processor) == before);

    // A byte order mark is fine.
    const auto document = presetDocument ("<Value property=\"feedback\">0.25</Value>");
    juce::MemoryBlock good;
    good.append ("\xef\xbb\xbf", 3);
    good.append (document.toRawUTF8(), document.getNumBytesAsUTF8());
    file.getFile().replaceWithData (good.getData(), good.getSize());
    EXPECT_EQ (presets::loadPreset (processor, file.getFile().getFullPathName()), presetLoaded);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.25f);
}

} // namespace
} // namespace ze4417
