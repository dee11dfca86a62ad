#include "processor/VantrelZE4417AudioProcessor.h"

#include <cmath>

// The delayed type switch: a change of delay type takes effect 50 ms after
// the last one (counted by the timer in real time, in samples offline), and
// the incoming model is then cross-faded in over the ramp length.

namespace ze4417
{

void VantrelZE4417AudioProcessor::setClock (std::function<double()> millisecondClock)
{
    if (millisecondClock)
        clock = std::move (millisecondClock);
    else
        clock = [] { return juce::Time::getMillisecondCounterHiRes(); };
}

void VantrelZE4417AudioProcessor::timerCallback()
{
    const double due = typeSwitchDue.load (std::memory_order_relaxed);
    if (due > 0.0 && clock() >= due)
    {
        double expected = due;
        if (typeSwitchDue.compare_exchange_strong (expected, 0.0))
            typeTimerFired();
    }
}

bool VantrelZE4417AudioProcessor::isTypeSwitchArmed() const noexcept
{
    return typeSwitchDue.load (std::memory_order_relaxed) > 0.0;
}

void VantrelZE4417AudioProcessor::typeTimerFired()
{
    typeSwitchDue.store (0.0, std::memory_order_relaxed);
    requestTypeSwitch();
}

void VantrelZE4417AudioProcessor::requestTypeSwitch() noexcept
{
    // The audio thread restarts and prepares the incoming model before it
    // runs it; a request for the type already selected cancels an older one.
    const int type = parameters::delayTypeIndex (getCurrentValue (parameters::delayType));
    pendingType.store (type != targetType.load() ? type : -1, std::memory_order_release);
}

void VantrelZE4417AudioProcessor::noteOfflineTypeChange() noexcept
{
    const int count = typeChangeCount.load (std::memory_order_acquire);
    if (count == typeChangesSeen)
        return;

    // Hosts deliver a change before the block it belongs to, so the 50 ms
    // run from this block's first sample.
    typeChangesSeen = count;
    offlineSwitchCountdown = juce::jmax (1, static_cast<int> (std::lround (typeSwitchDelayMs * 0.001 * getSampleRate())));
}

void VantrelZE4417AudioProcessor::leaveOfflineCounting() noexcept
{
    // In real time the wall-clock timer handles changes; one still being
    // counted when a bounce ends is due now.
    typeChangesSeen = typeChangeCount.load (std::memory_order_relaxed);
    if (offlineSwitchCountdown > 0)
    {
        offlineSwitchCountdown = -1;
        requestTypeSwitch();
    }
}

void VantrelZE4417AudioProcessor::startPendingTypeSwitch()
{
    const int type = pendingType.exchange (-1, std::memory_order_acquire);
    if (type < 0 || type == targetType.load())
        return;

    if (typeSwitching && type == soundingType)
    {
        // Back to the model still sounding: drop the one fading in rather
        // than restarting the model in use.
        targetType = soundingType;
        typeSwitching = false;
        typeFadeGain = 1.0f;
        typeFadeStep = 0.0f;
        restartLedPeriod();
        return;
    }

    targetType = type;
    typeFadeGain = 1.0f;
    typeFadeStep = -1.0f / static_cast<float> (rampLength);

    auto& incoming = *models[(size_t) type];
    lineLender.lendTo (type, soundingType);
    incoming.restart();
    incoming.prepare();

    typeSwitching = true;
    restartLedPeriod();
}

void VantrelZE4417AudioProcessor::crossFadeTypes (float* left, float* right, int n, bool stereoOut)
{
    const int incomingType = targetType.load (std::memory_order_relaxed);
    auto& incoming = *models[(size_t) incomingType];

    if (stereoOut)
        incoming.processStereo (fadeLeft.get(), fadeRight.get(), n);
    else
        incoming.processMono (fadeLeft.get(), n);

    // The ramp runs in locals: the output is float too, so the compiler must
    // assume every store to it may change the member, and reloading the gain
    // each sample put a store-to-load round trip into the ramp's chain.
    float gain = typeFadeGain;
    const float step = typeFadeStep;
    bool faded = false;
    const float* incomingLeft = fadeLeft.get();
    const float* incomingRight = fadeRight.get();

    for (int i = 0; i < n; ++i)
    {
        if (gain > silentRamp)
        {
            gain += step;
            if (gain <= silentRamp)
            {
                gain = 0.0f;
                faded = true;
            }
        }

        left[i] = (1.0f - gain) * incomingLeft[i] + gain * left[i];
        if (stereoOut)
            right[i] = (1.0f - gain) * incomingRight[i] + gain * right[i];
    }

    typeFadeGain = gain;
    if (faded)
    {
        typeSwitching = false;
        soundingType = incomingType;
    }
}

} // namespace ze4417
