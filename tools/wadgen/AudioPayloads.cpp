/*
 * Makes test tones as 16-bit samples, wraps them as WAV or Ogg, and rewrites the pages of finished
 * Ogg streams. WAV is written directly, while Ogg encoding runs WADGEN_COMMAND as a child process
 * and exchanges raw samples and the result through a temporary folder. The two Ogg editing
 * functions split a stream into pages, change header fields or drop data, and join the pages
 * again. Joining recomputes each checksum, so an edit needs to keep only the lacing, body and
 * sequence numbers consistent.
 */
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

// Returns interleaved samples with the same value in every channel of a frame. The peak is a
// fraction of full scale and must stay within -1 to 1 for the result to fit 16 bits. At peak 1,
// 11025 Hz and a rate of 44100, the frames are 0, 32767, 0, -32767.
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
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    // Format 1 is uncompressed PCM.
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo at 44100 gives 176400 and 4.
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

// Returns the encoded stream, or empty bytes with a message in *error when the folder or the child
// process fails. The error pointer must not be null; on success it is left untouched.
Bytes EncodeOgg(std::span<const int16_t> samples, int rate, int channels, std::string* error)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "wadgen-ogg-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on pattern holds the name of the
    // new folder.
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        *error = "Ogg encoding: no temporary folder";
        return {};
    }
    const fs::path folder = pattern;
    const fs::path in = folder / "in.raw";
    const fs::path out = folder / "out.ogg";
    {
        // The enclosing block closes the file, which flushes the samples to disk before the child
        // opens it.
        std::ofstream raw(in, std::ios::binary);
        for (int16_t s : samples)
        {
            const char bytes[2] = {static_cast<char>(s & 0xFF),
                                   static_cast<char>((static_cast<uint16_t>(s) >> 8) & 0xFF)};
            raw.write(bytes, 2);
        }
    }
    // The texts are built before the fork, so the child allocates nothing between fork and exec.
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
    // The test for a failed fork comes first, because waitpid with -1 would wait for any child. A
    // failed execl exits with 127 and so ends up in this branch too.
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
    // The error_code overload reports a failed removal without throwing, so cleanup cannot cost
    // the caller the result.
    fs::remove_all(folder, ignored);
    return result;
}

