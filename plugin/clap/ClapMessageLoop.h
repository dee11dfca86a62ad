#pragma once

#include <juce_events/juce_events.h>

namespace ze4417::clap
{

/** Who runs JUCE's messages (the processor's timer, the editor's repaints)
    inside a CLAP host. Platform: Linux. A CLAP host drives no JUCE event
    loop, so while no editor is open a thread of our own dispatches them;
    while an editor is open the host's GUI thread must, because the editor's
    X11 window belongs to the thread that made it: the host calls
    `dispatchPending` from its timer, and the thread of our own sleeps.
    On Windows the host's own message loop serves, and these do nothing.

    Both are shared by every instance in the process: hold one through a
    juce::SharedResourcePointer. */
class BackgroundMessageLoop final
{
public:
    BackgroundMessageLoop();
    ~BackgroundMessageLoop();

    void start();
    void stop();

private:
    class Dispatcher;
    std::unique_ptr<Dispatcher> dispatcher;

    JUCE_DECLARE_NON_COPYABLE (BackgroundMessageLoop)
};

/** Shared by every open editor (through a juce::SharedResourcePointer):
    hands the messages to the host's GUI thread for as long as one is open. */
class HostDrivenMessageLoop final
{
public:
    HostDrivenMessageLoop();
    ~HostDrivenMessageLoop();

    /** Runs every message waiting; called on the host's GUI thread. */
    void dispatchPending();

private:
    juce::SharedResourcePointer<BackgroundMessageLoop> background;

    JUCE_DECLARE_NON_COPYABLE (HostDrivenMessageLoop)
};

} // namespace ze4417::clap
