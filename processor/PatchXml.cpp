#include "processor/PatchXml.h"

#include "processor/ParameterTable.h"

#include <cmath>

namespace ze4417::patch
{

namespace
{
    bool isBoolean (int index)
    {
        return parameters::table()[(size_t) index].kind == parameters::Kind::toggle;
    }

    /** Fixed point with five decimals, rounded half up. */
    juce::String fiveDecimals (float value)
    {
        const double scaled = std::floor (static_cast<double> (value) * 100000.0 + 0.5);
        return juce::String (scaled / 100000.0, 5);
    }

    int stepOf (int index, float value)
    {
        const float scale = index == parameters::delayType ? 4.0f : index == parameters::delaySync ? 16.0f : 18.0f;
        const float step = std::ceil (scale * value);
        return step > 0.0f ? static_cast<int> (step) : 0;
    }

    bool isStep (int index)
    {
        return index == parameters::delayType || index == parameters::delaySync || index == parameters::rateSync;
    }

    /** Parses the text of a Value; stepsDivisor gives how the step values are scaled back. */
    std::optional<DecodedValue> decode (const juce::XmlElement& element, bool forComparison)
    {
        const int index = parameters::indexOf (attributeAt (element, 0).toRawUTF8());
        if (index < 0)
            return std::nullopt;

        const auto text = element.getAllSubText();
        float value = 0.0f;

        if (isBoolean (index))
            value = text.trim() == "true" ? 1.0f : 0.0f;
        else
        {
            value = text.getFloatValue();
            if (index == parameters::delayType)
                value = forComparison ? value * 0.25f : value / 4.000001f;
            else if (index == parameters::delaySync)
                value /= 16.000002f;
            else if (index == parameters::rateSync)
                value /= 18.000002f;
        }

        // Files are outside input: a value that is not a number is dropped,
        // an infinite one is held at the parameter's bounds.
        if (std::isnan (value))
            return std::nullopt;
        if (std::isinf (value))
            value = value > 0.0f ? 1.0f : 0.0f;

        return DecodedValue { index, value };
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
        return juce::String (stepOf (index, value));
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
    return decode (element, false);
}

std::optional<DecodedValue> decodeValueForComparison (const juce::XmlElement& element)
{
    return decode (element, true);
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
