#pragma once

namespace ze4417::parameters
{

/** A parameter in the unit the pedal shows, for hosts that set and show
    plain values rather than 0..1 (LV2 control ports): milliseconds for the
    delay, hertz for the rate, 0..10 for the levels, the step number for the
    type and the note choices, 0 or 1 for the switches. */
struct PlainRange
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    float defaultValue = 0.0f;
    bool integer = false; // steps and switches take whole numbers only
};

PlainRange plainRange (int index) noexcept;

/** The plain value of a normalised one: the curve times the top of the
    range, or the step the processor uses. Real-time safe. */
float plainValue (int index, float normalised) noexcept;

/** The normalised value of a plain one, clamped to the range: the smallest
    value whose curve reaches it (so 350 ms shows as 350, as when typed),
    a tenth of a level, the nearest step's value, a switch on above 0.
    Real-time safe. */
float normalisedValue (int index, float plain) noexcept;

} // namespace ze4417::parameters
