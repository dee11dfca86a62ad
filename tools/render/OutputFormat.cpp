#include "OutputFormat.h"

#include "OutputTarget.h"

namespace ze4417
{

namespace
{
    /** JUCE writes a float WAV with a 16-byte fmt chunk and no fact chunk,
        which some readers (sox) warn about: a non-PCM fmt chunk carries a
        size field for its extension, and a fact chunk its length. JUCE pads
        its header with a JUNK chunk, so both fit in place of the padding.

        Before: RIFF WAVE | JUNK (52) | fmt (16)      | data
        After:  RIFF WAVE | JUNK (38) | fmt (18) | fact (4) | data */
    bool completeFloatWavHeader (const juce::File& file)
    {
        constexpr int junkAt = 12, fmtAt = junkAt + 8 + 52, dataAt = fmtAt + 8 + 16;
        juce::MemoryBlock header;
        {
            juce::FileInputStream in (file);
            if (! in.openedOk() || in.readIntoMemoryBlock (header, dataAt + 8) != dataAt + 8)
                return false;
        }

        const auto* bytes = static_cast<const char*> (header.getData());
        const auto intAt = [&] (int at) { return static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + at)); };
        const bool asJuceWritesIt = std::memcmp (bytes + junkAt, "JUNK", 4) == 0 && intAt (junkAt + 4) == 52
            && std::memcmp (bytes + fmtAt, "fmt ", 4) == 0 && intAt (fmtAt + 4) == 16
            && std::memcmp (bytes + dataAt, "data", 4) == 0;
        if (! asJuceWritesIt)
            return true; // an RF64 file or another layout: leave it as it is

        const auto blockAlign = juce::jmax (1u, static_cast<unsigned int> (juce::ByteOrder::littleEndianShort (bytes + fmtAt + 8 + 12)));
        const auto frames = static_cast<juce::uint32> (intAt (dataAt + 4)) / blockAlign;

        juce::MemoryOutputStream rewritten;
        rewritten.write ("JUNK", 4);
        rewritten.writeInt (38);
        rewritten.writeRepeatedByte (0, 38);
        rewritten.write ("fmt ", 4);
        rewritten.writeInt (18);
        rewritten.write (bytes + fmtAt + 8, 16);
        rewritten.writeShort (0); // no extension
        rewritten.write ("fact", 4);
        rewritten.writeInt (4);
        rewritten.writeInt (static_cast<int> (frames));
        jassert (rewritten.getDataSize() == static_cast<size_t> (dataAt - junkAt));

        juce::FileOutputStream out (file);
        return out.openedOk() && out.setPosition (junkAt) && out.write (rewritten.getData(), rewritten.getDataSize())
            && (out.flush(), out.getStatus().wasOk());
    }
} // namespace

std::optional<OutputFormat> OutputFormat::forOutput (const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();
    if (extension.isEmpty() && OutputTarget::isStream (file))
        return OutputFormat (Type::wav);
    if (extension == ".wav")
        return OutputFormat (Type::wav);
    if (extension == ".aif" || extension == ".aiff")
        return OutputFormat (Type::aiff);
#if JUCE_USE_FLAC
    if (extension == ".flac")
        return OutputFormat (Type::flac);
#endif
    return std::nullopt;
}

juce::String OutputFormat::describeChoices()
{
#if JUCE_USE_FLAC
    return "OUTPUT must end in .wav (32-bit float), .aif or .aiff (24-bit) or .flac (24-bit), or be a pipe or a device";
#else
    return "OUTPUT must end in .wav (32-bit float) or .aif or .aiff (24-bit)";
#endif
}

juce::String OutputFormat::inputFormats()
{
#if JUCE_USE_FLAC
    return "WAV, AIFF or FLAC";
#else
    return "WAV or AIFF";
#endif
}

std::unique_ptr<juce::AudioFormatWriter> OutputFormat::createWriter (std::unique_ptr<juce::OutputStream>& stream,
    double sampleRate, int channels) const
{
    std::unique_ptr<juce::AudioFormat> format;
    switch (type)
    {
        case Type::wav: format = std::make_unique<juce::WavAudioFormat>(); break;
        case Type::aiff: format = std::make_unique<juce::AiffAudioFormat>(); break;
        case Type::flac:
#if JUCE_USE_FLAC
            format = std::make_unique<juce::FlacAudioFormat>();
#endif
            break;
    }

    if (format == nullptr)
        return nullptr;

    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (channels), getBitsPerSample(), {}, 0));
    if (writer != nullptr)
        stream.release(); // the writer owns it now
    return writer;
}

bool OutputFormat::finish (const juce::File& file) const
{
    return type != Type::wav || completeFloatWavHeader (file);
}

} // namespace ze4417
