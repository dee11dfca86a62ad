#include "processor/HostParameter.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

HostParameter::HostParameter (VantrelZE4417AudioProcessor& owner, int parameterIndex)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { parameters::identifier (parameterIndex), 1 },
                                           parameters::identifier (parameterIndex)),
      processor (owner),
      index (parameterIndex)
{
}

float HostParameter::getValue() const
{
    return processor.getParameter (index);
}

void HostParameter::setValue (float newValue)
{
    processor.setParameter (index, newValue);
}

float HostParameter::getDefaultValue() const
{
    return parameters::defaultValue (index);
}

juce::String HostParameter::getText (float normalisedValue, int maximumStringLength) const
{
    return parameters::displayText (index, normalisedValue).substring (0, maximumStringLength);
}

float HostParameter::getValueForText (const juce::String& text) const
{
    return parameters::valueForText (index, text);
}

} // namespace ze4417
