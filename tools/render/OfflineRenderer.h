#pragma once

#include "RenderOptions.h"

#include <functional>

namespace ze4417
{

/** Runs an audio file through the plug-in's own processor as a host would:
    prepareToPlay, then processBlock in blocks, with a play head reporting
    the tempo. The output is written beside its destination first and moved
    into place only when complete, so a failed render never leaves a
    partial file. */
class OfflineRenderer final
{
public:
    enum ExitCode
    {
        done = 0,
        fileError = 1,
        usageError = 2
    };

    /** Called now and then with the fraction done, 0..1. */
    using Progress = std::function<void (double)>;

    explicit OfflineRenderer (RenderOptions options);

    /** Renders; on failure `error` says why. */
    ExitCode run (juce::String& error, const Progress& progress = {});

private:
    RenderOptions options;
};

} // namespace ze4417
