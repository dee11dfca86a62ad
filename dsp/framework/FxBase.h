#pragma once

#include "dsp/framework/DspBase.h"

namespace ze4417
{

/** A complete effect: an array of normalised parameter values, the host tempo
    and block processing of float samples in place. */
class FxBase : public DspBase
{
public:
    FxBase() { name = "FxBase"; }

    virtual void processStereo (float* left, float* right, int numSamples) = 0;
    virtual void processMono (float* samples, int numSamples) = 0;

    /** Stores a normalised value; the change takes effect at applyParameter. */
    virtual void setParameter (int index, float value) = 0;
    /** Starts the change of a parameter: ramps, glides, recomputation. */
    virtual void applyParameter (int index) = 0;
    virtual float getDefaultParameterValue (int index) const = 0;

    /** values[index]; callers keep 0 <= index < getNumParameters(). */
    virtual float getParameter (int index) const;
    virtual const float* getParameterValues() const;
    virtual const char* getParameterName (int index) const = 0;
    virtual int getNumParameters() const;

    /** Largest block the effect is prepared for; may allocate (message thread). */
    virtual void setMaxBlockSize (int size);
    virtual int getMaxBlockSize() const;

    virtual void setTempo (float bpm);
    virtual float getTempo() const;

    /** Brings the effect into a clean running state after everything is set. */
    virtual void prepare() = 0;

protected:
    float* values = nullptr;
    int numParameters = 0;
    int maxBlockSize = 0;
    float tempo = 120.0f;
    float lastTempo = -1.0f;
};

} // namespace ze4417
