/*
 * Renders an audio file through the plug-in's processor, block by block, into a temporary that is
 * delivered to its destination once complete. run() reads the automation, opens the input, then
 * the output, and then renders, stopping at the first step that does not return done. The steps
 * share a Session, whose destruction closes the writer and removes an undelivered temporary.
 * Inside render(), settings go in before the processor is prepared, and automation becomes sample
 * positions that decide where blocks end. The state file, if asked for, is written last.
 */
#include "OfflineRenderer.h"

#include "InputTruncation.h"
#include "OutputFormat.h"
#include "OutputTarget.h"
#include "PresetLookup.h"
#include "TailTrimmer.h"

#include "processor/PatchXml.h"
#include "processor/PresetFiles.h"
#include "processor/VantrelZE4417AudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>

namespace ze4417
{

namespace
{
    /** A transport that plays at a fixed tempo. */
    class FixedTempoPlayHead final : public juce::AudioPlayHead
    {
    public:
        explicit FixedTempoPlayHead (double bpmToUse)
            : bpm (bpmToUse)
        {
        }

        // Fills in only tempo, play state and sample position; render() moves the position on
        // before each block, so the processor sees time advance with the audio.
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (bpm);
            info.setIsPlaying (true);
            info.setTimeInSamples (position);
            return info;
        }

        juce::int64 position = 0;

    private:
        double bpm;
    };

    bool configureLayout (juce::AudioProcessor& processor, int inputs, int outputs)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inputs));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outputs));
        return processor.setBusesLayout (layout);
    }

    /** Removes the temporary output unless it was moved into place. */
    struct TemporaryGuard
    {
        ~TemporaryGuard()
        {
            // An empty File means there is nothing to remove, either because no output was opened
            // or because it has been delivered.
            if (file != juce::File())
                file.deleteFile();
        }

        juce::File file;
    };

    juce::String samplesAndSeconds (juce::int64 samples, double rate)
    {
        return juce::String (samples) + " samples (" + juce::String (static_cast<double> (samples) / rate, 3) + " s)";
    }
} // namespace

/** What one render holds open. The guard outlives the writer, so the
    writer has closed the file before it is removed. */
struct OfflineRenderer::Session
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    std::optional<OutputTarget> target;
    std::optional<OutputFormat> format;
    TemporaryGuard guard;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    int inputs = 0, outputs = 0;
};

OfflineRenderer::OfflineRenderer (RenderOptions optionsToUse)
    : options (std::move (optionsToUse))
{
}

OfflineRenderer::~OfflineRenderer() = default;

OfflineRenderer::ExitCode OfflineRenderer::run (juce::String& error, const Progress& progress, const StopRequested& stop)
{
    Session session;
    // A bad script is reported before the input is opened or a temporary file created.
    if (const auto result = readAutomation (error); result != done)
        return result;
    if (const auto result = openInput (session, error); result != done)
        return result;
    if (const auto result = openOutput (session, error); result != done)
        return result;
    return render (session, error, progress, stop);
}

