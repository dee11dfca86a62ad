/*
 * Presents one row of the parameter table to a JUCE host. Value reads and writes are forwarded to
 * the processor by index, while defaults, texts, units and step counts come from the parameters
 * functions. getNumSteps feeds isDiscrete, which in turn decides whether getAllValueStrings lists
 * anything.
 */
#include "processor/HostParameter.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"
#include "processor/VantrelZE4417AudioProcessor.h"

namespace ze4417
{

HostParameter::HostParameter (VantrelZE4417AudioProcessor& owner, int parameterIndex)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { parameters::identifier (parameterIndex), 1 },
        parameters::identifier (parameterIndex))
    , processor (owner)
    , index (parameterIndex)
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

juce::String HostParameter::getLabel() const
{
    return parameters::unitLabel (index);
}

bool HostParameter::isBoolean() const
{
    // Indexes the table without the range check that numSteps makes, so the object needs an index
    // from 0 to count - 1.
    return parameters::table()[(size_t) index].kind == parameters::Kind::toggle;
}

bool HostParameter::isDiscrete() const
{
    return getNumSteps() != juce::AudioProcessor::getDefaultNumParameterSteps();
}

int HostParameter::getNumSteps() const
{
    const auto steps = parameters::numSteps (index);
    // The table's 0 for a continuous parameter becomes JUCE's default count, the number isDiscrete
    // compares against.
    return steps > 0 ? steps : juce::AudioProcessor::getDefaultNumParameterSteps();
}

juce::StringArray HostParameter::getAllValueStrings() const
{
    // The steps' texts at the values hosts send for them, i / (steps - 1).
    juce::StringArray texts;
    // A stepped parameter has at least two steps, so last is not 0 here. For the type, i = 1 asks
    // for the text of 1 / 4, "Analog".
    if (isDiscrete())
        for (int i = 0, last = getNumSteps() - 1; i <= last; ++i)
            texts.add (getText (static_cast<float> (i) / static_cast<float> (last), 1024));
    return texts;
}

} // namespace ze4417
