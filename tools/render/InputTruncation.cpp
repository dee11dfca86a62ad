/*
 * Compares the frames a reader announces with the bytes that really follow the start of the sample
 * data. missingFrames() recognises the container from its first twelve bytes, has dataStart() walk
 * the chunks, then divides what is left of the file by the size of a frame.
 */
#include "InputTruncation.h"

namespace ze4417
{

std::optional<juce::int64> InputTruncation::missingFrames (const juce::File& file, const juce::AudioFormatReader& reader)
{
    juce::FileInputStream in (file);
    char form[12] {};
    if (! in.openedOk() || in.read (form, 12) != 12)
        return std::nullopt;

    const bool isWav = (std::memcmp (form, "RIFF", 4) == 0 || std::memcmp (form, "RF64", 4) == 0) && std::memcmp (form + 8, "WAVE", 4) == 0;
    const bool isAiff = std::memcmp (form, "FORM", 4) == 0 && (std::memcmp (form + 8, "AIFF", 4) == 0 || std::memcmp (form + 8, "AIFC", 4) == 0);
    if (! isWav && ! isAiff)
        return std::nullopt;

    const auto start = dataStart (in, isAiff);
    const auto bytesPerFrame = static_cast<juce::int64> (reader.numChannels) * ((reader.bitsPerSample + 7) / 8);
    if (! start || bytesPerFrame <= 0)
        return std::nullopt;

    // With data at byte 44 of a 400044-byte file and 4 bytes a frame, 100000 frames are held; a
    // header declaring 120000 gives 20000 missing.
    const auto held = juce::jmax<juce::int64> (0, file.getSize() - *start) / bytesPerFrame;
    if (held >= reader.lengthInSamples)
        return std::nullopt;
    return reader.lengthInSamples - held;
}

std::optional<juce::int64> InputTruncation::dataStart (juce::FileInputStream& in, bool isAiff)
{
    // Chunks: a four-character name and a size (little-endian in WAV,
    // big-endian in AIFF), padded to an even length.
    for (juce::int64 at = 12; at + 8 <= in.getTotalLength();)
    {
        char header[8] {};
        if (! in.setPosition (at) || in.read (header, 8) != 8)
            return std::nullopt;

        const auto size = static_cast<juce::int64> (isAiff ? juce::ByteOrder::bigEndianInt (header + 4)
                                                           : juce::ByteOrder::littleEndianInt (header + 4));
        if (! isAiff && std::memcmp (header, "data", 4) == 0)
            return at + 8;
        if (isAiff && std::memcmp (header, "SSND", 4) == 0)
        {
            char offset[4] {};
            if (in.read (offset, 4) != 4)
                return std::nullopt;
            // Two four-byte fields, offset and block size, follow the chunk header, hence 16; the
            // samples begin offset bytes later.
            return at + 16 + static_cast<juce::int64> (juce::ByteOrder::bigEndianInt (offset));
        }
        // An odd size is followed by a pad byte: 15 advances by 8 + 15 + 1 = 24.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace ze4417
