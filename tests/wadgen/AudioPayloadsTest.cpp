/*
 * Checks the WAV and Ogg bytes made from 16-bit samples. The WAV test reads the header back at
 * fixed offsets through small little-endian readers, and the other compares a generated sine with
 * its formula, then passes it to the Ogg encoder.
 */
#include "wadgen/AudioPayloads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audio_payloads_test
{

namespace
{

// There is no range check, so a test has to assert the size before it reads.
uint32_t U32At(const wadgen::Bytes& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t U16At(const wadgen::Bytes& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1])
                                                                    << 8);
}

std::string TagAt(const wadgen::Bytes& b, size_t at)
{
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

TEST(AudioPayloads, WavHoldsPcmChunksInRiffOrder)
{
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
    const wadgen::Bytes wav = wadgen::MakeWav(samples, 22050, 2);
    // Six samples of 2 bytes follow a header of 44 bytes.
    ASSERT_EQ(wav.size(), 44u + 12u);
    struct Field
    {
        size_t at;
        uint32_t value;
        int bytes;
    };
    // The derived values: the RIFF size is the file without its first 8 bytes, 56 - 8 = 48; a
    // block is 2 channels of 2 bytes; a second is 22050 blocks of 4 bytes, 88200.
    const Field fields[] = {
        {4, 36 + 12, 4},  // RIFF size
        {16, 16, 4},      // fmt size
        {20, 1, 2},       // PCM
        {22, 2, 2},       // channels
        {24, 22050, 4},   // rate
        {28, 88200, 4},   // bytes per second
        {32, 4, 2},       // block align
        {34, 16, 2},      // bits
        {40, 12, 4},      // data size
    };
    for (const Field& f : fields)
    {
        SCOPED_TRACE(f.at);
        EXPECT_EQ(f.bytes == 4 ? U32At(wav, f.at) : U16At(wav, f.at), f.value);
    }
    EXPECT_EQ(TagAt(wav, 0), "RIFF");
    EXPECT_EQ(TagAt(wav, 8), "WAVE");
    EXPECT_EQ(TagAt(wav, 12), "fmt ");
    EXPECT_EQ(TagAt(wav, 36), "data");
    // Byte 8 of the data is the fifth sample; the cast brings its sign back.
    EXPECT_EQ(static_cast<int16_t>(U16At(wav, 44 + 8)), -32768);
}

TEST(AudioPayloads, SineAndOggStream)
{
    // At 441 Hz a period takes 50 frames, so 100 frames are two periods and, with two channels,
    // 200 values.
    const std::vector<int16_t> sine = wadgen::SineSamples(441.0, 0.5, 22050, 2, 100);
    ASSERT_EQ(sine.size(), 200u);
    EXPECT_EQ(sine[0], 0);
    EXPECT_EQ(sine[25], sine[24]);  // both channels alike
    // Frame 12 of the second channel, close to the peak at 12.5. The tolerance is about three
    // steps of a 16-bit sample.
    EXPECT_NEAR(sine[2 * 12 + 1] / 32767.0, 0.5 * std::sin(2 * 3.14159265 * 441 * 12 / 22050),
                1e-4);
    std::string error;
    const wadgen::Bytes ogg = wadgen::EncodeOgg(sine, 22050, 2, &error);
    ASSERT_FALSE(ogg.empty()) << error;
    EXPECT_EQ(TagAt(ogg, 0), "OggS");
    // Vorbis holds 1 to 255 channels.
    for (int channels : {0, 256})
    {
        // Without this, the message of the round before would satisfy the check below.
        error.clear();
        EXPECT_TRUE(wadgen::EncodeOgg(sine, 22050, channels, &error).empty()) << channels;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

}  // namespace audio_payloads_test
