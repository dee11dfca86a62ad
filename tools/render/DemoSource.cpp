// ze4417-demo-source: writes a short musical phrase (plucked notes with
// rests, so the echoes can be heard) as a stereo 24-bit WAV at 48 kHz. The
// first build command renders it through every delay type.

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr double sampleRate = 48000.0;

/** A plucked string (Karplus-Strong), decaying, added into the buffer. */
void addPluck (juce::AudioBuffer<float>& audio, int start, double frequency, float level, juce::Random& random)
{
    const int period = juce::jmax (2, static_cast<int> (sampleRate / frequency));
    std::vector<float> line ((size_t) period);
    for (auto& v : line)
        v = level * (2.0f * random.nextFloat() - 1.0f);

    const int length = static_cast<int> (sampleRate * 0.9);
    for (int i = 0; i < length && start + i < audio.getNumSamples(); ++i)
    {
        const size_t k = (size_t) (i % period);
        const float out = line[k];
        line[k] = 0.996f * 0.5f * (out + line[(k + 1) % (size_t) period]);
        audio.addSample (0, start + i, out);
        audio.addSample (1, start + i, out * 0.9f);
    }
}
} // namespace

int main (int argc, char* argv[])
{
    // An option is never taken for a file name: "--help" answers instead of
    // writing a file of that name.
    if (argc != 2 || argv[1][0] == '-')
    {
        const bool asked = argc == 2 && (std::strcmp (argv[1], "--help") == 0 || std::strcmp (argv[1], "-h") == 0);
        std::fputs ("usage: ze4417-demo-source OUTPUT.wav\n", asked ? stdout : stderr);
        return asked ? 0 : 2;
    }

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    juce::AudioBuffer<float> audio (2, static_cast<int> (sampleRate * 4.0));
    audio.clear();

    juce::Random random (4417);
    const double notes[] = { 220.0, 261.63, 329.63, 392.0, 329.63, 293.66 };
    const double times[] = { 0.0, 0.25, 0.5, 0.75, 1.5, 1.75 };
    for (int n = 0; n < 6; ++n)
        addPluck (audio, static_cast<int> (times[n] * sampleRate), notes[n], 0.5f, random);

    output.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (output), sampleRate, 2, 24, {}, 0));
    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        std::fprintf (stderr, "ze4417-demo-source: cannot write %s\n", output.getFullPathName().toRawUTF8());
        return 1;
    }
    return 0;
}
