#pragma once

#include "AutomationScript.h"
#include "RenderOptions.h"

#include <functional>

namespace ze4417
{

class VantrelZE4417AudioProcessor;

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

    /** Things worth telling the user that did not stop the render. */
    const juce::StringArray& getWarnings() const noexcept { return warnings; }

private:
    ExitCode applySettings (VantrelZE4417AudioProcessor& processor, juce::String& error);
    ExitCode saveState (VantrelZE4417AudioProcessor& processor, juce::String& error);
    ExitCode readAutomation (juce::String& error);
    /** The automation's changes in time order, as samples at a rate. */
    std::vector<std::pair<juce::int64, AutomationScript::Change>> scheduleAutomation (double sampleRate, juce::int64 length);
    void applyChange (VantrelZE4417AudioProcessor& processor, const AutomationScript::Change& change);

    RenderOptions options;
    std::optional<AutomationScript> automation;
    juce::StringArray warnings;
};

} // namespace ze4417
