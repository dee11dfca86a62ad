#include "processor/PatchXml.h"

#include "processor/ParameterTable.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace ze4417::patch
{

namespace
{
    bool isBoolean (int index)
    {
        return parameters::kindOf (index) == parameters::Kind::toggle;
    }

    /** Fixed point with five decimals, rounded half up. */
    juce::String fiveDecimals (float value)
    {
        const double scaled = std::floor (static_cast<double> (value) * 100000.0 + 0.5);
        return juce::String (scaled / 100000.0, 5);
    }

    /** The type and the two notes are stored as their step numbers. */
    bool isStep (int index)
    {
        return parameters::numSteps (index) > 2;
    }

    /** The value a stored step number stands for: a whole step is that step's
        own value; anything else (a hand-edited file) is read on the same
        scale and held at the step it selects. */
    float valueOfStoredStep (int index, float number)
    {
        const int last = parameters::numSteps (index) - 1;
        if (number >= 0.0f && number <= static_cast<float> (last) && number == std::floor (number))
            return parameters::stepValue (index, static_cast<int> (number));
        return parameters::heldValue (index, number / static_cast<float> (last));
    }

    /** Parses the text of a Value into the value the processor holds for it. */
    std::optional<DecodedValue> decode (const juce::XmlElement& element)
    {
        // Only the patch's own values: the pedal's settings are not a preset's to set.
        const int index = parameters::indexOf (attributeAt (element, 0).toRawUTF8());
        if (! parameters::isPatchParameter (index))
            return std::nullopt;

        const auto text = element.getAllSubText();
        if (isBoolean (index))
            return DecodedValue { index, text.trim() == "true" ? 1.0f : 0.0f };

        // Files are outside input: a value that is not a number is dropped;
        // one outside the range is held at its bounds, so nothing stored can
        // overflow when it is turned back into a step.
        const float number = text.getFloatValue();
        if (std::isnan (number))
            return std::nullopt;

        const float value = isStep (index) ? valueOfStoredStep (index, number) : number;
        return DecodedValue { index, parameters::heldValue (index, value) };
    }
} // namespace

std::unique_ptr<juce::XmlElement> createSkeleton (const char* fourthName, const juce::String& fourthValue,
    juce::XmlElement*& properties)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("version", "1.0");

    auto* name = root->createNewChildElement ("DeviceName");
    name->addTextElement (deviceName);

    properties = root->createNewChildElement ("Properties");
    properties->setAttribute ("deviceProductID", deviceProductId);
    properties->setAttribute ("deviceVersion", deviceVersion);
    properties->setAttribute ("presetVersion", presetVersion);
    if (fourthName != nullptr)
        properties->setAttribute (fourthName, fourthValue);

    return root;
}

juce::String valueText (int index, float value)
{
    if (isBoolean (index))
        return value > 0.0f ? "true" : "false";
    if (isStep (index))
        return juce::String (parameters::stepOf (index, value));
    return fiveDecimals (value);
}

juce::XmlElement* createValueElement (int index, float value)
{
    auto* element = new juce::XmlElement ("Value");
    element->setAttribute ("property", parameters::identifier (index));
    element->setAttribute ("type", isBoolean (index) ? "boolean" : "number");
    element->addTextElement (valueText (index, value));
    return element;
}

std::optional<DecodedValue> decodeValue (const juce::XmlElement& element)
{
    return decode (element);
}

std::optional<juce::String> textFromOutside (const void* data, size_t size)
{
    if (size > maxDocumentBytes)
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3; // a byte order mark says nothing more than UTF-8
        size -= 3;
    }

    if (! juce::CharPointer_UTF8::isValidString (bytes, static_cast<int> (size)))
        return std::nullopt;

    // XML allows no control characters but tab and line breaks, and the
    // parser can loop forever on one inside a tag.
    for (size_t i = 0; i < size && bytes[i] != 0; ++i)
    {
        const auto c = static_cast<unsigned char> (bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return std::nullopt;
    }
    return juce::String::fromUTF8 (bytes, static_cast<int> (size));
}

std::unique_ptr<juce::XmlElement> xmlFromHostBlob (const void* data, int sizeInBytes)
{
    // The wrapper: the magic "VC2!", a little-endian text length, the text.
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return nullptr;

    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (length <= 0)
        return nullptr;

    const auto text = textFromOutside (juce::addBytesToPointer (data, 8), static_cast<size_t> (juce::jmin (sizeInBytes - 8, length)));
    return text ? parseOutsideXml (*text) : nullptr;
}

namespace
{
    // The nesting check follows the framework parser's own rules for when an
    // element has children, so that it can never count fewer levels than the
    // parser would recurse into: wherever the two could differ, it counts more.
    constexpr auto npos = std::string_view::npos;

