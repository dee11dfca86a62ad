#pragma once

#include "dsp/blocks/OnePole.h"
#include "dsp/blocks/SmoothVolume.h"
#include "dsp/blocks/WavetableDelayOsc.h"
#include "dsp/framework/FxBase.h"

#include <array>
#include <memory>

namespace ze4417
{

/** Base of the five delay models, and the control machinery they share in
    identical form: the thirteen-entry parameter table and its conversions,
    tempo sync, the click-free bypass cross-fade, the dry scratch buffers, the
    stereo-modulation notice and block dispatch.

    The blocks every model has in the same form live here too: the
    modulation oscillator with its 1 Hz smoother and the dry and wet level
    smoothers, so a knob reaches them without a detour. Each model owns the
    rest (its kind of delay line and its filters) and plugs them in through
    the protected hooks below. Models are single-threaded: the owner calls
    them from one thread at a time. */
class ModuleModel : public FxBase
{
public:
    enum ParameterIndex
    {
        bypassParam = 0,
        pingpongOnParam,
        delaySyncOnParam,
        delayParam,
        delaySyncParam,
        feedbackParam,
        stereoModOnParam,
        rateSyncOnParam,
        rateParam,
        rateSyncParam,
        depthParam,
        dryLevelParam,
        wetLevelParam,
        numModelParameters
    };

    enum FadeState
    {
        Bypassed = 0,
        FadingIn = 1,
        Running = 2,
        FadingOut = 3
    };

    ModuleModel();
    ~ModuleModel() override = default;

    // FxBase -----------------------------------------------------------------
    void setParameter (int index, float value) override;
    void applyParameter (int index) override;
    const char* getParameterName (int index) const override;
    float getParameter (int index) const override;

    /** Grows the dry scratch buffers; allocates, so call it while preparing. */
    void setMaxBlockSize (int size) override;

    void setSampleRate (float rate) override;
    void prepare() override;
    void reset() override;
    void initialise() override;
    void update() override;

    /** The block frame: tempo sync, then the chain or the bypass cross-fade. */
    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;

    // ModuleModel ------------------------------------------------------------
    virtual void setNumChannels (int count);
    virtual int getNumChannels() const;
    virtual void setNumOutputChannels (int count);
    virtual int getNumOutputChannels() const;
    virtual bool isSpecialModel() const;
    virtual void setTagA (int tag);
    virtual int getTagA() const;
    virtual void setTagB (int tag);
    virtual int getTagB() const;
    virtual bool isMarked() const;
    virtual void mark();
    virtual void unmark();

    /** Runs a block on one or two channels; with one channel the output is
        copied to the right buffer (run in stereo when stereo modulation asks
        for two different sides). */
    virtual void processBlock (float* left, float* right, int numSamples);

    /** The delay line's target delay in milliseconds, as updateDelayTime last set it. */
    virtual float getTargetDelayMs() const = 0;

    /** Line storage lent by an owner that runs several models, never all at
        once (see DelayBuffers): setLineBorrowing before setSampleRate, then
        getLineLength elements per channel to lendLineStorage before the
        model runs. A model without a line needs none. */
    virtual void setLineBorrowing (bool /*shouldBorrow*/) {}
    virtual int getLineLength() const { return 0; }
    virtual void lendLineStorage (double* /*left*/, double* /*right*/) noexcept {}

    // Read access for the owner and for tests.
    int getFadeState() const noexcept { return fadeState; }
    int getFadeLength() const noexcept { return fadeLength; }
    float getWetFade() const noexcept { return wetFade; }
    float getDryFade() const noexcept { return dryFade; }
    bool isPingpongOn() const noexcept { return pingpongOn; }
    bool isStereoModOn() const noexcept { return stereoModOn; }
    float getFeedback() const noexcept { return feedback; }
    float getDepthMs() const noexcept { return depthMs; }
    float getRateHz() const noexcept { return rateHz; }
    float getDelaySeconds() const noexcept { return delaySeconds; }
    float getDryLevel() const noexcept { return dryLevel; }
    float getWetLevel() const noexcept { return wetLevel; }
    /** How many times a model running on one channel has changed whether it
        must produce stereo output: the owner polls it, so the model never
        reaches out of the audio thread to say so. */
    int getStereoNoticeCount() const noexcept { return stereoNoticeCount; }

protected:
    /** Sets every parameter to its default, then reset() and initialise().
        Each model calls this at the end of its constructor. */
    void setDefaultsAndRestart();

    /** Delay time from the sync switch, note value, tempo and free time, then
        the line's new target and glide. */
    void updateDelayTime();
    /** Modulation rate from the sync switch, note value, tempo and free rate,
        at least 0.01 Hz, into the oscillator (which glides to it). */
    void updateRate();
    /** Starts a bypass cross-fade when the switch differs from the last one acted on. */
    void updateBypass();
    void setStereoMod (bool on);

    /** The delay time in milliseconds that updateDelayTime would set now. */
    float computeDelayTimeMs() const;

    // Hooks into the model's delay line, whose kind is the model's -----------
    virtual void setLineDelay (float ms) = 0;
    virtual void startLineDelayRamp() = 0;
    virtual void setLineDepth (float ms) = 0;
    virtual void startLineDepthRamp() = 0;
    /** The line's update(): restarts both glides and its write position. */
    virtual void updateLine() = 0;
    /** Current delay and depth jump to their targets, buffers cleared. */
    virtual void jumpLineToTargets() = 0;

    // Hooks into the model's own chain -----------------------------------------
    /** The model's fixed block settings, made at every prepare. */
    virtual void configureBlocks() {}
    /** The model's per-sample chain over a block, in place. */
    virtual void processChainStereo (float* left, float* right, int numSamples) = 0;
    virtual void processChainMono (float* samples, int numSamples) = 0;

    // Blocks common to all five models --------------------------------------------
    WavetableDelayOsc modOscillator;
    OnePole modSmoother;
    SmoothVolume wetVolume;
    SmoothVolume dryVolume;

    // Model state common to all five models -----------------------------------
    // The bypass parameter reads 1 when the effect is on: "engaged".
    bool engaged = false;
    bool engagedApplied = false;
    bool pingpongOn = false;
    bool delaySyncOn = false;
    float delaySeconds = 0.0f;
    float delaySync = 0.0f;
    float feedback = 0.0f;
    bool stereoModOn = false;
    bool rateSyncOn = false;
    float rateHz = 0.0f;
    float rateSync = 0.0f;
    float depthMs = 0.0f;
    float dryLevel = 0.0f;
    float wetLevel = 0.0f;
    bool monoNeedsStereo = false;
    bool stereoReported = true;
    double feedbackLeft = 0.0;
    double feedbackRight = 0.0;
    std::unique_ptr<float[]> dryBufferLeft;
    std::unique_ptr<float[]> dryBufferRight;
    int fadeState = Bypassed;
    int fadeLength = 2048;
    float fadeStep = 1.0f / 2048.0f;
    float wetFade = 0.0f;
    float dryFade = 0.0f;

private:
    void refreshTempoSync();
    void stepFade();
    void fadeStereo (float* left, float* right, int numSamples);
    void fadeMono (float* samples, int numSamples);
    /** False (and the fade finished at once) when the model was never
        given a block size, so there is no dry copy to fade from. */
    bool hasDryCopy();

    bool marked = false;
    int tagA = 0;
    int tagB = 0;
    int numChannels = 1;
    int numOutputChannels = 1;
    std::array<float, numModelParameters> valueStore {};
    int stereoNoticeCount = 0;
};

} // namespace ze4417