namespace
{

// One page of an Ogg stream: its header fields, its lacing values and its body.
struct OggPage
{
    uint8_t headerType = 0;
    int64_t granule = 0;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    std::vector<uint8_t> lacing;
    Bytes body;
};

uint32_t readLe32(const Bytes& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
    {
        v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    }
    return v;
}

// Expects complete pages back to back from the first byte; fewer than 27 remaining bytes, the
// fixed header size, end the loop. The stored checksum is not kept, since joinOggPages computes a
// new one.
std::vector<OggPage> splitOggPages(const Bytes& ogg)
{
    std::vector<OggPage> pages;
    for (size_t at = 0; at + 27 <= ogg.size();)
    {
        OggPage page;
        page.headerType = static_cast<uint8_t>(ogg[at + 5]);
        page.granule = static_cast<int64_t>(readLe32(ogg, at + 6)) |
                       static_cast<int64_t>(readLe32(ogg, at + 10)) << 32;
        page.serial = readLe32(ogg, at + 14);
        page.sequence = readLe32(ogg, at + 18);
        const size_t segments = static_cast<uint8_t>(ogg[at + 26]);
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i)
        {
            page.lacing.push_back(static_cast<uint8_t>(ogg[at + 27 + i]));
            // The lacing values add up to the body size: a 600-byte packet is laced as 255, 255,
            // 90.
            bodySize += page.lacing.back();
        }
        const size_t body = at + 27 + segments;
        page.body.assign(ogg.begin() + static_cast<std::ptrdiff_t>(body),
                         ogg.begin() + static_cast<std::ptrdiff_t>(body + bodySize));
        pages.push_back(std::move(page));
        at = body + bodySize;
    }
    return pages;
}

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, no reflection, starting at 0.
uint32_t oggCrc(const Bytes& page)
{
    uint32_t crc = 0;
    for (std::byte b : page)
    {
        // Without reflection the highest bit is processed first, so each byte enters at the top of
        // the register.
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(b)) << 24;
        for (int k = 0; k < 8; ++k)
        {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

Bytes joinOggPages(const std::vector<OggPage>& pages)
{
    Bytes out;
    for (const OggPage& page : pages)
    {
        Bytes b;
        for (char c : std::string("OggS"))
        {
            b.push_back(static_cast<std::byte>(c));
        }
        b.push_back(std::byte{0});
        b.push_back(static_cast<std::byte>(page.headerType));
        for (int i = 0; i < 8; ++i)
        {
            b.push_back(static_cast<std::byte>(static_cast<uint64_t>(page.granule) >> (8 * i)));
        }
        // The third word is the checksum field, which must be zero while the checksum is computed.
        for (uint32_t word : {page.serial, page.sequence, 0u})
        {
            for (int i = 0; i < 4; ++i)
            {
                b.push_back(static_cast<std::byte>(word >> (8 * i)));
            }
        }
        b.push_back(static_cast<std::byte>(page.lacing.size()));
        for (uint8_t l : page.lacing)
        {
            b.push_back(static_cast<std::byte>(l));
        }
        b.insert(b.end(), page.body.begin(), page.body.end());
        const uint32_t crc = oggCrc(b);
        for (int i = 0; i < 4; ++i)
        {
            // The checksum starts at byte 22, after the tag (4), version (1), header type (1),
            // granule (8), serial (4) and sequence (4).
            b[22 + static_cast<size_t>(i)] = static_cast<std::byte>(crc >> (8 * i));
        }
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

}  // namespace

Bytes OggWithLastGranule(const Bytes& ogg, int64_t granule)
{
    std::vector<OggPage> pages = splitOggPages(ogg);
    if (!pages.empty())
    {
        // The granule of the last page states where the stream ends, so this changes the declared
        // length and leaves the audio data alone.
        pages.back().granule = granule;
    }
    return joinOggPages(pages);
}

// Keeps the leading pages with granule 0, one audio packet and an empty closing page. In a Vorbis
// stream the first audio packet only primes the decoder and yields no samples. If every page has
// granule 0, they are all kept and no closing page is added.
Bytes OggWithoutSamples(const Bytes& ogg, int64_t granule)
{
    std::vector<OggPage> pages = splitOggPages(ogg);
    std::vector<OggPage> kept;
    for (OggPage& page : pages)
    {
        if (page.granule == 0)
        {
            kept.push_back(std::move(page));
            continue;
        }
        // The first audio page, cut after its first packet (the first lacing value below 255).
        OggPage first = std::move(page);
        size_t segments = 0;
        size_t bytes = 0;
        // With lacing 255, 40, 30 this stops at two segments and 295 bytes. If no value is below
        // 255, the whole page is kept.
        while (segments < first.lacing.size())
        {
            bytes += first.lacing[segments];
            if (first.lacing[segments++] < 255)
            {
                break;
            }
        }
        first.lacing.resize(segments);
        first.body.resize(bytes);
        first.granule = 0;
        // Keeps only the continued-packet bit; the end-of-stream bit must go because another page
        // follows.
        first.headerType &= 1;
        // Then an empty last page that gives the stream its length.
        OggPage last;
        last.headerType = 4;
        last.granule = granule;
        last.serial = first.serial;
        // The remaining pages are dropped, so the closing page takes the next number and the
        // sequence has no gap.
        last.sequence = first.sequence + 1;
        kept.push_back(std::move(first));
        kept.push_back(std::move(last));
        break;
    }
    return joinOggPages(kept);
}

}  // namespace wadgen
