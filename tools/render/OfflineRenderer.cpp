#include "OfflineRenderer.h"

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
        explicit FixedTempoPlayHead (double bpmToUse) : bpm (bpmToUse) {}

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

    /** Keeps a temporary file beside the output until it is kept or dropped. */
    struct PendingOutput
    {
        explicit PendingOutput (const juce::File& destination)
            : target (destination),
              temporary (destination.getSiblingFile ("." + destination.getFileName() + ".partial")
                             .getNonexistentSibling (false))
        {
        }

        ~PendingOutput()
        {
            if (! kept)
                temporary.deleteFile();
        }

        bool keep()
        {
            kept = temporary.moveFileTo (target);
            return kept;
        }

        juce::File target, temporary;
        bool kept = false;
    };
} // namespace

OfflineRenderer::OfflineRenderer (RenderOptions optionsToUse) : options (std::move (optionsToUse))
{
}

OfflineRenderer::ExitCode OfflineRenderer::run (juce::String& error, const Progress& progress)
{
    if (const auto result = readAutomation (error); result != done)
        return result;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader;
    if (options.input.existsAsFile())
        reader.reset (formats.createReaderFor (options.input));
    if (reader == nullptr)
    {
        error = "cannot read " + options.input.getFullPathName() + " as WAV, AIFF or FLAC audio";
        return fileError;
    }

    const int inputs = static_cast<int> (reader->numChannels);
    if (inputs < 1 || inputs > 2)
    {
        error = options.input.getFullPathName() + " has " + juce::String (inputs) + " channels; only mono or stereo is taken";
        return fileError;
    }

    const int outputs = options.outputChannels > 0 ? options.outputChannels : inputs;
    const double sampleRate = reader->sampleRate;
    const auto inputLength = reader->lengthInSamples;
    const auto tailLength = static_cast<juce::int64> (options.tailSeconds * sampleRate);
    const auto totalLength = inputLength + tailLength;

    PendingOutput pending (options.output);
    std::unique_ptr<juce::AudioFormatWriter> writer;
    {
        auto stream = std::make_unique<juce::FileOutputStream> (pending.temporary);
        if (stream->openedOk())
        {
            juce::WavAudioFormat wav;
            writer.reset (wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (outputs), 32, {}, 0));
            if (writer != nullptr)
                stream.release(); // the writer owns it now
        }
    }
    if (writer == nullptr)
    {
        error = "cannot write " + options.output.getFullPathName();
        return fileError;
    }

    VantrelZE4417AudioProcessor processor;
    FixedTempoPlayHead playHead (options.tempo);
    configureLayout (processor, inputs, outputs);
    processor.setPlayHead (&playHead);
    if (const auto result = applySettings (processor, error); result != done)
        return result;

    // A render is a bounce: timed behaviour follows the audio, not the clock.
    const int block = options.blockSize;
    processor.setNonRealtime (true);
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);

    juce::AudioBuffer<float> buffer (juce::jmax (inputs, outputs), block);
    juce::MidiBuffer midi;
    const auto schedule = scheduleAutomation (sampleRate, totalLength);
    size_t nextChange = 0;

    for (juce::int64 position = 0; position < totalLength;)
    {
        // Changes apply at their very sample: a block ends where one falls.
        while (nextChange < schedule.size() && schedule[nextChange].first <= position)
            applyChange (processor, schedule[nextChange++].second);

        auto blockEnd = juce::jmin<juce::int64> (position + block, totalLength);
        if (nextChange < schedule.size())
            blockEnd = juce::jmin (blockEnd, schedule[nextChange].first);
        const int n = static_cast<int> (blockEnd - position);
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        buffer.clear();

        if (position < inputLength)
            reader->read (&buffer, 0, static_cast<int> (juce::jmin<juce::int64> (n, inputLength - position)), position, true, inputs > 1);

        playHead.position = position;
        processor.processBlock (buffer, midi);

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, n))
        {
            error = "cannot write " + options.output.getFullPathName() + " (disk full?)";
            return fileError;
        }

        position += n;
        if (progress)
            progress (static_cast<double> (position) / static_cast<double> (totalLength));
    }

    processor.releaseResources();

    if (! writer->flush())
    {
        error = "cannot write " + options.output.getFullPathName();
        return fileError;
    }
    writer.reset();

    if (! pending.keep())
    {
        error = "cannot move the rendered audio to " + options.output.getFullPathName();
        return fileError;
    }
    return saveState (processor, error);
}

OfflineRenderer::ExitCode OfflineRenderer::applySettings (VantrelZE4417AudioProcessor& processor, juce::String& error)
{
    if (options.stateFile != juce::File())
    {
        juce::MemoryBlock blob;
        if (! options.stateFile.existsAsFile() || ! options.stateFile.loadFileAsData (blob))
        {
            error = "cannot read the state file " + options.stateFile.getFullPathName();
            return fileError;
        }
        if (patch::xmlFromHostBlob (blob.getData(), static_cast<int> (blob.getSize())) == nullptr)
        {
            error = options.stateFile.getFullPathName() + " is not a saved Vantrel ZE4417 state";
            return usageError;
        }
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    }

    if (options.program >= 0)
        processor.setCurrentProgram (options.program);

    if (options.presetFile != juce::File())
    {
        // A name that is not a file here may be one in the preset folder.
        const auto path = options.presetFile.existsAsFile() ? options.presetFile.getFullPathName() : options.presetName;
        const auto shown = options.presetFile.existsAsFile() ? path : presets::resolvePresetPath (path).getFullPathName();

        switch (presets::loadPresetAsCurrent (processor, path))
        {
            case wrongDevice:
                error = shown + " is a preset of another product";
                return usageError;
            case notAPatch:
                error = shown + " is not a readable Vantrel ZE4417 preset";
                return usageError;
            case newerVersion:
                warnings.add (shown + " was made by a newer version; some settings may differ");
                break;
            case presetLoaded:
            case stateLoaded:
                break;
        }
    }

    for (const auto& [index, value] : options.parameterValues)
        processor.setParameter (index, value);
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

std::vector<std::pair<juce::int64, AutomationScript::Change>> OfflineRenderer::scheduleAutomation (double sampleRate,
                                                                                                  juce::int64 length)
{
    std::vector<std::pair<juce::int64, AutomationScript::Change>> schedule;
    if (! automation)
        return schedule;

    for (const auto& change : automation->getChanges())
    {
        const auto sample = AutomationScript::sampleOf (change, sampleRate);
        if (sample < length)
            schedule.emplace_back (sample, change);
        else
            warnings.add ("automation line " + juce::String (change.line) + " lies beyond the end of the render");
    }

    // Same time: file order.
    std::stable_sort (schedule.begin(), schedule.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    return schedule;
}

void OfflineRenderer::applyChange (VantrelZE4417AudioProcessor& processor, const AutomationScript::Change& change)
{
    if (change.parameter < 0)
        processor.setCurrentProgram (static_cast<int> (change.value));
    else
        processor.setParameter (change.parameter, change.value);
}

OfflineRenderer::ExitCode OfflineRenderer::saveState (VantrelZE4417AudioProcessor& processor, juce::String& error)
{
    if (options.saveStateFile == juce::File())
        return done;

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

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
