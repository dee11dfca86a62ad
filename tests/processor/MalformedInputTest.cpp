/*
 * Pushes broken, hostile and oversized documents into the processor and checks that they leave it
 * intact or change it only within range. Documents arrive as preset text, as a preset file, as
 * whole host state and as the state of a single program. Most tests take a Snapshot, make the
 * calls and compare a second Snapshot with the first, so a partly applied document shows up as
 * surely as a fully applied one. Helpers build the patch text, wrap it in the host's binary
 * framing and nest it to a chosen depth. The last tests edit a genuine saved state, so the damage
 * sits inside a document that is otherwise accepted.
 */
#include "ProcessorHarness.h"
#include "processor/PatchXml.h"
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
    // Walks program, then channel, then parameter, and equality compares by position, so this
    // order has to stay the same for both snapshots. The value of parameter i in channel 1 of
    // program 5 lands at rows[(5 * 2 + 1) * count + i], and that channel's path at paths[11].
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
        // Current values are recorded apart from the stored rows, so a document that alters only
        // one of the two still counts as a change.
        for (int i = 0; i < count; ++i)
            current.push_back (p.getCurrentValue (i));
        program = p.getCurrentProgram();
    }

    // Floats are compared exactly: a value that was rewritten and came back merely close counts as
    // changed. A NaN on either side also makes the snapshots differ.
    bool operator== (const Snapshot& o) const
    {
        return rows == o.rows && channels == o.channels && paths == o.paths && current == o.current && program == o.program;
    }

    std::vector<float> rows, current;
    std::vector<int> channels;
    juce::StringArray paths;
    int program = 0;
};

// The range test is written as a negated "inside" rather than as "outside", because both
// comparisons are false for NaN and only the negated form then reports it.
bool allValuesSane (VantrelZE4417AudioProcessor& p)
{
    for (int i = 0; i < count; ++i)
        if (! (p.getCurrentValue (i) >= 0.0f && p.getCurrentValue (i) <= 1.0f))
            return false;
    // Stored rows are only required to be numbers here. Their range is checked for program 5 in
    // EveryProgramsValuesAreHeldInRangeAndSaveStably.
    for (int s = 0; s < 12; ++s)
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < count; ++i)
                if (std::isnan (p.getPresetSlot (s).getValue (c, i)))
                    return false;
    return p.getCurrentProgram() >= 0 && p.getCurrentProgram() < 12;
}

// The wrong-root case carries this same identifier, so there it is the root element that must
// cause the refusal, not a foreign product.
const juce::String product = "com.orvane.VantrelZE4417";

// The values are pasted in as raw markup without escaping, which is what lets the cases slip in
// unknown elements, empty values and deep nesting.
juce::String presetDocument (const juce::String& values)
{
    return "<orvanePatch><Properties deviceProductID=\"" + product + "\" v=\"1.0.0\" p=\"1.0\">" + values + "</Properties></orvanePatch>";
}

// A false flag demands an unchanged snapshot, and for preset text also the result notAPatch. A
// true flag only relaxes that: the values must still pass allValuesSane.
struct MalformedCase
{
    const char* name;
    juce::String text;
    bool mayChange;      // a patch whose rules allow changes
    // Counts only for wrapped state; bare text handed over as host state must change nothing,
    // whatever this flag says.
    bool stateMayChange; // the same for host state
};

std::vector<MalformedCase> malformedCases()
{
    juce::String junk;
    // The codes run from 1 to 250 and never hit 0, which would end the string early. For example i
    // = 1 gives 38 and i = 7 gives 1 + 259 % 250 = 10. Since 37 and 250 share no factor, the first
    // 250 characters are all different, control characters included.
    for (int i = 0; i < 300; ++i)
        junk << juce::String::charToString (static_cast<juce::juce_wchar> (1 + (i * 37) % 250));

    // In the truncated case the two closing tags are 27 characters long, so dropping 20 cuts
    // inside the closing tag of Properties and leaves the feedback element before it whole.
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
                                            "<Value property=\"nonsense\">1</Value>"),
            true, true },
        { "huge and negative numbers", presetDocument ("<Value property=\"feedback\">1e30</Value><Value property=\"depth\">-5</Value>"
                                                       "<Value property=\"delayType\">99999999999</Value><Value property=\"delaySync\">-3</Value>"),
            true, true },
        { "nan and infinity", presetDocument ("<Value property=\"feedback\">nan</Value><Value property=\"rate\">NaN</Value>"
                                              "<Value property=\"depth\">inf</Value><Value property=\"delay\">-inf</Value>"),
            true, true },
        { "empty texts", presetDocument ("<Value property=\"feedback\"></Value><Value property=\"onBypass\"/><Value/>"), true, true },
    };
}

