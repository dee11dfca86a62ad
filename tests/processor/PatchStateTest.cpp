/*
 * Checks the XML in which the processor keeps its state: the exact text it writes, the trip
 * through the host's binary blob, and how little a damaged, oversized or foreign document may
 * change. The round-trip tests save from one processor and load into a second, newly built one, so
 * a value that merely stayed behind cannot pass. The second argument of loadPatchXml and
 * createPatchXml picks the kind of document: false for the whole state with its slots, true for a
 * single preset. setParameter writes to the active channel of the current program, so
 * setCurrentProgram and setActiveChannel must come before the values meant for them.
 */
#include "ProcessorHarness.h"
#include "dsp/framework/ModelConversions.h"
#include "processor/PatchXml.h"

#include <gtest/gtest.h>

namespace ze4417
{
namespace
{

using namespace parameters;

// Covers only the active channel of the current program, in parameter index order, so comparing
// two of these vectors shows whether a load touched what is in use.
std::vector<float> currentValues (VantrelZE4417AudioProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back (processor.getCurrentValue (i));
    return values;
}

// Gives an owning pointer because loadPatchXml takes the document over; a test that needs it again
// passes a copy. Malformed text yields null, so a slip in a literal shows up as notAPatch.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return juce::parseXML (text);
}

TEST (PatchState, InitStateIsWrittenExactly)
{
    VantrelZE4417AudioProcessor processor;
    const auto xml = processor.createPatchXml (false);

    EXPECT_EQ (xml->getTagName(), "orvanePatch");
    // Attributes are compared by index as well as by name, because preset documents are checked by
    // position when they are loaded.
    EXPECT_EQ (xml->getAttributeName (0), "version");
    EXPECT_EQ (xml->getAttributeValue (0), "1.0");
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "DeviceName");
    EXPECT_EQ (xml->getChildElement (0)->getAllSubText(), "Vantrel ZE4417");

    const auto* properties = xml->getChildElement (1);
    const char* attributes[][2] = { { "deviceProductID", "com.orvane.VantrelZE4417" }, { "deviceVersion", "1.0.0" },
        { "presetVersion", "1.0" }, { "activePreset", "0" } };
    ASSERT_EQ (properties->getNumAttributes(), 4);
    for (int a = 0; a < 4; ++a)
    {
        EXPECT_EQ (properties->getAttributeName (a), attributes[a][0]);
        EXPECT_EQ (properties->getAttributeValue (a), attributes[a][1]);
    }

    // One text per parameter, in index order. Continuous values carry five decimals, but steps are
    // written as step numbers: delaySync reads "10" although its stored value is 10/16 = 0.625.
    const char* texts[] = { "true", "0", "false", "false", "0.50000", "10", "0.50000", "false", "false",
        "0.20000", "3", "0.00000", "0.50000", "0.50000" };
    // An assertion that stops the test, since the loop below dereferences each child and a missing
    // one would be a null pointer.
    ASSERT_EQ (properties->getNumChildElements(), 12);
    for (int s = 0; s < 12; ++s)
    {
        const auto* preset = properties->getChildElement (s);
        EXPECT_EQ (preset->getAttributeValue (0), juce::String (s));
        EXPECT_EQ (preset->getAttributeValue (1), "0");
        ASSERT_EQ (preset->getNumChildElements(), 2);
        for (int c = 0; c < 2; ++c)
        {
            const auto* channel = preset->getChildElement (c);
            EXPECT_EQ (channel->getAttributeName (0), "channel");
            EXPECT_EQ (channel->getAttributeValue (0), juce::String (c));
            EXPECT_EQ (channel->getAttributeValue (1), "Init.vzep");
            ASSERT_EQ (channel->getNumChildElements(), 14);
            for (int i = 0; i < 14; ++i)
            {
                const auto* value = channel->getChildElement (i);
                EXPECT_EQ (value->getAttributeName (0), "property");
                EXPECT_EQ (value->getAttributeValue (0), identifier (i));
                // The five indices are the switches, whose texts above are true or false. Stepped
                // parameters count as "number".
                EXPECT_EQ (value->getAttributeValue (1), i == 0 || i == 2 || i == 3 || i == 7 || i == 8 ? "boolean" : "number");
                EXPECT_EQ (value->getAllSubText(), texts[i]) << identifier (i);
            }
        }
    }
}

