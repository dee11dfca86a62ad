/*
 * Moves JUCE's message dispatch between a background thread and the host's GUI thread on Linux and
 * BSD, and does nothing elsewhere. The background loop starts with its first holder; making the
 * host-driven loop stops that thread and claims the messages for the calling thread, and
 * destroying it starts the thread again. One thread at a time may be the message thread, so each
 * handover stops the old dispatcher before the new one begins.
 */
#include "plugin/clap/ClapMessageLoop.h"

#if JUCE_LINUX || JUCE_BSD
namespace juce
{
// JUCE's own dispatch step on Linux (juce_linux_Messaging.cpp), which its
// plug-in clients call in the same way.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
#endif

namespace ze4417::clap
{

#if JUCE_LINUX || JUCE_BSD

class BackgroundMessageLoop::Dispatcher final : public juce::Thread
{
public:
    Dispatcher()
        : juce::Thread ("Vantrel ZE4417 messages")
    {
    }

    void begin()
    {
        startThread (juce::Thread::Priority::normal);
        // The thread must own the messages before any instance posts one.
        ready.wait (10000);
    }

    void end()
    {
        signalThreadShouldExit();
        // A timeout of -1 waits until run() has returned, so no message is still being dispatched
        // when end() finishes.
        stopThread (-1);
        // The event is manual-reset and stays signalled, so without this the next begin() would
        // not wait for its new thread.
        ready.reset();
    }

    void run() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        ready.signal();

        // The one-millisecond sleep when nothing was dispatched keeps an idle loop from spinning,
        // and bounds how late it sees the exit request.
        while (! threadShouldExit())
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

private:
    juce::WaitableEvent ready { true };
};

BackgroundMessageLoop::BackgroundMessageLoop()
    : dispatcher (std::make_unique<Dispatcher>())
{
    start();
}

BackgroundMessageLoop::~BackgroundMessageLoop()
{
    stop();
}

void BackgroundMessageLoop::start()
{
    // The running test makes a repeated start or stop harmless.
    if (! dispatcher->isThreadRunning())
        dispatcher->begin();
}

void BackgroundMessageLoop::stop()
{
    if (dispatcher->isThreadRunning())
        dispatcher->end();
}

HostDrivenMessageLoop::HostDrivenMessageLoop()
{
    // stop() joins the thread first; claiming the messages before that would leave two threads
    // dispatching.
    background->stop();
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

HostDrivenMessageLoop::~HostDrivenMessageLoop()
{
    background->start();
}

void HostDrivenMessageLoop::dispatchPending()
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    // Passing true makes the call return false once nothing is pending, which ends the loop
    // instead of blocking the host's thread.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

#else

// An empty definition is still needed: the unique_ptr's destructor requires a complete type.
class BackgroundMessageLoop::Dispatcher
{
};

BackgroundMessageLoop::BackgroundMessageLoop() = default;
BackgroundMessageLoop::~BackgroundMessageLoop() = default;
void BackgroundMessageLoop::start() {}
void BackgroundMessageLoop::stop() {}
HostDrivenMessageLoop::HostDrivenMessageLoop() = default;
HostDrivenMessageLoop::~HostDrivenMessageLoop() = default;
void HostDrivenMessageLoop::dispatchPending() {}

#endif

} // namespace ze4417::clap
