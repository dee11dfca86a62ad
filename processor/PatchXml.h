#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ze4417::patch
{

/** The vocabulary of the patch documents: host state, one program and
    preset files share it. */
inline constexpr const char* rootTag = "orvanePatch";
inline constexpr const char* deviceName = "Vantrel ZE4417";
inline constexpr const char* deviceProductId = "com.orvane.VantrelZE4417";
inline constexpr const char* deviceVersion = ZE4417_VERSION_STRING;
inline constexpr const char* presetVersion = "1.0";

/** The root and Properties elements, with the shape's fourth attribute when
    `fourthName` is not null. Returns the root; `properties` receives the
    Properties element. */
std::unique_ptr<juce::XmlElement> createSkeleton (const char* fourthName, const juce::String& fourthValue,
    juce::XmlElement*& properties);

/** A Value element for one parameter: "true"/"false", a type or note step,
    or the value with five decimals. */
juce::XmlElement* createValueElement (int index, float value);

/** The text a value is written as. */
juce::String valueText (int index, float value);

/** A decoded Value element: the parameter index and the normalised value. */
struct DecodedValue
{
    int index;
    float value;
};

/** Decodes a Value element by its first attribute and its text; nothing for
    a property that is not one of the fourteen, or a value that is not a number. */
std::optional<DecodedValue> decodeValue (const juce::XmlElement& element);

/** The most a host state or a preset file may hold. A real one is a few
    kilobytes; the cap keeps a hostile one from tying up the calling thread. */
inline constexpr size_t maxDocumentBytes = 1 << 20;

/** The deepest nesting of elements a document from outside may have. Ours
    are five deep; the framework's parser recurses once per level, so a
    document nested thousands deep would overflow the calling thread's stack. */
inline constexpr int maxNestingDepth = 100;

/** Text from outside (a file, a host's state) as a string, only when it is
    valid UTF-8 without control characters (XML allows none but tab and line
    breaks): the XML parser can loop forever on either. */
std::optional<juce::String> textFromOutside (const void* data, size_t size);

/** True when no element of the text lies more than `maxDepth` deep. Counts
    start and end tags, skipping comments, CDATA sections, processing
    instructions, declarations and quoted attribute values. */
bool nestingWithin (const juce::String& text, int maxDepth);

/** Parses text from outside: nothing when it nests deeper than
    maxNestingDepth or is not XML. */
std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text);

/** A name or path read from a file without its control characters, which a
    character reference such as "&#0;" can smuggle past the text check. */
juce::String withoutControlCharacters (const juce::String& text);

/** The document inside a host state blob (the framework's binary XML
    wrapper), or nothing when there is none or its text is not valid UTF-8. */
std::unique_ptr<juce::XmlElement> xmlFromHostBlob (const void* data, int sizeInBytes);

bool isPatchRoot (const juce::XmlElement* element);
bool isProperties (const juce::XmlElement& element);

/** The attribute at a position, "" when there is none. */
juce::String attributeAt (const juce::XmlElement& element, int position);

/** The leading decimal integer of a text (0 when there is none). */
int leadingInteger (const juce::String& text);

} // namespace ze4417::patch