TEST (PatchState, WholeStateRoundTripsThroughTheHostBlob)
{
    VantrelZE4417AudioProcessor a;
    // Step n of a parameter whose last step is m is stored as n/m, so delayType at 0.5, with last
    // step 4, is step 2.
    a.setParameter (delaySync, 10.0f / 16.0f);
    a.setParameter (rateSync, 7.0f / 18.0f);
    a.setParameter (delayType, 0.5f);
    a.setParameter (feedback, 0.123456f);
    a.setActiveChannel (1);
    // Goes to channel 1 only. The four values set before the switch belong to channel 0, which is
    // why the checks below read them from slot 0, channel 0.
    a.setParameter (depth, 0.75f);
    a.setCurrentPresetPath ("Tape/Slapback.vzep");

    juce::MemoryBlock blob;
    a.getStateInformation (blob);

    VantrelZE4417AudioProcessor b;
    b.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    EXPECT_EQ (b.getActiveChannel(), 1);
    EXPECT_EQ (b.getCurrentPresetPath(), "Tape/Slapback.vzep");
    // The program name is the file name from the preset path, without folder and extension.
    EXPECT_EQ (b.getProgramName (0), "Slapback");
    EXPECT_NEAR (b.getCurrentValue (depth), 0.75f, 1e-6f);

    // Steps come back to the same step.
    EXPECT_EQ (delayNoteStep (b.getPresetSlot (0).getValue (0, delaySync)), 10);
    EXPECT_EQ (rateNoteStep (b.getPresetSlot (0).getValue (0, rateSync)), 7);
    EXPECT_EQ (delayTypeIndex (b.getPresetSlot (0).getValue (0, delayType)), 2);
    // The state holds five decimals, so 0.123456 comes back as 0.12346 and is compared with the
    // rounded number.
    EXPECT_NEAR (b.getPresetSlot (0).getValue (0, feedback), 0.12346f, 1e-6f);
}

TEST (PatchState, ProgramFiveWithChannelBIsRestoredAsCurrent)
{
    VantrelZE4417AudioProcessor a;
    a.setCurrentProgram (5);
    a.setActiveChannel (1);
    a.setParameter (wetLevel, 0.9f);
    juce::MemoryBlock blob;
    a.getStateInformation (blob);

    VantrelZE4417AudioProcessor b;
    // Uses up any change flagged so far, so that the true expected at the end can only come from
    // loading the state.
    b.takePresetChanged();
    b.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_EQ (b.getCurrentProgram(), 5);
    EXPECT_EQ (b.getActiveChannel(), 1);
    EXPECT_NEAR (b.getCurrentValue (wetLevel), 0.9f, 1e-6f);
    // The parameter object the host sees must follow the load too, not just the stored slot.
    EXPECT_NEAR (b.getParameters()[wetLevel]->getValue(), 0.9f, 1e-6f);
    EXPECT_TRUE (b.takePresetChanged());
}

TEST (PatchState, ProgramsSelectTheirOwnRows)
{
    VantrelZE4417AudioProcessor processor;
    processor.setCurrentProgram (3);
    processor.setParameter (feedback, 0.1f);
    processor.setCurrentProgram (4);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.5f);
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.1f);

    // The nearest numbers outside the valid 0 to 11. Both are ignored and program 3 stays
    // selected.
    for (int bad : { 12, -1 })
    {
        processor.setCurrentProgram (bad);
        EXPECT_EQ (processor.getCurrentProgram(), 3);
    }
    EXPECT_EQ (processor.getNumPrograms(), 12);
    EXPECT_EQ (processor.getProgramName (0), "Init");
}

