#pragma once

namespace ze4417
{

/** Parameter changes a host times within its next block, each at its own
    sample. A plug-in format whose host sends several values of a parameter
    per block (the VST3's parameter queues) hands every one of them here on
    the audio thread, before that block, and then sets the parameter to the
    last as usual: so a press and release of a momentary control inside one
    block, lost to the last value alone, are still heard, and at their own
    sample. */
class TimedParameterChanges
{
public:
    virtual void parameterChangeAt (int parameterIndex, float value, int sampleOffset) noexcept = 0;

protected:
    ~TimedParameterChanges() = default;
};

} // namespace ze4417
