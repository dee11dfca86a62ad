#pragma once

namespace ze4417
{

/** A delay time or modulation depth (in ms) that moves linearly to its target
    over a fixed number of samples and lands on it exactly. Shared by the four
    modulated delay lines. The step is computed once per glide, so a sample
    costs a comparison and an addition. */
struct LinearGlide
{
    float target = 0.0f;
    float current = 0.0f;
    float step = 0.0f;
    int counter = 0;
    int length = 0;

    /** Starts a glide from the current value to the target. A glide of
        length 0 is never run, so the value moves to the target at once
        instead of staying where it is forever. */
    void start() noexcept
    {
        counter = 0;

        if (length > 0)
        {
            step = (target - current) / static_cast<float> (length);
        }
        else
        {
            step = 0.0f;
            current = target;
        }
    }

    /** Ends the glide on its target. */
    void jump() noexcept
    {
        current = target;
        counter = length;
        step = 0.0f;
    }

    /** Adds one step while the glide runs; false once it has ended. */
    bool addStep() noexcept
    {
        if (counter >= length)
            return false;

        ++counter;
        current += step;
        return true;
    }

    /** After the last step the value lands on the target exactly: the summed
        steps miss it by rounding. */
    void landIfDone() noexcept
    {
        if (counter >= length)
            current = target;
    }

    /** One sample of the glide; returns true when the value moved. */
    bool advance() noexcept
    {
        if (! addStep())
            return false;

        landIfDone();
        return true;
    }
};

} // namespace ze4417