TEST (PatchState, OneProgramRoundTrips)
{
    VantrelZE4417AudioProcessor a;
    a.setCurrentProgram (2);
    a.setParameter (delay, 0.3f);
    a.setActiveChannel (1);
    a.setParameter (delay, 0.7f);
    juce::MemoryBlock blob;
    a.getCurrentProgramStateInformation (blob);

    VantrelZE4417AudioProcessor b;
    // The blob was saved from program 2, yet it must land in whichever program is current here, 7,
    // and leave the neighbouring slot 6 at its default.
    b.setCurrentProgram (7);
    b.setCurrentProgramStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_EQ (b.getCurrentProgram(), 7);
    EXPECT_EQ (b.getActiveChannel(), 1);
    EXPECT_NEAR (b.getCurrentValue (delay), 0.7f, 1e-5f);
    EXPECT_NEAR (b.getPresetSlot (7).getValue (0, delay), 0.3f, 1e-5f);
    EXPECT_EQ (b.getPresetSlot (6).getValue (0, delay), 0.5f);
}

TEST (PatchState, DocumentsBeyondTheSlotsAndJunkChangeNothingTheyMayNot)
{
    VantrelZE4417AudioProcessor processor;
    const auto before = currentValues (processor);

    // No XML at all.
    const char junk[] = "\x01\x02 not xml";
    processor.setStateInformation (junk, sizeof (junk));
    EXPECT_EQ (currentValues (processor), before);

    // Thirteen presets of three channels each: the extras are ignored.
    juce::String text = "<orvanePatch version=\"1.0\"><Properties deviceProductID=\"x\" a=\"\" b=\"\" activePreset=\"12\">";
    // Slots run from 0 to 11, so preset 12 has no place, and activePreset="12" leaves program 0
    // selected.
    for (int s = 0; s < 13; ++s)
    {
        text << "<Preset preset=\"" << s << "\" activeChannel=\"2\">";
        for (int c = 0; c < 3; ++c)
            text << "<Channel channel=\"" << c << "\" presetPath=\"p" << s << "_" << c << "\">"
                 << "<Value property=\"feedback\" type=\"number\">0.25</Value></Channel>";
        text << "</Preset>";
    }
    text << "</Properties></orvanePatch>";

    // The product "x" is no obstacle to a whole state, whereas a preset document with a foreign
    // product gives wrongDevice.
    EXPECT_EQ (processor.loadPatchXml (parse (text), false), PatchLoadResult::stateLoaded);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // The last slot and last channel that exist: surplus entries must not cause the valid ones
    // before them to be refused.
    EXPECT_EQ (processor.getPresetSlot (11).presetPath[1], "p11_1");
    EXPECT_EQ (processor.getPresetSlot (11).getValue (1, feedback), 0.25f);
    EXPECT_EQ (processor.getPresetSlot (0).getActiveChannel(), 0); // channel 2 does not exist

    // Values that are not numbers are dropped; infinite ones held at the bounds.
    const auto values = parse ("<orvanePatch><Properties deviceProductID=\"com.orvane.VantrelZE4417\" v=\"\" p=\"1.0\">"
                               "<Value property=\"feedback\">nan</Value><Value property=\"depth\">inf</Value>"
                               "<Value property=\"delay\">-inf</Value></Properties></orvanePatch>");
    // The attribute names v and p do not matter: the first attribute is taken as the product and
    // the third as the version.
    EXPECT_EQ (processor.loadPatchXml (std::make_unique<juce::XmlElement> (*values), true), PatchLoadResult::presetLoaded);
    EXPECT_FALSE (std::isnan (processor.getCurrentValue (feedback)));
    EXPECT_EQ (processor.getCurrentValue (depth), 1.0f);
    EXPECT_EQ (processor.getCurrentValue (delay), 0.0f);
}