TEST (MalformedInput, PresetLoaderKeepsStateOrOnlyWhatTheRulesAllow)
{
    for (const auto& c : malformedCases())
    {
        // A new processor for each case keeps a change that one document was allowed to make out
        // of the next case's starting state.
        VantrelZE4417AudioProcessor processor;
        const Snapshot before (processor);
        const auto result = presets::applyPresetText (processor, c.text);

        EXPECT_TRUE (allValuesSane (processor)) << c.name;
        if (! c.mayChange)
        {
            EXPECT_EQ (result, PatchLoadResult::notAPatch) << c.name;
            EXPECT_TRUE (Snapshot (processor) == before) << c.name;
        }
    }
}

// Gives each document to both host entry points, once inside the binary wrapper and once as bare
// text. One comparison after both calls covers them together.
TEST (MalformedInput, HostStateKeepsStateOrOnlyWhatTheRulesAllow)
{
    for (const auto& c : malformedCases())
    {
        for (bool wrapped : { false, true })
        {
            VantrelZE4417AudioProcessor processor;
            // Program 4 and a feedback of 0.33 move the processor off its starting state. Without
            // that, a document that quietly selected program 0 or restored defaults would leave
            // the snapshot equal.
            processor.setCurrentProgram (4);
            processor.setParameter (feedback, 0.33f);
            const Snapshot before (processor);

            juce::MemoryBlock blob;
            if (wrapped)
            {
                // The framework's binary wrapper around any text.
                const auto utf8 = c.text.toUTF8();
                blob.append ("VC2!", 4);
                // sizeInBytes counts the terminating zero, which the length field must leave out.
                // The zero itself is appended after the text, so the empty document becomes 4 + 4
                // + 0 + 1 = 9 bytes.
                const auto length = static_cast<juce::uint32> (utf8.sizeInBytes() - 1);
                blob.append (&length, 4);
                blob.append (utf8.getAddress(), length);
                blob.append ("", 1);
            }
            else
            {
                // Bare text goes in without a terminator, so here the empty document is a blob of
                // no bytes at all.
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
    // Two kinds of damage in one text: the byte 0x01 inside an unfinished tag, and a run of 0xff
    // bytes, which cannot occur in UTF-8. The complete feedback element after them would change
    // the state if anything were applied.
    const char bytes[] = "<orvanePatch><Properties deviceProductID=\"com.orvane.VantrelZE4417\">"
                         "<Channel channel=\"0\" p\x01<?xml version=\"1.0\xff\xff\xff\xff\xff\xff\xff\x08\"?>"
                         "<Value property=\"feedback\">0.9</Value></Properties></orvanePatch>";

    VantrelZE4417AudioProcessor processor;
    const Snapshot before (processor);

    juce::MemoryBlock blob;
    blob.append ("VC2!", 4);
    // sizeof includes the literal's terminating zero, so this length counts it and no separate
    // terminator is appended. The file below is written one byte shorter to leave it out.
    const auto length = static_cast<juce::uint32> (sizeof (bytes));
    blob.append (&length, 4);
    blob.append (bytes, sizeof (bytes));
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    processor.setCurrentProgramStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    juce::TemporaryFile file (".vzep");
    file.getFile().replaceWithData (bytes, sizeof (bytes) - 1);
    EXPECT_EQ (presets::loadPreset (processor, file.getFile().getFullPathName()), PatchLoadResult::notAPatch);

    // This text is plain ASCII and so valid UTF-8; the control character alone has to be enough
    // for a refusal.
    const char control[] = "<orvanePatch><Properties deviceProductID=\"com.orvane.VantrelZE4417\">"
                           "<Value pro\x01<?xml version=\"1.0\"?>feedback\">0.9</Value></Properties></orvanePatch>";
    file.getFile().replaceWithData (control, sizeof (control) - 1);
    EXPECT_EQ (presets::loadPreset (processor, file.getFile().getFullPathName()), PatchLoadResult::notAPatch);
    // Has to come before the good file is loaded, since that one does change the processor. It
    // covers both host calls and both refused files.
    EXPECT_TRUE (Snapshot (processor) == before);

    // A byte order mark is fine.
    const auto document = presetDocument ("<Value property=\"feedback\">0.25</Value>");
    juce::MemoryBlock good;
    // The three bytes of the UTF-8 byte order mark go in front of an otherwise ordinary preset, so
    // a refusal here could only come from the mark.
    good.append ("\xef\xbb\xbf", 3);
    good.append (document.toRawUTF8(), document.getNumBytesAsUTF8());
    file.getFile().replaceWithData (good.getData(), good.getSize());
    EXPECT_EQ (presets::loadPreset (processor, file.getFile().getFullPathName()), PatchLoadResult::presetLoaded);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.25f);
}

// Lays out the magic, the text length without its terminator, the text and a zero byte: a text of
// 10 bytes gives a blob of 19.
juce::MemoryBlock hostBlob (const juce::String& text)
{
    // The framework's binary wrapper around any text.
    juce::MemoryBlock blob;
    const auto utf8 = text.toUTF8();
    const auto length = static_cast<juce::uint32> (utf8.sizeInBytes() - 1);
    blob.append ("VC2!", 4);
    blob.append (&length, 4);
    blob.append (utf8.getAddress(), length);
    blob.append ("", 1);
    return blob;
}

// Serves both as a genuine document for tests to damage and as the text compared after a save and
// a reload.
juce::String stateText (VantrelZE4417AudioProcessor& processor)
{
    return processor.createPatchXml (false)->toString();
}

// Opening tags, content and closing tags stay balanced, so depth is the only unusual thing about
// the result. A depth of 30000 adds 7 * 30000 = 210000 characters.
juce::String nested (int depth, const juce::String& inside)
{
    juce::String open, close;
    for (int i = 0; i < depth; ++i)
    {
        open << "<n>";
        close << "</n>";
    }
    return open + inside + close;
}

// The framework's parser recurses once per level: tens of thousands of
// levels overflowed the stack, from a host's state or a preset file alike.
TEST (HostileDocuments, DeepNestingIsRefusedFromStatePresetsAndPrograms)
{
    VantrelZE4417AudioProcessor processor;
    processor.setParameter (feedback, 0.33f);
    const Snapshot before (processor);

    // The feedback value follows the deep part. A loader that skipped the nesting and read on
    // would move feedback from 0.33 to 0.9, which the snapshot catches.
    const auto deep = presetDocument (nested (30000, "") + "<Value property=\"feedback\">0.9</Value>");
    const auto blob = hostBlob (deep);
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    processor.setCurrentProgramStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_EQ (presets::applyPresetText (processor, deep), PatchLoadResult::notAPatch);

    juce::TemporaryFile file (".vzep");
    // Asserted, because a file that was never written could also be reported as notAPatch and the
    // next check would pass for the wrong reason.
    ASSERT_TRUE (file.getFile().replaceWithText (deep));
    EXPECT_EQ (presets::loadPreset (processor, file.getFile().getFullPathName()), PatchLoadResult::notAPatch);
    EXPECT_TRUE (Snapshot (processor) == before);

    // Nesting far beyond our own five levels, yet within the limit, still loads.
    EXPECT_EQ (presets::applyPresetText (processor, presetDocument (nested (60, "") + "<Value property=\"feedback\">0.75</Value>")),
        PatchLoadResult::presetLoaded);
    EXPECT_EQ (processor.getCurrentValue (feedback), 0.75f);
}

TEST (HostileDocuments, NestingCountSeesThroughCommentsQuotesAndEmptyElements)
{
    struct Case
    {
        const char* text;
        // An element written as empty adds no level, so three such children leave their parent's
        // depth at 1.
        int depth; // the deepest element
    };
    const Case cases[] = {
        { "<a><b/><b/><b/></a>", 1 },
        { "<a><b x=\"/>\"><c/></b></a>", 2 },
        { "<a><!-- <b><b><b> --></a>", 1 },
        { "<a><![CDATA[<b><b><b>]]></a>", 1 },
        { "<?xml version=\"1.0\"?><!DOCTYPE a [<!ELEMENT a ANY>]><a><b></b></a>", 2 },
        { "<a x='>'><b><c></c></b></a>", 3 },
        // Where the parser gives up on a tag it reads on as text; an
        // unterminated quote there must not hide what follows.
        { "<a><b x=\"1\" y=z<c><c></c></c></b></a>", 3 },
        { "<a><b x=\"1><c><d></d></c></b></a>", 1 },
        { "<a><!x <c><d></d></c></a>", 3 },
    };
    // Checking the depth itself and one less pins the count from both sides: an overcount fails
    // the first check and an undercount the second.
    for (const auto& c : cases)
    {
        EXPECT_TRUE (patch::nestingWithin (c.text, c.depth)) << c.text;
        EXPECT_FALSE (patch::nestingWithin (c.text, c.depth - 1)) << c.text;
    }

    VantrelZE4417AudioProcessor processor;
    EXPECT_TRUE (patch::nestingWithin (stateText (processor), 5));
}

TEST (HostileDocuments, OversizedStateIsRefusedQuickly)
{
    VantrelZE4417AudioProcessor processor;
    processor.setParameter (feedback, 0.33f);
    const Snapshot before (processor);

    // A valid state made huge by a comment: far beyond any real one.
    auto text = stateText (processor).replace ("<DeviceName>", "<!--" + juce::String::repeatedString ("x", 2 << 20) + "--><DeviceName>");
    // Alters the stored feedback as well, so that accepting the document would show as 0.9 in
    // place of 0.33. The comment alone changes no value.
    text = text.replace ("0.33000", "0.90000");
    const auto blob = hostBlob (text);

    // The clock starts after the text of more than two million characters has been built, so only
    // the load is timed.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
    EXPECT_TRUE (Snapshot (processor) == before);
}

// Values out of range in programs that are not current were stored as they
// came and written back through an overflowing conversion.
TEST (HostileDocuments, EveryProgramsValuesAreHeldInRangeAndSaveStably)
{
    VantrelZE4417AudioProcessor source;
    auto text = stateText (source);
    // Program 5, both channels: every number huge, negative or infinite.
    auto* xml = juce::parseXML (text).release();
    std::unique_ptr<juce::XmlElement> owner (xml);
    // Children are picked by position: the root's second child holds the programs, and its child 5
    // is program 5. A change in the layout of saved state has to be followed here.
    auto* program = xml->getChildElement (1)->getChildElement (5);
    // These fail in different ways: 3.5e38 is beyond the largest float, while 1e30 fits a float
    // but no integer type.
    const char* wild[] = { "1e30", "-1e30", "inf", "-7", "99999999999", "3.5e38" };
    // Runs on across both channels, so the six texts repeat in turn and the seventh number gets
    // 1e30 again.
    int k = 0;
    for (auto* channel : program->getChildIterator())
        for (auto* value : channel->getChildIterator())
            if (value->getAttributeValue (1) == "number")
            {
                // The old number has to go first, because addTextElement adds to the existing text
                // rather than replacing it.
                value->deleteAllTextElements();
                value->addTextElement (wild[k++ % 6]);
            }

    VantrelZE4417AudioProcessor processor;
    const auto blob = hostBlob (xml->toString());
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < count; ++i)
        {
            const float v = processor.getPresetSlot (5).getValue (c, i);
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << identifier (i) << " = " << v;
        }

    const auto saved = stateText (processor);
    const auto again = hostBlob (saved);
    VantrelZE4417AudioProcessor reloaded;
    reloaded.setStateInformation (again.getData(), static_cast<int> (again.getSize()));
    // Saving, loading and saving again must give the same text, so a held value may not drift or
    // be held differently the second time.
    EXPECT_EQ (stateText (reloaded), saved);
    // The lowest 32-bit integer is what common processors yield when a float too large for an int
    // is converted.
    EXPECT_FALSE (saved.contains ("-2147483648"));
}

// A character reference is valid XML text, so "&#0;" passes the text check
// and would end up as a raw control byte in a path or a program name.
TEST (HostileDocuments, ControlCharactersNeverReachPathsOrProgramNames)
{
    VantrelZE4417AudioProcessor source;
    // Codes 0, 7, 31 and 127 are written as character references and turn into control characters
    // only once the XML is parsed. Dropping them leaves "Evil.vzep", and the program name is that
    // path without its extension.
    auto text = stateText (source).replace ("presetPath=\"Init.vzep\"", "presetPath=\"Ev&#0;il&#7;&#x1F;&#127;.vzep\"");

    for (bool wholeState : { true, false })
    {
        VantrelZE4417AudioProcessor processor;
        if (wholeState)
        {
            const auto blob = hostBlob (text);
            processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        }
        else
        {
            // One program: the Channel elements straight under Properties.
            auto program = source.createProgramXml()->toString().replace ("presetPath=\"Init.vzep\"", "presetPath=\"Ev&#0;il&#7;.vzep\"");
            const auto blob = hostBlob (program);
            processor.setCurrentProgramStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        }

        for (int s = 0; s < 12; ++s)
        {
            const auto name = processor.getProgramName (s);
            EXPECT_EQ (name, "Evil") << s;
            for (int c = 0; c < 2 && (wholeState || s == 0); ++c)
                EXPECT_EQ (processor.getPresetSlot (s).presetPath[(size_t) c], "Evil.vzep");
            // Single-program state goes to the current program, which is slot 0 in a new
            // processor, so the other slots are not looked at.
            if (! wholeState)
                break;
        }
    }
}

} // namespace
} // namespace ze4417
