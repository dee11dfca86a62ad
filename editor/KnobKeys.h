#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ze4417::knobKeys
{

/** Where a key turns a knob of a parameter from its value (both 0..1): the
    arrow keys a step up (right, up) or down (left, down), with Shift a fine
    step; Page Up and Page Down a coarse step; Home and End the ends of the
    range. A stepped parameter (the type, the notes) moves a whole step at a
    time, to the value that selects it. Nothing for any other key. */
std::optional<float> target (int parameterIndex, float value, const juce::KeyPress& key);

/** The steps of a continuous knob, as shares of its range. */
constexpr float step = 0.01f;
constexpr float fineStep = 0.001f;
constexpr float coarseStep = 0.1f;

} // namespace ze4417::knobKeys
