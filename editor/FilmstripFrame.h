#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ze4417
{

/** Draws the part `source` of a picture (in its 1x pixels, which are editor
    pixels) into `destination`. Where the context puts more than one device
    pixel on an editor pixel (a HiDPI screen, a host's scale factor, the
    zoom) and the picture carries a 2x drawing (see AssetImages.h), the same
    part is taken from that drawing instead, so it lands sharp rather than
    enlarged. Nothing is drawn for a null image. */
void drawAssetImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> source,
    juce::Rectangle<int> destination);

/** Draws a whole picture unscaled with its top left at (x, y). */
void drawAssetImageAt (juce::Graphics& g, const juce::Image& image, int x, int y);

/** Draws frame `frameIndex` of a vertical filmstrip (frames stacked top to
    bottom, each frameWidth x frameHeight) scaled into `destination`. Frame
    indices and sizes are those of the 1x strip whatever the screen. Draws
    nothing for a null image or an empty frame, so image-less controls stay
    invisible. */
void drawFilmstripFrame (juce::Graphics& g, const juce::Image& image, int frameIndex,
    int frameWidth, int frameHeight, juce::Rectangle<int> destination);

/** Whether a context draws with more than one device pixel per editor pixel. */
bool drawsAboveOneToOne (juce::Graphics& g);

/** Frame of a knob strip for a value: ceiling, not rounding, so that a value
    just above a step already shows the next picture and the synced knobs'
    pictures agree with their note labels. */
int ceilingFrameIndex (double value, double minimum, double maximum, int numFrames);

} // namespace ze4417
