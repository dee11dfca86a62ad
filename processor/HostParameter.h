#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ze4417
{

class VantrelZE4417AudioProcessor;

/** One of the host parameters as the host sees it. It keeps no value of
    its own: reads and writes go to the processor's active row, so the index
    API and the parameter object always agree. */
class HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (VantrelZE4417AudioProcessor& owner, int index);

    float getValue() const override;
    /** Clamps and stores through the processor's setParameter. */
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    /** The unit of the values that have one ("ms", "Hz"), for hosts that show it. */
    juce::String getLabel() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

    /** Switches are booleans and the type and note values discrete, so hosts
        draw toggles and menus and automate them in steps. */
    bool isBoolean() const override;
    bool isDiscrete() const override;
    int getNumSteps() const override;
    juce::StringArray getAllValueStrings() const override;

    int getIndex() const noexcept { return index; }

private:
    VantrelZE4417AudioProcessor& processor;
    const int index;
};

} // namespace ze4417