TEST (PatchState, PresetDocumentsAreCheckedByPosition)
{
    VantrelZE4417AudioProcessor processor;
    const auto before = currentValues (processor);

    // presetVersion first and the product third: rejected, nothing applied.
    auto swapped = parse ("<orvanePatch><Properties presetVersion=\"1.0\" deviceVersion=\"1.0.0\" "
                          "deviceProductID=\"com.orvane.VantrelZE4417\"><Value property=\"feedback\">0.9</Value>"
                          "</Properties></orvanePatch>");
    // The first attribute holds "1.0" where the product is expected, so the load stops before
    // feedback 0.9 is applied, even though the right product stands third.
    EXPECT_EQ (processor.loadPatchXml (std::move (swapped), true), PatchLoadResult::wrongDevice);
    EXPECT_EQ (currentValues (processor), before);

    auto newer = parse ("<ORVANEPATCH><properties deviceProductID=\"com.orvane.VantrelZE4417\" d=\"1.0.0\" v=\"1.1\">"
                        "<Value property=\"pingpongOn\">  true </Value><Value property=\"stereoModOn\">True</Value>"
                        "<Value property=\"Feedback\">0.9</Value><Value property=\"delaySync\">16</Value>"
                        "</properties></ORVANEPATCH>");
    // Version 1.1 is reported as newer, but its values are applied all the same. Element names
    // match in any case, unlike property names.
    EXPECT_EQ (processor.loadPatchXml (std::move (newer), true), PatchLoadResult::newerVersion);
    EXPECT_EQ (processor.getCurrentValue (pingpongOn), 1.0f);
    // Only the lower-case "true" switches on. Blanks around it are trimmed, as pingpongOn shows,
    // but "True" reads as off.
    EXPECT_EQ (processor.getCurrentValue (stereoModOn), 0.0f);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.5f); // names compare case-sensitively
    EXPECT_EQ (delayNoteStep (processor.getCurrentValue (delaySync)), 16);

    // Three ways not to be a patch: no document, a foreign root element, and the right root
    // without Properties.
    EXPECT_EQ (processor.loadPatchXml (nullptr, true), PatchLoadResult::notAPatch);
    EXPECT_EQ (processor.loadPatchXml (parse ("<other/>"), true), PatchLoadResult::notAPatch);
    EXPECT_EQ (processor.loadPatchXml (parse ("<orvanePatch><DeviceName/></orvanePatch>"), true), PatchLoadResult::notAPatch);
}

TEST (PatchState, APresetFileRoundTripsAndComparesEqual)
{
    VantrelZE4417AudioProcessor a;
    a.setParameter (delayType, 0.75f);
    a.setParameter (rate, 0.33333f);
    a.setParameter (rateSyncOn, 1.0f);
    const auto preset = a.createPatchXml (true);
    // One fewer than in the whole state, because a single preset has no activePreset.
    EXPECT_EQ (preset->getChildElement (1)->getNumAttributes(), 3);
    EXPECT_FALSE (a.differsFromPreset (std::make_unique<juce::XmlElement> (*preset)));

    VantrelZE4417AudioProcessor b;
    // Shows that the new processor differs at first, so the equality after loading is the work of
    // the load.
    EXPECT_TRUE (b.differsFromPreset (std::make_unique<juce::XmlElement> (*preset)));
    EXPECT_EQ (b.loadPatchXml (std::make_unique<juce::XmlElement> (*preset), true), PatchLoadResult::presetLoaded);
    EXPECT_FALSE (b.differsFromPreset (std::make_unique<juce::XmlElement> (*preset)));
    EXPECT_EQ (delayTypeIndex (b.getCurrentValue (delayType)), 3);
    EXPECT_TRUE (b.isTypeSwitchArmed());
}

} // namespace
} // namespace ze4417