OfflineRenderer::ExitCode OfflineRenderer::openInput (Session& session, juce::String& error)
{
    const auto path = options.input.getFullPathName();
    if (! options.input.exists())
    {
        error = "cannot read " + path + ": no such file";
        return fileError;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    if (options.input.existsAsFile())
        session.reader.reset (formats.createReaderFor (options.input));
    if (session.reader == nullptr)
    {
        error = "cannot read " + path + (options.input.isDirectory() ? ": it is a folder" : " as " + OutputFormat::inputFormats() + " audio");
        return fileError;
    }

    session.inputs = static_cast<int> (session.reader->numChannels);
    if (session.inputs < 1 || session.inputs > 2)
    {
        error = path + " has " + juce::String (session.inputs) + " channels; only mono or stereo is taken";
        return fileError;
    }
    // Zero or less means no channel count was chosen, so the output follows the input.
    session.outputs = options.outputChannels > 0 ? options.outputChannels : session.inputs;
    checkTruncation (*session.reader);
    return done;
}

void OfflineRenderer::checkTruncation (const juce::AudioFormatReader& reader)
{
    const auto missing = InputTruncation::missingFrames (options.input, reader);
    if (! missing)
        return;

    // A reader without a rate would otherwise cause a division by zero in the seconds shown.
    const auto rate = reader.sampleRate > 0.0 ? reader.sampleRate : 1.0;
    warnings.add (options.input.getFullPathName() + " is cut short: its header declares "
        + samplesAndSeconds (reader.lengthInSamples, rate) + " but the last " + samplesAndSeconds (*missing, rate)
        + " are missing and are rendered as silence");
}

OfflineRenderer::ExitCode OfflineRenderer::openOutput (Session& session, juce::String& error)
{
    session.format = OutputFormat::forOutput (options.output);
    if (! session.format)
    {
        error = "unknown output format '" + options.output.getFileName() + "': " + OutputFormat::describeChoices();
        return usageError;
    }

    bool isUsageError = false;
    session.target = OutputTarget::choose (options.output, options.input, error, isUsageError);
    if (! session.target)
        return isUsageError ? usageError : fileError;

    const auto& temporary = session.target->getTemporary();
    std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream> (temporary);
    if (static_cast<juce::FileOutputStream&> (*stream).openedOk())
    {
        // Armed only once the file is open, and before the writer is made, so a writer that cannot
        // be created still leaves no temporary behind.
        session.guard.file = temporary;
        session.writer = session.format->createWriter (stream, session.reader->sampleRate, session.outputs);
    }
    // The writer is also null when the stream did not open, so this one test covers both failures.
    if (session.writer == nullptr)
    {
        error = "cannot write " + options.output.getFullPathName();
        return fileError;
    }
    return done;
}

OfflineRenderer::ExitCode OfflineRenderer::render (Session& session, juce::String& error, const Progress& progress,
    const StopRequested& stop)
{
    auto& reader = *session.reader;
    VantrelZE4417AudioProcessor processor;
    FixedTempoPlayHead playHead (options.tempo);
    configureLayout (processor, session.inputs, session.outputs);
    processor.setPlayHead (&playHead);
    if (const auto result = applySettings (processor, error); result != done)
        return result;

    // A render is a bounce: timed behaviour follows the audio, not the clock.
    const int block = options.blockSize;
    const double sampleRate = reader.sampleRate;
    processor.setNonRealtime (true);
    // prepareToPlay() does not itself record the rate and block size in the JUCE base class; this
    // call does, for code that asks getSampleRate() or getBlockSize().
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);

    // A negative length asks for an automatic tail: totalLength is then only the upper limit, and
    // the loop ends sooner once the trimmer reports quiet.
    const bool autoTail = options.tailSeconds < 0.0;
    const auto inputLength = reader.lengthInSamples;
    const auto tailLength = static_cast<juce::int64> ((autoTail ? RenderOptions::autoTailCapSeconds : options.tailSeconds) * sampleRate);
    const auto quietLength = static_cast<juce::int64> (RenderOptions::autoTailQuietSeconds * sampleRate);
    const auto totalLength = inputLength + tailLength;
    TailTrimmer trimmer (session.outputs, quietLength);

    // processBlock() works in place, so the buffer needs the larger of the two channel counts:
    // mono in and stereo out takes two.
    juce::AudioBuffer<float> buffer (juce::jmax (session.inputs, session.outputs), block);
    juce::MidiBuffer midi;
    const auto schedule = scheduleAutomation (sampleRate);
    size_t nextChange = 0;
    juce::int64 position = 0;

    while (position < totalLength && ! (autoTail && position >= inputLength && trimmer.hasFallenQuiet()))
    {
        // Polled once a block; returning here destroys the Session and so removes the partial
        // output.
        if (stop && stop())
        {
            error = "interrupted; nothing written";
            return interrupted;
        }

        // Changes apply at their very sample: a block ends where one falls,
        // and where the input ends, so the tail starts on a block of its own.
        while (nextChange < schedule.size() && schedule[nextChange].first <= position)
            applyChange (processor, schedule[nextChange++].second);

        // With blocks of 512, an input of 1000 samples and a change at 700, blocks run 0-512,
        // 512-700 and 700-1000, and the tail starts at 1000. The loop above has used up each
        // change at or before position, so the next one lies later and n is at least 1.
        auto blockEnd = juce::jmin<juce::int64> (position + block, position < inputLength ? inputLength : totalLength);
        if (nextChange < schedule.size())
            blockEnd = juce::jmin (blockEnd, schedule[nextChange].first);
        const int n = static_cast<int> (blockEnd - position);
        // n never exceeds the block size, so the allocation is reused. Clearing gives the tail
        // silent input and removes the previous block's output.
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        buffer.clear();

        if (position < inputLength)
            reader.read (&buffer, 0, n, position, true, session.inputs > 1);

        playHead.position = position;
        processor.processBlock (buffer, midi);

        // Tail blocks of an automatic render pass through the trimmer, which counts what it has
        // written; everything else goes straight to the writer.
        const bool written = autoTail && position >= inputLength ? trimmer.add (buffer, n, *session.writer)
                                                                 : session.writer->writeFromAudioSampleBuffer (buffer, 0, n);
        if (! written)
        {
            error = "cannot write " + options.output.getFullPathName() + " (disk full?)";
            return fileError;
        }

        position += n;
        if (progress)
        {
            // The real end of an automatic tail is unknown, so it is estimated as the tail written
            // so far plus one quiet stretch, up to the cap. With 1000 input samples, 200 of tail
            // written and a quiet length of 100, the estimate is 1300; it grows along with the
            // tail.
            const auto expected = autoTail ? juce::jmin (totalLength, inputLength + trimmer.getWritten() + quietLength) : totalLength;
            progress (juce::jmin (1.0, static_cast<double> (position) / static_cast<double> (juce::jmax<juce::int64> (1, expected))));
        }
    }

    processor.releaseResources();
    // An automatic tail can end before the cap, so a change that lies within the cap can be left
    // over here too.
    for (; nextChange < schedule.size(); ++nextChange)
        warnings.add ("automation line " + juce::String (schedule[nextChange].second.line) + " lies beyond the end of the render");
    if (autoTail && ! trimmer.hasFallenQuiet() && tailLength > 0)
        warnings.add ("the echoes were still above -90 dBFS " + juce::String (RenderOptions::autoTailCapSeconds, 0)
            + " s after the input; the render stops there (--tail SECONDS sets a longer tail)");

    inputSeconds = static_cast<double> (inputLength) / sampleRate;
    tailSeconds = static_cast<double> (autoTail ? trimmer.getWritten() : tailLength) / sampleRate;
    if (progress)
        progress (1.0);

    // Only WAV can flush; the other writers finish their header on closing.
    if (session.format->getType() == OutputFormat::Type::wav && ! session.writer->flush())
    {
        error = "cannot write " + options.output.getFullPathName();
        return fileError;
    }
    // finish() is handed the path of the temporary, so the file must be complete and closed first.
    session.writer.reset();

    // deliver() runs only if finish() succeeded. It also takes the stop callback, so a failure is
    // first checked for an interruption; finish() is given no error string to fill, hence the
    // general message when error is empty.
    if (! session.format->finish (session.target->getTemporary()) || ! session.target->deliver (error, stop))
    {
        if (stop && stop())
        {
            error = "interrupted; nothing written";
            return interrupted;
        }
        if (error.isEmpty())
            error = "cannot write " + options.output.getFullPathName();
        return fileError;
    }
    // For other kinds of target the guard stays armed and removes the temporary when the Session
    // ends.
    if (session.target->getKind() == OutputTarget::Kind::file)
        session.guard.file = juce::File(); // it is the output now
    // Saved after the last block, so the state includes what automation changed. A failure here
    // returns fileError although the audio has been delivered.
    return saveState (processor, error);
}

