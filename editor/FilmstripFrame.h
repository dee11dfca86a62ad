#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** Draws frame `frameIndex` of a vertical filmstrip (frames stacked top to
    bottom, each frameWidth x frameHeight) scaled into `destination`. Draws
    nothing for a null image or an empty frame, so image-less controls stay
    invisible. */
void drawFilmstripFrame (juce::Graphics& g, const juce::Image& image, int frameIndex,
    int frameWidth, int frameHeight, juce::Rectangle<int> destination);

/** Frame of a knob strip for a value: ceiling, not rounding, so that a value
    just above a step already shows the next picture and the synced knobs'
    pictures agree with their note labels. */
int ceilingFrameIndex (double value, double minimum, double maximum, int numFrames);

} // namespace ze4417