    /** The index just past `end` at or after `from`, or npos. */
    size_t skipPast (std::string_view text, size_t from, std::string_view end)
    {
        const auto at = text.find (end, from);
        return at == npos ? at : at + end.size();
    }

    /** Identifier characters: the parser's, and every byte of a multi-byte
        character (a wider set only ever counts more). */
    bool isNameChar (unsigned char c)
    {
        return std::isalnum (c) != 0 || c == '_' || c == '-' || c == ':' || c == '.' || c >= 0x80;
    }

    size_t skipName (std::string_view text, size_t i)
    {
        while (i < text.size() && isNameChar (static_cast<unsigned char> (text[i])))
            ++i;
        return i;
    }

    /** White space, comments and processing instructions, as the parser skips
        them; npos when one of them runs to the end. */
    size_t skipSpace (std::string_view text, size_t i)
    {
        for (;;)
        {
            while (i < text.size() && static_cast<unsigned char> (text[i]) <= ' ')
                ++i;
            if (text.compare (i, 4, "<!--") == 0)
                i = skipPast (text, i + 4, "-->");
            else if (text.compare (i, 2, "<?") == 0)
                i = skipPast (text, i + 2, "?>");
            else
                return i;
            if (i == npos)
                return npos;
        }
    }

    enum class TagEnd
    {
        opens,  // ">": the parser reads children
        closed, // "/>", or a tag the parser abandons without children
        runsOut // the text ends inside it
    };

    /** Reads a start tag from just after its '<' as the parser does; `i`
        moves past what was read. */
    TagEnd readStartTag (std::string_view text, size_t& i)
    {
        i = skipName (text, i);
        for (;;)
        {
            i = skipSpace (text, i);
            if (i == npos || i >= text.size())
                return TagEnd::runsOut;
            if (text.compare (i, 2, "/>") == 0)
            {
                i += 2;
                return TagEnd::closed;
            }
            if (text[i] == '>')
            {
                ++i;
                return TagEnd::opens;
            }
            if (! isNameChar (static_cast<unsigned char> (text[i])))
                return TagEnd::closed; // an illegal character ends the element

            i = skipSpace (text, skipName (text, i));
            if (i == npos || i >= text.size() || text[i] != '=')
                return i == npos ? TagEnd::runsOut : TagEnd::closed;
            i = skipSpace (text, i + 1);
            if (i == npos || i >= text.size())
                return TagEnd::runsOut;
            const char quote = text[i];
            if (quote != '"' && quote != '\'')
                return TagEnd::closed;
            i = skipPast (text, i + 1, std::string_view (&quote, 1));
            if (i == npos)
                return TagEnd::runsOut;
        }
    }
} // namespace

bool nestingWithin (const juce::String& text, int maxDepth)
{
    const std::string_view s (text.toRawUTF8(), text.getNumBytesAsUTF8());
    int depth = 0;
    size_t i = 0;

    while (i != npos && (i = s.find ('<', i)) != npos)
    {
        if (s.compare (i, 4, "<!--") == 0)
            i = skipPast (s, i + 4, "-->");
        else if (s.compare (i, 9, "<![CDATA[") == 0)
            i = skipPast (s, i + 9, "]]>");
        else if (s.compare (i, 2, "<?") == 0)
            i = skipPast (s, i + 2, "?>");
        else if (s.compare (i, 2, "</") == 0)
        {
            --depth;
            i = skipPast (s, i + 2, ">");
        }
        else if (s.compare (i, 2, "<!") == 0)
            i += 2; // no element: the parser stops here, counting on is safe
        else
        {
            ++i;
            const auto end = readStartTag (s, i);
            if (end == TagEnd::runsOut)
                break;
            if (end == TagEnd::opens && ++depth > maxDepth)
                return false;
        }
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text)
{
    return nestingWithin (text, maxNestingDepth) ? juce::parseXML (text) : nullptr;
}

juce::String withoutControlCharacters (const juce::String& text)
{
    juce::String clean;
    clean.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c >= 0x20 && c != 0x7f)
            clean += c;
    }
    return clean;
}

bool isPatchRoot (const juce::XmlElement* element)
{
    return element != nullptr && element->getTagName().equalsIgnoreCase (rootTag);
}

bool isProperties (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase ("Properties");
}

juce::String attributeAt (const juce::XmlElement& element, int position)
{
    return position < element.getNumAttributes() ? element.getAttributeValue (position) : juce::String();
}

int leadingInteger (const juce::String& text)
{
    return text.getIntValue();
}

} // namespace ze4417::patch