// Applies the sources from broad to specific: state, program, preset, then single parameters.
// Later ones can override what earlier ones set, so reordering them would change the result.
OfflineRenderer::ExitCode OfflineRenderer::applySettings (VantrelZE4417AudioProcessor& processor, juce::String& error)
{
    if (options.stateFile != juce::File())
    {
        juce::MemoryBlock blob;
        if (! options.stateFile.existsAsFile() || ! options.stateFile.loadFileAsData (blob))
        {
            error = "cannot read the state file " + options.stateFile.getFullPathName()
                + (options.stateFile.exists() ? "" : ": no such file");
            return fileError;
        }
        // setStateInformation() returns nothing, so the blob is tested here first in order to tell
        // the user about a wrong file.
        if (patch::xmlFromHostBlob (blob.getData(), static_cast<int> (blob.getSize())) == nullptr)
        {
            error = options.stateFile.getFullPathName() + " is not a saved Vantrel ZE4417 state";
            return usageError;
        }
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    }

    if (options.program >= 0)
        processor.setCurrentProgram (options.program);

    if (const auto result = applyPreset (processor, error); result != done)
        return result;

    for (const auto& [index, value] : options.parameterValues)
        processor.setParameter (index, value);
    return done;
}

OfflineRenderer::ExitCode OfflineRenderer::applyPreset (VantrelZE4417AudioProcessor& processor, juce::String& error)
{
    if (options.presetFile == juce::File())
        return done;

    // An existing file as given; otherwise the name is looked up in the
    // preset folder (a path below it, or a preset's name alone).
    auto file = options.presetFile;
    if (! file.existsAsFile())
    {
        const auto found = PresetLookup (presets::presetFolder()).find (options.presetName, error);
        if (! found)
            return usageError;
        file = *found;
    }

    const auto shown = file.getFullPathName();
    switch (presets::loadPresetAsCurrent (processor, shown))
    {
        case PatchLoadResult::wrongDevice:
            error = shown + " is a preset of another product";
            return usageError;
        case PatchLoadResult::notAPatch:
            error = shown + " is not a readable Vantrel ZE4417 preset";
            return usageError;
        // Not treated as a failure: the render goes on and the user gets a warning.
        case PatchLoadResult::newerVersion:
            warnings.add (shown + " was made by a newer version; some settings may differ");
            break;
        case PatchLoadResult::presetLoaded:
        case PatchLoadResult::stateLoaded:
            break;
    }
    return done;
}

