// The sound a game makes, as the tests of this folder hear it: every output stream of the test
// program goes through SDL's disk driver into one file (and the disk driver's capture device
// reads a second file), set up before anything opens SDL audio. Helpers read the file back as
// float stereo frames and measure the tone in it; the games call the audio built-ins by name,
// as their compiled code does.
#pragma once

#include "Files/Code/ValueTestSupport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace diskout
{

using runner::RValue;

// The output file of this program (its capture input is the same name with ".in").
inline std::string OutputFile()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("sound-output-" + std::to_string(::getpid()) + ".raw"))
                                     .string();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        ::setenv("SDL_DISKAUDIOFILEIN", (file + ".in").c_str(), 1);
        return file;
    }();
    return path;
}
inline const std::string g_outputFile = OutputFile();

class OutputFileCleanup : public testing::Environment
{
public:
    void TearDown() override
    {
        std::filesystem::remove(g_outputFile);
        std::filesystem::remove(g_outputFile + ".in");
    }
};
inline const auto* g_cleanup = testing::AddGlobalTestEnvironment(new OutputFileCleanup);

inline size_t OutputSize()
{
    std::error_code ignored;
    const auto size = std::filesystem::file_size(g_outputFile, ignored);
    return ignored ? 0 : static_cast<size_t>(size);
}

// One channel (0 left, 1 right) of the stream's float stereo frames from byte offset on.
inline std::vector<float> Channel(size_t offset, int channel)
{
    std::ifstream in(g_outputFile, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / 8);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        std::memcpy(&samples[i], bytes.data() + i * 8 + 4 * channel, 4);
    }
    return samples;
}

inline std::vector<float> LeftChannel(size_t offset)
{
    return Channel(offset, 0);
}

// The frequency of the tone in samples [from, to), from the median distance between rising zero
// crossings: a short gap in the stream (an output underrun on a loaded machine) moves it little.
// 0 when there is no tone.
inline double MedianFrequency(const std::vector<float>& samples, size_t from, size_t to, int rate)
{
    std::vector<size_t> periods;
    size_t last = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, samples.size()); ++i)
    {
        // A crossing of a sounding tone, not of near-silence.
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f && samples[i] - samples[i - 1] > 0.005f)
        {
            if (last != 0)
            {
                periods.push_back(i - last);
            }
            last = i;
        }
    }
    if (periods.size() < 10)
    {
        return 0.0;
    }
    std::nth_element(periods.begin(), periods.begin() + static_cast<long>(periods.size() / 2),
                     periods.end());
    return static_cast<double>(rate) / static_cast<double>(periods[periods.size() / 2]);
}

struct Tone
{
    double frequency = 0.0;
    float peak = 0.0f;
    int longestQuiet = 0;  // samples in a row below 0.02
    bool found = false;
};

// Frequency (from the median period, see MedianFrequency), peak and the longest run of
// near-silence over a window of the first sound.
inline Tone MeasureTone(const std::vector<float>& samples, int rate, double seconds = 0.25)
{
    Tone tone;
    size_t start = 0;
    while (start < samples.size() && std::fabs(samples[start]) < 0.01f)
    {
        ++start;
    }
    start += static_cast<size_t>(rate / 20);  // past the first pass's start
    const size_t length = static_cast<size_t>(rate * seconds);
    if (start + length > samples.size())
    {
        return tone;
    }
    int quiet = 0;
    for (size_t i = start + 1; i < start + length; ++i)
    {
        tone.peak = std::max(tone.peak, std::fabs(samples[i]));
        quiet = std::fabs(samples[i]) < 0.02f ? quiet + 1 : 0;
        tone.longestQuiet = std::max(tone.longestQuiet, quiet);
    }
    tone.frequency = MedianFrequency(samples, start, start + length, rate);
    tone.found = true;
    return tone;
}

// The loudest sample of a stretch (0 for an empty one).
inline float Peak(const std::vector<float>& samples, size_t from, size_t to)
{
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
    {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

// A built-in by name: its number result, -12345 for any other result.
inline double Call(const char* name, std::vector<RValue> args = {})
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error);
    for (runner::RValue& arg : args)
    {
        runner::FreeValue(&arg);
    }
    EXPECT_EQ(error, "") << name;
    const double value =
        runner::GetValueKind(&result) == runner::kKindReal ? result.real : -12345.0;
    runner::FreeValue(&result);
    return value;
}

inline RValue Num(double value)
{
    return runner::test::Real(value);
}

inline RValue Text(const char* text)
{
    return runner::test::StringValue(text);
}

}  // namespace diskout
