#pragma once

#include "AutomationScript.h"
#include "RenderOptions.h"

#include <functional>
#include <memory>

namespace juce
{
class AudioFormatReader;
class AudioFormatWriter;
} // namespace juce

namespace ze4417
{

class OutputTarget;
class VantrelZE4417AudioProcessor;

/** Runs an audio file through the plug-in's own processor as a host would:
    prepareToPlay, then processBlock in blocks, with a play head reporting
    the tempo. The output is written to a temporary file first and moved
    (or, for a pipe or a device, copied) into place only when complete, so
    a failed or interrupted render never leaves a partial file. */
class OfflineRenderer final
{
public:
    enum ExitCode
    {
        done = 0,
        fileError = 1,
        usageError = 2,
        interrupted = 130
    };

    /** Called now and then with the fraction done, 0..1. */
    using Progress = std::function<void (double)>;
    /** Polled between blocks; true ends the render without output. */
    using StopRequested = std::function<bool()>;

    explicit OfflineRenderer (RenderOptions options);
    ~OfflineRenderer();

    /** Renders; on failure `error` says why. */
    ExitCode run (juce::String& error, const Progress& progress = {}, const StopRequested& stop = {});

    /** Things worth telling the user that did not stop the render. */
    const juce::StringArray& getWarnings() const noexcept { return warnings; }

    /** After a render: the input's and the written tail's length, in seconds. */
    double getInputSeconds() const noexcept { return inputSeconds; }
    double getTailSeconds() const noexcept { return tailSeconds; }

private:
    struct Session;

    ExitCode openInput (Session& session, juce::String& error);
    ExitCode openOutput (Session& session, juce::String& error);
    ExitCode render (Session& session, juce::String& error, const Progress& progress, const StopRequested& stop);
    ExitCode applySettings (VantrelZE4417AudioProcessor& processor, juce::String& error);
    ExitCode applyPreset (VantrelZE4417AudioProcessor& processor, juce::String& error);
    ExitCode saveState (VantrelZE4417AudioProcessor& processor, juce::String& error);
    ExitCode readAutomation (juce::String& error);
    void checkTruncation (const juce::AudioFormatReader& reader);
    /** The automation's changes in time order, as samples at a rate. */
    std::vector<std::pair<juce::int64, AutomationScript::Change>> scheduleAutomation (double sampleRate);
    void applyChange (VantrelZE4417AudioProcessor& processor, const AutomationScript::Change& change);

    RenderOptions options;
    std::optional<AutomationScript> automation;
    juce::StringArray warnings;
    double inputSeconds = 0.0, tailSeconds = 0.0;
};

} // namespace ze4417