OfflineRenderer::ExitCode OfflineRenderer::readAutomation (juce::String& error)
{
    if (options.automationFile == juce::File())
        return done;

    // A text file of a few lines; anything huge is not one.
    constexpr juce::int64 largestScript = 16 << 20;
    const auto& file = options.automationFile;
    if (! file.existsAsFile() || file.getSize() > largestScript)
    {
        error = "cannot read the automation file " + file.getFullPathName()
            + (file.existsAsFile() ? " (larger than 16 MiB)" : " (no such file)");
        return usageError;
    }

    juce::String parseError;
    automation = AutomationScript::parse (file.loadFileAsString(), parseError);
    if (! automation)
    {
        error = file.getFullPathName() + ", " + parseError;
        return usageError;
    }
    return done;
}

// Needs the input's sample rate, so it can run only after openInput(). Without a script the
// schedule is empty, and blocks end only at the block size, the input's end or the render's end.
std::vector<std::pair<juce::int64, AutomationScript::Change>> OfflineRenderer::scheduleAutomation (double sampleRate)
{
    std::vector<std::pair<juce::int64, AutomationScript::Change>> schedule;
    if (! automation)
        return schedule;

    // At 48000 Hz a line at 1.5 and a later one at 72000smp share sample 72000; the later line is
    // applied second and wins for the same parameter.
    for (const auto& change : automation->getChanges())
        schedule.emplace_back (AutomationScript::sampleOf (change, sampleRate), change);

    // Same time: file order. Changes the render never reaches are reported
    // after it.
    std::stable_sort (schedule.begin(), schedule.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    return schedule;
}

void OfflineRenderer::applyChange (VantrelZE4417AudioProcessor& processor, const AutomationScript::Change& change)
{
    if (change.parameter < 0)
        processor.setCurrentProgram (static_cast<int> (change.value));
    else
        processor.setParameter (change.parameter, change.value);

    // A tap is a press: released at once, so the next line can tap again.
    if (change.parameter == parameters::tap)
        processor.setParameter (change.parameter, 0.0f);
}

OfflineRenderer::ExitCode OfflineRenderer::saveState (VantrelZE4417AudioProcessor& processor, juce::String& error)
{
    if (options.saveStateFile == juce::File())
        return done;

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    // JUCE puts the temporary beside the target and swaps it in at the end, so a failed write
    // leaves an earlier state file as it was; the destructor deletes the leftover.
    juce::TemporaryFile temporary (options.saveStateFile);
    if (! temporary.getFile().replaceWithData (blob.getData(), blob.getSize())
        || ! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot write the state file " + options.saveStateFile.getFullPathName();
        return fileError;
    }
    return done;
}

} // namespace ze4417
