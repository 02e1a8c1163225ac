// Sound assets from the data file: the sound table a "SOND" chunk gives, the wave entries of the
// audio list, the RIFF WAVE parser, the sound-id ranges and the checks that keep a damaged chunk
// from reading outside the file.
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Sound.h"
#include "SoundTestSupport.h"
#include "Support/BuiltChunk.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkSond.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace audio_sounds_test
{

using namespace runner;

namespace
{

// A mono tone is 2205 frames of two bytes, 4410 bytes of samples and a tenth of a second at 22050
// Hz.
wadgen::Bytes Tone(int channels = 1)
{
    return wadgen::MakeWav(wadgen::SineSamples(441.0, 0.5, 22050, channels, 2205), 22050, channels);
}

// Writes the low byte first, the order RIFF fields use: PutU16(b, 22, 3) leaves 03 00 at 22 and
// 23. The image must already reach at + 1, as nothing grows here.
void PutU16(wadgen::Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<std::byte>(v & 0xFF);
    b[at + 1] = static_cast<std::byte>(v >> 8);
}

class AudioSounds : public soundtest::ContextTest
{
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        Audio_SetNoAudio(false);
        Audio_SetEnabled(true);
    }
    void TearDown() override
    {
        // The sound tables go first, while the context of the base fixture still stands; the base
        // is torn down last, in the reverse of SetUp.
        Audio_Shutdown();
        Audio_SetEnabled(false);
        ContextTest::TearDown();
    }

    // Builds a data file of the sounds and waves and runs the two readers on it.
    void Load(const std::vector<std::optional<wadgen::SoundEntry>>& sounds,
              const std::vector<std::optional<wadgen::Bytes>>& waves)
    {
        wadgen::DataFile f;
        wadgen::addSoundChunk(f, sounds);
        wadgen::addAudioDataChunk(f, waves);
        // Both images are built from the same f, so the offset found for AUDO in the second also
        // holds in the first.
        sond_ = ::test::BuildAndFind(f, "SOND");
        audo_ = ::test::BuildAndFind(f, "AUDO");
        audo_.file = sond_.file;  // one file: the sounds point into it
        // The order matters: Audio_WAVs looks up the wave index of each sound already in the
        // table, so the table has to be filled first.
        ASSERT_TRUE(Audio_Load(sond_.bytes(), sond_.dataOffset, sond_.length));
        ASSERT_TRUE(Audio_WAVs(sond_.bytes(), audo_.dataOffset, audo_.length, 0));
    }

    soundtest::LogCapture log_;
    ::test::BuiltChunk sond_;
    ::test::BuiltChunk audo_;
};

TEST_F(AudioSounds, TheKindValueGivesTheThreeFlags)
{
    struct Case
    {
        uint32_t kind;
        bool streamed, compressed, decompressOnLoad;
    };
    // The rows stand on both sides of each change: 1, 99 and 100 are streamed and compressed, 101
    // is neither, 102 is compressed only and 103 is decompressed on load only. From 104 on, as at
    // 0, no flag is set.
    const Case cases[] = {
        {0, false, false, false},  {1, true, true, false},     {99, true, true, false},
        {100, true, true, false},  {101, false, false, false}, {102, false, true, false},
        {103, false, false, true}, {104, false, false, false}, {5000, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const SoundKindFlags flags = SoundKind_Flags(c.kind);
        EXPECT_EQ(flags.streamed, c.streamed);
        EXPECT_EQ(flags.compressed, c.compressed);
        EXPECT_EQ(flags.decompressOnLoad, c.decompressOnLoad);
    }
}

TEST_F(AudioSounds, TheChunkFillsTheTableAndAnEmptySlotStaysEmpty)
{
    // The last field is the index of the wave entry: a and twin share entry 0, b takes entry 1.
    wadgen::SoundEntry a{"snd_a", wadgen::kSoundWav, "a.wav", 0.5f, 0, 0};
    wadgen::SoundEntry b{"snd_b", wadgen::kSoundCompressed, "b.ogg", 1.0f, 0, 1};
    wadgen::SoundEntry twin{"snd_a", wadgen::kSoundWav, "c.wav", 1.0f, 0, 0};
    Load({a, std::nullopt, b, twin}, {Tone(), Tone()});
    // The empty slot counts too, so an index in the chunk stays the sound's id: b is sound 2 and
    // not 1.
    ASSERT_EQ(Audio_Sounds().size(), 4u);
    const CSound* first = Audio_GetSound(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "snd_a");
    EXPECT_EQ(first->fileName, "a.wav");
    EXPECT_FLOAT_EQ(first->gain, 0.5f);
    EXPECT_FLOAT_EQ(first->pitch, 1.0f);
    EXPECT_FLOAT_EQ(first->length, -1.0f);
    EXPECT_TRUE(first->hasWaveEntry);
    EXPECT_EQ(Audio_GetSound(1), nullptr);
    EXPECT_EQ(Audio_GetName(1), "<undefined>");
    EXPECT_TRUE(Audio_GetSound(2)->compressed);
    // Of two sounds with one name the higher index wins.
    EXPECT_EQ(Audio_FindSoundByName("snd_a"), 3);
    EXPECT_EQ(Audio_FindSoundByName("SND_A"), -1);
    EXPECT_EQ(Audio_GetName(3), "snd_a");

    // Buffers are made in this step and not by the two readers. Sounds 0 and 3 use the same wave
    // entry, yet each gets a buffer of its own.
    Audio_PrepareSounds();
    EXPECT_GT(first->bufferHandle, 0);
    EXPECT_EQ(first->bufferHandle == Audio_GetSound(3)->bufferHandle, false);
    // A compressed sound keeps its Ogg bytes and gets no buffer.
    EXPECT_EQ(Audio_GetSound(2)->bufferHandle, 0);
    // The payload of b is really a WAVE image, and its full size comes back: the bytes are taken
    // as they are, with no decoding while loading.
    EXPECT_EQ(Audio_GetSound(2)->compressedData.size(), Tone().size());
}

TEST_F(AudioSounds, EachIdRangeNamesItsOwnTable)
{
    Load({wadgen::SoundEntry{"snd", wadgen::kSoundWav, "", 1.0f, 0, 0}}, {Tone()});
    // The entries are put straight into the tables, since only the lookup is tested. Queue slot 0
    // is left null, so 200000 is inside the table and still finds nothing.
    Audio_BufferSounds().push_back(std::make_unique<CSound>());
    Audio_Queues().push_back(nullptr);
    Audio_Queues().push_back(std::make_unique<CSound>());
    Audio_Streams().push_back(std::make_unique<CSound>());
    struct Case
    {
        int32_t id;
        const CSound* expected;
    };
    // The index is the id less the start of its range: 200001 - 200000 gives queue 1. 1 and 100001
    // are one past the end of their tables, and ids from 400000 up belong to no sound table.
    const Case cases[] = {
        {-1, nullptr},
        {0, Audio_Sounds()[0].get()},
        {1, nullptr},
        {100000, Audio_BufferSounds()[0].get()},
        {100001, nullptr},
        {200000, nullptr},
        {200001, Audio_Queues()[1].get()},
        {300000, Audio_Streams()[0].get()},
        {400000, nullptr},
        {400001, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Audio_GetSound(c.id), c.expected);
    }
    // A destroyed stream is no longer found.
    Audio_Streams()[0]->destroyed = true;
    // The object is still in its slot; the flag alone hides it from the lookup.
    EXPECT_EQ(Audio_GetSound(300000), nullptr);
}

TEST_F(AudioSounds, DamagedOffsetsAndIndicesAreRefusedWithAMessage)
{
    wadgen::SoundEntry good{"good", wadgen::kSoundWav, "", 1.0f, 0, 0};
    // With two waves in the file, index 7 is out of range. Index 1 of the next sound is in range,
    // so that sound fails only through the damage done to the entry itself.
    wadgen::SoundEntry badIndex{"bad_index", wadgen::kSoundWav, "", 1.0f, 0, 7};
    wadgen::SoundEntry past{"past_end", wadgen::kSoundWav, "", 1.0f, 0, 1};
    wadgen::DataFile f;
    wadgen::addSoundChunk(f, {good, badIndex, past, good});
    wadgen::addAudioDataChunk(f, {Tone(), Tone()});
    ::test::BuiltChunk sond = ::test::BuildAndFind(f, "SOND");
    // Only the offsets of this second image are used. Both readers work on the bytes of sond, so
    // the damage has to be written there.
    const ::test::BuiltChunk audo = ::test::BuildAndFind(f, "AUDO");
    // Sound 3's entry offset and wave entry 1's length point past the end of the file.
    sond.putU32(sond.dataOffset + 4 + 3 * 4, 0x7FFFFFF0u);
    // The chunk starts with a four-byte count, followed by four-byte offsets, so +8 is the offset
    // of wave entry 1. Its value is a position in the file, where the entry's length comes first.
    const uint32_t wave1 = sond.u32(audo.dataOffset + 8);
    sond.putU32(wave1, 0x7FFFFFF0u);
    // One damaged entry does not fail the chunk: both readers return true and the other sounds
    // stay usable.
    ASSERT_TRUE(Audio_Load(sond.bytes(), sond.dataOffset, sond.length));
    ASSERT_TRUE(Audio_WAVs(sond.bytes(), audo.dataOffset, audo.length, 0));
    EXPECT_EQ(Audio_GetSound(3), nullptr);
    EXPECT_TRUE(Audio_GetSound(0)->hasWaveEntry);
    EXPECT_FALSE(Audio_GetSound(1)->hasWaveEntry);
    EXPECT_FALSE(Audio_GetSound(2)->hasWaveEntry);
    const std::string text = log_.Text();
    EXPECT_NE(text.find("Audio_Load: sound 3 lies outside the file\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Audio_WAVs: sound bad_index has a bad wave index 7\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Audio_WAVs: the wave entry of sound past_end lies outside the file\n"),
              std::string::npos)
        << text;

    // A count that cannot fit the chunk refuses the whole chunk.
    sond.putU32(sond.dataOffset, 0x40000000u);
    // 0x40000000 offsets of four bytes make 0x100000000 bytes, which is 0 in 32 bits. The check
    // must not multiply in 32 bits, or this count would pass as an empty list.
    EXPECT_FALSE(Audio_Load(sond.bytes(), sond.dataOffset, sond.length));
    // The four slots of the earlier load are gone too: a refused chunk leaves no old table behind.
    EXPECT_TRUE(Audio_Sounds().empty());
}

TEST_F(AudioSounds, TheWavParserTakesPcmOfOneOrTwoChannelsAndRefusesTheRest)
{
    struct Case
    {
        const char* what;
        void (*damage)(wadgen::Bytes&);
        ALenum format;  // 0: refused
    };
    // MakeWav's layout: "RIFF" 0, size 4, "WAVE" 8, "fmt " 12, 16 at 16, tag 20, channels 22,
    // rate 24, bits 34, "data" 36, its length 40, samples from 44.
    const Case cases[] = {
        {"mono 16", [](wadgen::Bytes&) {}, AL_FORMAT_MONO16},
        {"stereo 8", [](wadgen::Bytes& b) { PutU16(b, 22, 2), PutU16(b, 34, 8); },
         AL_FORMAT_STEREO8},
        {"mono 8", [](wadgen::Bytes& b) { PutU16(b, 34, 8); }, AL_FORMAT_MONO8},
        {"not RIFF", [](wadgen::Bytes& b) { b[0] = std::byte{'X'}; }, 0},
        {"not WAVE", [](wadgen::Bytes& b) { b[8] = std::byte{'X'}; }, 0},
        {"float tag", [](wadgen::Bytes& b) { PutU16(b, 20, 3); }, 0},
        {"three channels", [](wadgen::Bytes& b) { PutU16(b, 22, 3); }, 0},
        {"24 bits", [](wadgen::Bytes& b) { PutU16(b, 34, 24); }, 0},
        {"sample rate 0", [](wadgen::Bytes& b) { PutU16(b, 24, 0), PutU16(b, 26, 0); }, 0},
        {"short fmt", [](wadgen::Bytes& b) { b[16] = std::byte{14}; }, 0},
        {"data before fmt", [](wadgen::Bytes& b) { std::memcpy(&b[12], "LIST", 4); }, 0},
        {"truncated data", [](wadgen::Bytes& b) { b.resize(b.size() - 100); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh image. The edits touch single fields and leave the rest:
        // "stereo 8" keeps the old byte rate and block size, "truncated data" keeps a length of
        // 4410 with 100 bytes fewer behind it, and "data before fmt" renames the format chunk so
        // that it is skipped and the samples come up without a format.
        wadgen::Bytes image = Tone();
        c.damage(image);
        // A refusal is told by buffer name 0, which OpenAL never gives to a generated buffer.
        const ALuint buffer = LoadWAVFromMemory(image);
        if (c.format == 0)
        {
            EXPECT_EQ(buffer, 0);
            continue;
        }
        ASSERT_GT(buffer, 0);
        EXPECT_EQ(context_->FindBuffer(buffer)->format, c.format);
        EXPECT_EQ(context_->FindBuffer(buffer)->frequency, 22050);
    }
}

TEST_F(AudioSounds, AnOddChunkIsSkippedWithItsPadByte)
{
    const wadgen::Bytes tone = Tone();
    // The first 12 bytes are the RIFF header, so the extra chunk lands before "fmt ". It says
    // length 3 but takes 8 + 3 + 1 bytes: without stepping over the pad byte the parser would read
    // the next chunk id one byte early and find no format.
    wadgen::Bytes image(tone.begin(), tone.begin() + 12);
    const char extra[] = {'x', 't', 'r', 'a', 3, 0, 0, 0, 1, 2, 3, 0};
    for (char c : extra)
    {
        image.push_back(static_cast<std::byte>(c));
    }
    image.insert(image.end(), tone.begin() + 12, tone.end());
    const ALuint buffer = LoadWAVFromMemory(image);
    ASSERT_GT(buffer, 0);
    EXPECT_EQ(context_->FindBuffer(buffer)->size, 2205 * 2);
}

}  // namespace

}  // namespace audio_sounds_test
