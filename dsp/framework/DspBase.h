#pragma once

namespace ze4417
{

/** A named processing object with a lifecycle: sample rate, reset (clear the
    signal memory), initialise (put smoothing and ramps at their start) and
    update (recompute coefficients and start ramps from the settings).

    Nothing here allocates; derived blocks say which of their calls may. */
class DspBase
{
public:
    DspBase() = default;
    virtual ~DspBase() = default;

    virtual void setSampleRate (float rate);
    virtual float getSampleRate() const;

    /** The object's constant name, or "" when it has none. */
    virtual const char* getName() const;

    /** reset() then initialise(), both through the virtual table. */
    virtual void restart();

    virtual void reset() {}
    virtual void initialise() {}
    virtual void update() {}

protected:
    float sampleRate = 44100.0f;
    const char* name = "DspBase";
};

} // namespace ze4417
