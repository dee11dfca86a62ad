#pragma once

#include <juce_core/juce_core.h>

namespace ze4417
{

/** Hands a file, a folder or a web address to the desktop's default
    application.

    Platform: on Linux it runs xdg-open with the target as its one argument
    (no shell reads it, so no character of a path can change the command),
    started from a short-lived intermediate process that is waited for at
    once: the opener outlives nothing of ours, and no zombie is left behind
    however often it runs. Elsewhere the framework's own launcher is used. */
class DesktopOpener final
{
public:
    /** Starts the opener for `target` (a path or an address); false when it
        could not be started, for example when there is no xdg-open. */
    static bool open (const juce::String& target);

    /** Whether the desktop has an opener to start at all. */
    static bool isAvailable();

    /** The opener's path found on PATH; empty when there is none. */
    static juce::String findOpener();
};

} // namespace ze4417
