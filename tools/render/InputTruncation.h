#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

namespace ze4417
{

/** How much of an uncompressed input's audio its header declares but the
    file does not hold (a copy cut short, a recording that crashed). Readers
    fill what is missing with silence, so without this check the render
    would quietly end in a gap. WAV and AIFF only: their audio data has a
    known size in bytes. */
class InputTruncation final
{
public:
    /** The number of frames missing at the end; nothing when the file is
        complete or its layout is not one this check knows. */
    static std::optional<juce::int64> missingFrames (const juce::File& file, const juce::AudioFormatReader& reader);

private:
    /** Where the sample data starts, found by walking the chunks. */
    static std::optional<juce::int64> dataStart (juce::FileInputStream& in, bool isAiff);
};

} // namespace ze4417
