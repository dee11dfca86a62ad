#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

namespace ze4417
{

/** The audio format OUTPUT's extension asks for: .wav (32-bit float),
    .aif/.aiff (24-bit) or .flac (24-bit; neither AIFF nor FLAC holds float
    samples in JUCE's writers). */
class OutputFormat final
{
public:
    enum class Type
    {
        wav,
        aiff,
        flac
    };

    /** The format for a file name; nothing for an unknown extension. A
        pipe or a device without an extension (/dev/null, /dev/stdout)
        gets WAV. */
    static std::optional<OutputFormat> forOutput (const juce::File& file);

    /** "OUTPUT must end in .wav, ..." for an error message. */
    static juce::String describeChoices();

    /** The formats INPUT may be in, for messages: "WAV, AIFF or FLAC"
        (without FLAC on Windows, whose build has no FLAC library). */
    static juce::String inputFormats();

    Type getType() const noexcept { return type; }
    int getBitsPerSample() const noexcept { return type == Type::wav ? 32 : 24; }

    /** A writer that owns `stream` when it succeeds. */
    std::unique_ptr<juce::AudioFormatWriter> createWriter (std::unique_ptr<juce::OutputStream>& stream, double sampleRate,
        int channels) const;

    /** Touches up a finished file so that strict readers take it without
        complaint; false when the file could not be rewritten. */
    bool finish (const juce::File& file) const;

private:
    explicit OutputFormat (Type typeToUse)
        : type (typeToUse)
    {
    }

    Type type;
};

} // namespace ze4417
