#pragma once

namespace ze4417
{

/** The smallest DSP root: an object that only knows its sample rate.
    The level smoother derives from it. */
class CommonBase
{
public:
    CommonBase() = default;
    virtual ~CommonBase() = default;

    /** Stores the sample rate; derived classes recompute what depends on it. */
    virtual void setSampleRate (float rate);

    /** Clears signal state; nothing here. */
    virtual void reset() {}

    virtual void processStereo (double& left, double& right) = 0;
    virtual void processMono (double& sample) = 0;

protected:
    float sampleRate = 44100.0f;
};

} // namespace ze4417
