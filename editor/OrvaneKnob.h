#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** A rotary knob drawn from a filmstrip of any number of frames, the first at
    the minimum and the last at the maximum. Range 0..1, continuous, vertical
    drag, no text box; the value knobs derive from it and add their texts. */
class OrvaneKnob : public juce::Slider
{
public:
    explicit OrvaneKnob (const juce::String& name);

    /** Shares the image, cut into `frameCount` frames stacked vertically, and
        repaints. A null image (or no frames) leaves the knob undrawn. */
    void setImage (const juce::Image& newImage, int frameCount);

    int getNumFrames() const noexcept { return numFrames; }

    /** The frame shown for the current value. */
    int getFrameIndex() const;

    void paint (juce::Graphics& g) override;

private:
    juce::Image image;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneKnob)
};

} // namespace ze4417
