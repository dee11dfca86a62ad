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
    notifyHostOfTappedDelay();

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
        typeFadePosition = 0;
        restartLedPeriod();
        return;
    }

    targetType = type;
    typeFadePosition = 0;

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

    const float* gains = typeFadeGains.data() + typeFadePosition;
    mixTypeFade (left, fadeLeft.get(), gains, n);
    if (stereoOut)
        mixTypeFade (right, fadeRight.get(), gains, n);

    typeFadePosition += n;
    if (typeFadePosition >= typeFadeLength)
    {
        typeSwitching = false;
        soundingType = incomingType;
    }
}

void VantrelZE4417AudioProcessor::buildTypeFadeGains()
{
    // The gain steps down from 1 by a rampLength-th each sample until it is
    // silent, the same float sums in every fade: worked out once here, a fade
    // only reads them, and its mix runs several samples at a time instead of
    // waiting on each sum in turn.
    const float step = -1.0f / static_cast<float> (rampLength);
    typeFadeGains.clear();
    typeFadeGains.reserve ((size_t) (2 * rampLength + bufferLength));

    for (float gain = 1.0f; gain > silentRamp;)
    {
        gain += step;
        if (gain <= silentRamp)
            gain = 0.0f;
        typeFadeGains.push_back (gain);
    }

    typeFadeLength = static_cast<int> (typeFadeGains.size());
    typeFadeGains.resize (typeFadeGains.size() + (size_t) bufferLength, 0.0f);
}

void VantrelZE4417AudioProcessor::mixTypeFade (float* out, const float* incoming, const float* gains, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = (1.0f - gains[i]) * incoming[i] + gains[i] * out[i];
}

} // namespace ze4417
