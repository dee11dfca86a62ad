#pragma once

// Float WAV files and child processes for the host tests that compare a
// host's output with the renderer's, sample for sample.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace ze4417::host
{

constexpr int wavSampleRate = 48000;

template <typename T>
inline void put (std::ofstream& out, T value)
{
    out.write (reinterpret_cast<const char*> (&value), sizeof (value));
}

/** A stereo 32-bit float WAV: lv2apply writes its output in the input's format. */
inline void writeFloatWav (const std::filesystem::path& path, const std::vector<float>& interleaved)
{
    std::ofstream out (path, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t> (interleaved.size() * sizeof (float));
    out.write ("RIFF", 4);
    put<uint32_t> (out, 4 + 8 + 16 + 8 + dataBytes);
    out.write ("WAVEfmt ", 8);
    put<uint32_t> (out, 16);
    put<uint16_t> (out, 3); // IEEE float
    put<uint16_t> (out, 2);
    put<uint32_t> (out, wavSampleRate);
    put<uint32_t> (out, wavSampleRate * 8);
    put<uint16_t> (out, 8);
    put<uint16_t> (out, 32);
    out.write ("data", 4);
    put<uint32_t> (out, dataBytes);
    out.write (reinterpret_cast<const char*> (interleaved.data()), dataBytes);
}

/** The samples of a 32-bit float WAV (plain or extensible header); empty if it is not one. */
inline std::vector<float> readFloatWav (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    uint16_t bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        uint32_t size = 0;
        std::memcpy (&size, bytes.data() + at + 4, 4);
        const std::string id (bytes.data() + at, 4);
        if (id == "fmt " && at + 8 + 16 <= bytes.size())
            std::memcpy (&bits, bytes.data() + at + 8 + 14, 2);
        if (id == "data" && bits == 32)
        {
            std::vector<float> samples (std::min<size_t> (size, bytes.size() - at - 8) / sizeof (float));
            std::memcpy (samples.data(), bytes.data() + at + 8, samples.size() * sizeof (float));
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

/** Runs a program (no shell) and returns its exit status, or -1. */
inline int run (const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));
    argv.push_back (nullptr);

    pid_t pid = 0;
    if (posix_spawn (&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid (pid, &status, 0) != pid || ! WIFEXITED (status))
        return -1;
    return WEXITSTATUS (status);
}

/** Positions where two sample arrays differ bit for bit, and the first. */
struct Difference
{
    size_t count = 0, first = 0;
};

inline Difference compareBits (const std::vector<float>& a, const std::vector<float>& b)
{
    Difference d;
    d.first = a.size();
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        if (std::memcmp (&a[i], &b[i], sizeof (float)) != 0 && d.count++ == 0)
            d.first = i;
    return d;
}

} // namespace ze4417::host
