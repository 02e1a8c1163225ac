#include "wadgen/AudioPayloads.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wadgen
{

namespace
{

void PutU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
    }
}

void PutU16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<std::byte>(v & 0xFF));
    out.push_back(static_cast<std::byte>(v >> 8));
}

void PutTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::byte>(tag[i]));
    }
}

}  // namespace

std::vector<int16_t> SineSamples(double frequency, double peak, int rate, int channels, int frames)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    const double twoPi = 6.283185307179586;
    for (int f = 0; f < frames; ++f)
    {
        const double v = std::sin(twoPi * frequency * f / rate) * peak * 32767.0;
        for (int c = 0; c < channels; ++c)
        {
            samples[static_cast<size_t>(f) * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return samples;
}

Bytes MakeWav(std::span<const int16_t> samples, int rate, int channels)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    Bytes out;
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : samples)
    {
        PutU16(out, static_cast<uint16_t>(s));
    }
    return out;
}

Bytes EncodeOgg(std::span<const int16_t> samples, int rate, int channels, std::string* error)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "wadgen-ogg-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        *error = "Ogg encoding: no temporary folder";
        return {};
    }
    const fs::path folder = pattern;
    const fs::path in = folder / "in.raw";
    const fs::path out = folder / "out.ogg";
    {
        std::ofstream raw(in, std::ios::binary);
        for (int16_t s : samples)
        {
            const char bytes[2] = {static_cast<char>(s & 0xFF),
                                   static_cast<char>((static_cast<uint16_t>(s) >> 8) & 0xFF)};
            raw.write(bytes, 2);
        }
    }
    const std::string rateText = std::to_string(rate);
    const std::string channelsText = std::to_string(channels);
    Bytes result;
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::execl(WADGEN_COMMAND, WADGEN_COMMAND, "ogg", rateText.c_str(), channelsText.c_str(),
                in.c_str(), out.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
    {
        *error = std::string("Ogg encoding: ") + WADGEN_COMMAND + " ogg failed";
    }
    else
    {
        std::ifstream file(out, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        for (char b : bytes)
        {
            result.push_back(static_cast<std::byte>(b));
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}

}  // namespace wadgen
