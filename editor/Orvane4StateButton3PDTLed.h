#pragma once

#include "editor/Orvane4StateButton.h"

namespace ze4417
{

/** The bypass footswitch with the delay-time LED above it. The LED lights
    only while the effect is on: frame 2 shows it lit, and frame 0 serves both
    for the switch off and for the switch on with the LED dark. The editor
    polls the LED every timer tick, so it repaints only when the LED changes. */
class Orvane4StateButton3PDTLed final : public Orvane4StateButton
{
public:
    explicit Orvane4StateButton3PDTLed (const juce::String& name);

    /** Stores the LED state; repaints only when it differs from the one last
        drawn. */
    void setLedOn (bool shouldBeOn);

    bool isLedOn() const noexcept { return ledOn; }

    int getFrameIndex (bool isButtonDown) const override;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
        bool shouldDrawButtonAsDown) override;

private:
    bool ledOn = false;
    bool lastPaintedLed = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane4StateButton3PDTLed)
};

} // namespace ze4417
