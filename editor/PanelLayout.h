#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ze4417
{

/** Where the editor places its controls on the 325 x 454 panel, written once:
    the editor places them here, the artwork generator prints the labels and
    scales around these places, and the window test checks them. */
namespace layout
{
    constexpr int panelWidth = 325;
    constexpr int panelHeight = 454;

    const juce::Rectangle<int> fileButton { 4, 3, 60, 29 };
    const juce::Rectangle<int> presetDisplay { 67, 3, 192, 26 };
    const juce::Rectangle<int> presetDecButton { 262, 3, 29, 29 };
    const juce::Rectangle<int> presetIncButton { 291, 3, 29, 29 };
    const juce::Rectangle<int> abSwitch { 105, 37, 37, 19 };
    const juce::Rectangle<int> abCopyButton { 165, 33, 70, 24 };
    const juce::Rectangle<int> footswitch { 238, 357, 55, 96 };
    const juce::Rectangle<int> tapButton { 180, 405, 44, 24 }; // beside the footswitch, at its height
    const juce::Rectangle<int> pingpongSwitch { 43, 71, 50, 16 };
    const juce::Rectangle<int> delaySyncSwitch { 2, 71, 41, 16 };
    const juce::Rectangle<int> stereoModSwitch { 231, 71, 51, 16 };
    const juce::Rectangle<int> rateSyncSwitch { 282, 71, 41, 16 };
    const juce::Rectangle<int> delayKnob { 16, 122, 64, 64 }; // and its synced twin
    const juce::Rectangle<int> feedbackKnob { 92, 122, 64, 64 };
    const juce::Rectangle<int> wetLevelKnob { 169, 122, 64, 64 };
    const juce::Rectangle<int> dryLevelKnob { 245, 122, 64, 64 };
    const juce::Rectangle<int> rateKnob { 177, 247, 54, 54 }; // and its synced twin
    const juce::Rectangle<int> depthKnob { 240, 247, 54, 54 };
    const juce::Rectangle<int> typeSelector { 8, 229, 159, 136 };
    const juce::Rectangle<int> aboutHotSpot { 15, 379, 109, 58 };

    /** The selector's knob picture within its bounds, and its type names. */
    const juce::Rectangle<int> selectorKnobArea { 0, 27, 101, 109 };
    constexpr int selectorNameX = 105;
    constexpr int selectorNameWidth = 54;
    constexpr int selectorNameHeight = 13;
    constexpr int selectorNameY[] { 0, 16, 32, 48, 64 };

    /** Every knob turns its pointer over the same arc. */
    constexpr float knobSweepDegrees = 300.0f;
    constexpr float largeKnobRadius = 21.0f;
    constexpr float smallKnobRadius = 17.5f;
    constexpr float selectorRadius = 26.0f;

    /** Centre of the selector knob within its picture. */
    const juce::Point<float> selectorCentre { 44.0f, 40.0f };

    /** Angle of the selector at position i (radians, clockwise from straight
        up): the five positions fan out 30 degrees apart, from a little left
        of the top round to a little below the right, so the chosen type
        reads at a glance; a printed leader joins each to its name. (Aimed
        straight at the names, which lie close together, the positions were
        only about 12 degrees apart.) */
    inline float selectorAngle (int position)
    {
        return juce::degreesToRadians (-20.0f + 30.0f * (float) position);
    }
} // namespace layout

} // namespace ze4417
