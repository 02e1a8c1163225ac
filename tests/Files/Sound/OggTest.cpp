/*
 * Decodes, streams and mixes short generated tones, so that expected sample counts and values can
 * be worked out from the tone itself. The fixture puts eight voices on the stream groups and
 * serves them from the test's own thread: a request such as play, seek or stop is made first, and
 * the next poll carries it out. The tests therefore go in turns of request, poll and check, with
 * mixing in between to use up queued buffers. The tests of synchronised groups instead mix and
 * wait until a condition holds.
 */
#include "SoundTestSupport.h"

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggSync.h"
#include "Files/Sound/Audio_Voice.h"
#include "Platform/MemoryManager.h"
#include "Platform/Thread.h"
#include "Platform/Timing.h"
#include "wadgen/AudioPayloads.h"

#include <unistd.h>

#include <cstdio>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ogg_test
{

using namespace runner;

namespace
{

constexpr int kRate = 22050;
// One period is 50 frames, so the tone ends on a whole period and a loop joins without a jump.
constexpr int kFrames = 5000;  // 100 periods of 441 Hz

// The Ogg payloads are encoded once per program.
const std::vector<std::byte>& MonoTone()
{
    static const std::vector<std::byte> bytes = [] {
        std::string error;
        auto ogg =
            wadgen::EncodeOgg(wadgen::SineSamples(441.0, 0.5, kRate, 1, kFrames), kRate, 1, &error);
        EXPECT_FALSE(ogg.empty()) << error;
        return ogg;
    }();
    return bytes;
}

const std::vector<std::byte>& StereoTone(int frames)
{
    static std::vector<std::byte> cache[2];
    // Slot 0 keeps the tone of kFrames and slot 1 the first other length asked for. The tests use
    // 3000 for it; a further length needs a slot of its own, as slot 1 would return the 3000
    // frames again.
    std::vector<std::byte>& bytes = cache[frames == kFrames ? 0 : 1];
    if (bytes.empty())
    {
        std::string error;
        bytes =
            wadgen::EncodeOgg(wadgen::SineSamples(441.0, 0.25, kRate, 2, frames), kRate, 2, &error);
        EXPECT_FALSE(bytes.empty()) << error;
    }
    return bytes;
}

// The sound gets just its name and bytes; rate, channels and length are left to ReadOggInfo. Keep
// the returned pointer alive as long as a channel plays the sound, since PlaySound is given the
// bare address.
std::unique_ptr<CSound> MemorySound(const std::vector<std::byte>& ogg, const char* name)
{
    auto sound = std::make_unique<CSound>();
    sound->name = name;
    sound->compressedData = ogg;
    return sound;
}

// The samples of a buffer record, read as 16-bit values.
std::vector<int16_t> BufferSamples(ALCcontext& context, ALuint name)
{
    const ALBufferRecord* buffer = context.FindBuffer(name);
    std::vector<int16_t> samples(static_cast<size_t>(buffer->size / 2));
    std::memcpy(samples.data(), buffer->data, samples.size() * 2);
    return samples;
}

// Voices on eight sources, the groups served from the main thread so each update is one poll.
class Ogg : public soundtest::ContextTest
{
protected:
    void SetUp() override
    {
        // Polling from the main thread is chosen before the sources are created. TearDown shuts
        // the streams down first, while the sources and voices they use still exist, and lets the
        // context go last.
        ContextTest::SetUp();
        OggAudio_ForceMainThreadPolling(true);
        Audio_CreateSources(8);
    }
    void TearDown() override
    {
        OggAudio().Shutdown();
        Audio_SourcePool().clear();
        Audio_Voices().clear();
        OggAudio_ForceMainThreadPolling(false);
        ContextTest::TearDown();
    }
    void Update()
    {
        // Polls are more than 15 ms apart on the runner clock, which may read a coarse tick:
        // wait on that clock itself, not on a sleep of the same length.
        const int64_t start = GetTimeMicroseconds();
        while (GetTimeMicroseconds() - start <= 15000)
        {
            Thread::Sleep(2);
        }
        OggAudio().Update(Audio_Voices(), nullptr, Audio_ReleaseVoice);
    }
    // Sets the flags of a playing voice by hand, since these tests go straight to PlaySound.
    // active must be true here for a later false to prove that the voice was released.
    SoundInstance& Voice(int slot, bool looping)
    {
        SoundInstance& voice = *Audio_Voices()[slot];
        voice.looping = looping;
        voice.throughOgg = true;
        voice.active = true;
        return voice;
    }
    // The sound is thrown away; what counts is that AdvanceSources uses up queued buffers, so that
    // the next poll finds halves to refill or a source that has stopped.
    void Mix(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        MixData(&device_, std::as_writable_bytes(std::span(out)), true);
        AdvanceSources(&device_, frames);
    }
    ALint State(ALuint source)
    {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }
};

TEST_F(Ogg, DecompressAndInfoGiveTheWholeSound)
{
    struct Case
    {
        const char* what;
        const std::vector<std::byte>* ogg;
        int channels;
    };
    const Case cases[] = {{"mono", &MonoTone(), 1}, {"stereo", &StereoTone(kFrames), 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto sound = MemorySound(*c.ogg, "tone");
        ReadOggInfo(sound.get());
        EXPECT_EQ(sound->rate, kRate);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->totalSamples, kFrames);
        EXPECT_NEAR(sound->length, static_cast<float>(kFrames) / kRate, 1e-6f);
        soundtest::LogCapture log;
        const ALuint buffer = DecompressOgg(sound.get());
        ASSERT_NE(buffer, 0);
        alBufferOwnData(buffer);
        ALint size = 0, frequency = 0, channels = 0;
        alGetBufferi(buffer, AL_SIZE, &size);
        alGetBufferi(buffer, AL_FREQUENCY, &frequency);
        alGetBufferi(buffer, AL_CHANNELS, &channels);
        EXPECT_EQ(size, kFrames * 2 * c.channels);
        EXPECT_EQ(frequency, kRate);
        EXPECT_EQ(channels, c.channels);
        EXPECT_NE(log.Text().find("Decoding ogg tone ...\n"), std::string::npos);
        EXPECT_EQ(log.Text().find("unexpected"), std::string::npos);
        // The decoded tone: a quarter period in, the sine is at its peak.
        const std::vector<int16_t> samples = BufferSamples(*context_, buffer);
        // Frame 1012 is 12 frames into the 21st period, next to the quarter at 12.5, where the
        // sine is at 0.998 of its peak. Vorbis is lossy, hence the wide tolerance of 0.05.
        const float peak = c.channels == 1 ? 0.5f : 0.25f;
        EXPECT_NEAR(samples[static_cast<size_t>(1012 * c.channels)] / 32767.0f, peak, 0.05f);
        alDeleteBuffers(1, &buffer);
    }
}

// A tone in one channel of a wider layout, and that file's samples as the decoder gives them.
struct WideTone
{
    std::vector<std::byte> ogg;
    std::vector<int16_t> decoded;  // interleaved, every channel
};

// The tone goes into the channel given by toned, and the others hold zeros. The file is decoded
// again because encoding changes the samples: a test compares the mix with what the decoder gives,
// and so can ask for a match within 1.
WideTone MakeWideTone(int channels, int toned)
{
    const std::vector<int16_t> tone = wadgen::SineSamples(441.0, 0.8, kRate, 1, kFrames);
    std::vector<int16_t> samples(tone.size() * static_cast<size_t>(channels));
    for (size_t f = 0; f < tone.size(); ++f)
    {
        samples[f * static_cast<size_t>(channels) + static_cast<size_t>(toned)] = tone[f];
    }
    WideTone wide;
    std::string error;
    wide.ogg = wadgen::EncodeOgg(samples, kRate, channels, &error);
    EXPECT_FALSE(wide.ogg.empty()) << error;
    // The decoder reads straight from wide.ogg, which must not change until ov_clear has run;
    // ov_clear also closes the FILE.
    FILE* file = ::fmemopen(wide.ogg.data(), wide.ogg.size(), "rb");
    OggVorbis_File decoder{};
    if (file == nullptr || ov_open(file, &decoder, nullptr, 0) != 0)
    {
        ADD_FAILURE() << "the decoder does not open the file";
        return wide;
    }
    char block[8192];
    int bitstream = 0;
    // ov_read returns a number of bytes, up to the size of the block; 0 at the end of the stream
    // or a negative error ends the loop. Two bytes make one sample, hence got / 2.
    for (long got; (got = ov_read(&decoder, block, sizeof block, &bitstream)) > 0;)
    {
        const auto* from = reinterpret_cast<const int16_t*>(block);
        wide.decoded.insert(wide.decoded.end(), from, from + got / 2);
    }
    ov_clear(&decoder);
    return wide;
}

TEST_F(Ogg, WideLayoutsPlayMixedDownToStereo)
{
    // Vorbis channel orders; front sides at full weight, centre and surrounds at -3 dB, the
    // low-frequency channel left out, each side's weights summing to 1.
    constexpr double kSide3 = 1 / (1 + 0.70710678);
    constexpr double kSide5 = 1 / (1 + 2 * 0.70710678);
    constexpr double kSide7 = 1 / (1.5 + 2 * 0.70710678);
    constexpr double kSide8 = 1 / (1 + 3 * 0.70710678);
    struct Case
    {
        const char* what;
        int channels;
        int toned;
        double left;
        double right;
    };
    // left and right are the weights of the toned channel on each side. The 3.0 centre gets 0.707
    // / 1.707 = 0.414, beside 0.586 for the front channel. Quad has one front and one rear per
    // side, the same sum, and so shares kSide3. The rear centre of 6.1 counts 0.5 on both sides,
    // which with the front at 1 and two channels at 0.707 gives 2.914 to divide by.
    const Case cases[] = {
        {"3.0 left", 3, 0, kSide3, 0},
        {"3.0 centre", 3, 1, 0.70710678 * kSide3, 0.70710678 * kSide3},
        {"quad rear right", 4, 3, 0, 0.70710678 * kSide3},
        {"5.0 right", 5, 2, 0, kSide5},
        {"5.1 front left", 6, 0, kSide5, 0},
        {"5.1 centre", 6, 1, 0.70710678 * kSide5, 0.70710678 * kSide5},
        {"5.1 front right", 6, 2, 0, kSide5},
        {"5.1 rear left", 6, 3, 0.70710678 * kSide5, 0},
        {"5.1 rear right", 6, 4, 0, 0.70710678 * kSide5},
        {"5.1 low frequency", 6, 5, 0, 0},
        {"6.1 rear centre", 7, 5, 0.5 * kSide7, 0.5 * kSide7},
        {"7.1 side left", 8, 3, 0.70710678 * kSide8, 0},
        {"7.1 rear right", 8, 6, 0, 0.70710678 * kSide8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const WideTone wide = MakeWideTone(c.channels, c.toned);
        ASSERT_EQ(wide.decoded.size(), static_cast<size_t>(kFrames * c.channels));
        auto sound = MemorySound(wide.ogg, "wide");
        ReadOggInfo(sound.get());
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_NEAR(sound->length, static_cast<float>(kFrames) / kRate, 1e-6f);

        // Decoded whole and streamed alike: kFrames stereo frames of the mixed-down tone.
        const ALuint buffer = DecompressOgg(sound.get());
        ASSERT_NE(buffer, 0);
        alBufferOwnData(buffer);
        ALint channels = 0;
        alGetBufferi(buffer, AL_CHANNELS, &channels);
        EXPECT_EQ(channels, 2);
        const std::vector<int16_t> whole = BufferSamples(*context_, buffer);
        alDeleteBuffers(1, &buffer);
        ASSERT_EQ(whole.size(), static_cast<size_t>(kFrames * 2));

        SoundInstance& voice = Voice(0, false);
        ASSERT_EQ(OggAudio().PlaySound(sound.get(), &voice, -1), 0);
        Update();
        SOggChannel* channel = OggAudio().FindChannel(0, -1);
        ASSERT_NE(channel, nullptr);
        // The mixed-down tone is 20000 bytes, more than one half holds, so the rest of it lies in
        // the second buffer.
        std::vector<int16_t> streamed = BufferSamples(*context_, channel->buffers[0]);
        const std::vector<int16_t> second = BufferSamples(*context_, channel->buffers[1]);
        streamed.insert(streamed.end(), second.begin(), second.end());
        OggAudio().StopSound(0);
        Update();
        EXPECT_EQ(streamed, whole);

        for (int f = 0; f < kFrames; ++f)
        {
            // The other channels were encoded as silence, so the mix is the toned channel times
            // its weight: an input of 10000 in the 5.1 centre gives about 2929 on both sides.
            const double in = wide.decoded[static_cast<size_t>(f * c.channels + c.toned)];
            ASSERT_NEAR(whole[static_cast<size_t>(2 * f)], c.left * in, 1.0) << f;
            ASSERT_NEAR(whole[static_cast<size_t>(2 * f + 1)], c.right * in, 1.0) << f;
        }
    }

    // Past eight channels no order is known: the sound is refused.
    auto nine = MemorySound(MakeWideTone(9, 0).ogg, "nine");
    soundtest::LogCapture log;
    EXPECT_EQ(DecompressOgg(nine.get()), 0);
    EXPECT_NE(log.Text().find("Ogg sound nine has 9 channels: at most 8 play\n"), std::string::npos)
        << log.Text();
}

TEST_F(Ogg, BadStreamsDecodeToNothing)
{
    std::vector<std::byte> junk(300, std::byte{0x55});
    auto sound = MemorySound(junk, "junk");
    soundtest::LogCapture log;
    EXPECT_EQ(DecompressOgg(sound.get()), 0);
    EXPECT_NE(log.Text().find("opening ogg stream for junk\n"), std::string::npos);
    auto empty = MemorySound({}, "empty");
    EXPECT_EQ(DecompressOgg(empty.get()), 0);
    ReadOggInfo(sound.get());
    EXPECT_EQ(sound->length, 0.0f);

    auto streamed = std::make_unique<CSound>();
    streamed->name = "music";
    streamed->streamed = true;
    SoundInstance& voice = Voice(0, false);
    EXPECT_EQ(OggAudio().PlaySound(streamed.get(), &voice, -1), -1);
    EXPECT_NE(log.Text().find("COggAudio::PlaySound- could not find audio file for sound music\n"),
              std::string::npos);
}

TEST_F(Ogg, OneShotStreamPlaysOutAndReleasesItsVoice)
{
    auto sound = MemorySound(MonoTone(), "tone");
    SoundInstance& voice = Voice(5, false);
    // Slot 5 is channel 1 of group 1.
    EXPECT_EQ(OggAudio().PlaySound(sound.get(), &voice, -1), 1);
    Update();
    SOggChannel* channel = OggAudio().FindChannel(5, -1);
    ASSERT_NE(channel, nullptr);
    // Slots are dealt to the four groups in turn: slot % 4 is the group and slot / 4 the channel
    // within it, which is the number PlaySound returns. The channel plays on the source with its
    // slot's number.
    EXPECT_EQ(channel->source, Audio_SourcePool()[5]);
    EXPECT_EQ(State(channel->source), AL_PLAYING);
    ALint queued = 0;
    alGetSourcei(channel->source, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 1);  // the whole tone fits in one half
    EXPECT_EQ(BufferSamples(*context_, channel->buffers[0]).size(), static_cast<size_t>(kFrames));

    // 5000 frames at 22050 Hz last about 10885 output frames at 48 kHz, so 12000 run the source
    // dry before the poll looks at it.
    Mix(12000);  // more than the tone at 48 kHz
    Update();    // the stream is at its end and its source has stopped: closed
    EXPECT_EQ(channel->openState, 0);
    EXPECT_FALSE(channel->active);
    EXPECT_FALSE(voice.active.load());
}

TEST_F(Ogg, LoopingStreamWrapsInsideOneFill)
{
    auto sound = MemorySound(MonoTone(), "tone");
    SoundInstance& voice = Voice(0, true);
    EXPECT_EQ(OggAudio().PlaySound(sound.get(), &voice, -1), 0);
    Update();
    SOggChannel* channel = OggAudio().FindChannel(0, -1);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->openState, 2);
    const std::vector<int16_t> first = BufferSamples(*context_, channel->buffers[0]);
    ASSERT_EQ(first.size(), static_cast<size_t>(kOggHalfBytes / 2));  // a full half
    // After the end the tone starts again at once: the samples repeat with the loop's length.
    for (size_t i = 0; i < 200; ++i)
    {
        // A half holds 8192 samples, so one fill goes through the 5000 of the tone and on into the
        // next turn. The comparison is exact because the decoder starts again from the same bytes.
        EXPECT_EQ(first[kFrames + i], first[i]) << i;
    }
    // The played halves are refilled and queued again, forever.
    for (int round = 0; round < 6; ++round)
    {
        // One half in output frames: 8192 x 48000 / 22050 = 17832. The division rounds down, so
        // the first round can stop just short of the half's end; later rounds pass it. Two queued
        // buffers at each check show that the poll put back what was played.
        Mix(8192 * 48000 / kRate);
        Update();
        ALint queued = 0;
        alGetSourcei(channel->source, AL_BUFFERS_QUEUED, &queued);
        EXPECT_EQ(queued, 2);
        EXPECT_EQ(State(channel->source), AL_PLAYING);
    }
    EXPECT_TRUE(voice.active.load());
    OggAudio().StopSound(0);
    Update();
    EXPECT_EQ(channel->openState, 0);
    EXPECT_FALSE(channel->active);
}

TEST_F(Ogg, ASoundIsDecodedToWhatItHoldsWhateverItsLastPageClaims)
{
    // Five seconds of tone on several pages; the last claims 500,000,000 frames (2,000,000,000
    // bytes).
    std::string error;
    const wadgen::Bytes tone =
        wadgen::EncodeOgg(wadgen::SineSamples(441.0, 0.25, kRate, 2, 5 * kRate), kRate, 2, &error);
    ASSERT_FALSE(tone.empty()) << error;
    auto honest = MemorySound(tone, "honest");
    const ALuint whole = DecompressOgg(honest.get());
    ASSERT_NE(whole, 0);
    alBufferOwnData(whole);
    ALint wholeSize = 0;
    alGetBufferi(whole, AL_SIZE, &wholeSize);

    auto claims = MemorySound(wadgen::OggWithLastGranule(tone, 500000000), "claims");
    soundtest::LogCapture log;
    // The honest buffer is still in use and counts in before, so the difference measures the
    // second decode alone. The peak is set back right ahead of that decode.
    const int64_t before = MemoryManager::GetBytesInUse();
    MemoryManager::ResetPeak();
    const ALuint buffer = DecompressOgg(claims.get());
    const int64_t peak = MemoryManager::GetPeakBytes() - before;
    ASSERT_NE(buffer, 0);
    alBufferOwnData(buffer);
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    // The honest last page cuts the stream at its frame count; with the larger claim the surplus
    // of the last block stays in. That may add a little, but less than 16384 bytes.
    EXPECT_GE(size, wholeSize);
    EXPECT_LT(size, wholeSize + 16384);
    // The honest sound is 441000 bytes (5 x 22050 frames of 4 bytes), so the limit is near 2 MB:
    // room for the samples twice and 1 MiB besides, and nowhere near the claimed size.
    EXPECT_LT(peak, 2 * static_cast<int64_t>(size) + (int64_t{1} << 20));
    EXPECT_NE(log.Text().find("Ogg unexpected decompressed size: " + std::to_string(size) +
                              " (expected: 2000000000)\n"),
              std::string::npos)
        << log.Text();
    // The same samples, only not cut at the honest end.
    std::vector<int16_t> samples = BufferSamples(*context_, buffer);
    samples.resize(static_cast<size_t>(wholeSize / 2));
    EXPECT_EQ(samples, BufferSamples(*context_, whole));
    alDeleteBuffers(1, &buffer);
    alDeleteBuffers(1, &whole);
}

TEST_F(Ogg, ALoopingStreamThatDecodesToNothingEnds)
{
    // Its headers, a first packet that gives no samples, and a last page claiming 5000 frames.
    auto sound = MemorySound(wadgen::OggWithoutSamples(MonoTone(), kFrames), "nothing");
    SoundInstance& voice = Voice(0, true);
    EXPECT_EQ(OggAudio().PlaySound(sound.get(), &voice, -1), 0);
    // PlaySound still accepts the sound, and the trouble shows at the poll. It has to notice that
    // a whole turn gave no samples; a fill that just started over would never return.
    Update();
    SOggChannel* channel = OggAudio().FindChannel(0, -1);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->openState, 0);
    EXPECT_FALSE(channel->active);
    Update();
    EXPECT_FALSE(voice.active.load());
}

TEST_F(Ogg, PauseResumeAndSeekWhilePaused)
{
    auto sound = MemorySound(MonoTone(), "tone");
    auto reference = MemorySound(MonoTone(), "reference");
    const ALuint decoded = DecompressOgg(reference.get());
    alBufferOwnData(decoded);
    const std::vector<int16_t> all = BufferSamples(*context_, decoded);

    SoundInstance& voice = Voice(2, true);
    voice.listenerMask = 3;
    OggAudio().PlaySound(sound.get(), &voice, -1);
    Update();
    SOggChannel* channel = OggAudio().FindChannel(2, -1);
    ASSERT_NE(channel, nullptr);
    OggAudio().PauseSound(2);
    EXPECT_EQ(State(channel->source), AL_PAUSED);  // at once, without a poll

    // 0.1 s is frame 2205, 5 frames into a period of 50. A seek that did nothing would show the
    // start of the tone, which has other values, so the samples tell the two apart.
    OggAudio().SetTrackPosition(2, 0.1f);
    Update();
    EXPECT_EQ(State(channel->source), AL_PAUSED);
    const std::vector<int16_t> after = BufferSamples(*context_, channel->buffers[0]);
    const size_t at = static_cast<size_t>(0.1 * kRate);
    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(after[i], all[at + i], 2) << i;
    }
    ALint position = -1;
    alGetSourcei(channel->source, AL_SAMPLE_OFFSET, &position);
    // The seek lies in the decoded data and not in the source's offset: the refilled queue starts
    // at 0 of its first buffer.
    EXPECT_EQ(position, 0);

    OggAudio().ResumeSound(2, &voice);
    EXPECT_EQ(State(channel->source), AL_PLAYING);
    EXPECT_EQ(context_->FindSource(channel->source)->listenerMask, 3);
}

TEST_F(Ogg, StreamedSoundsPlayFromTheirFile)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("ogg-stream-" + std::to_string(::getpid()) + ".ogg"))
                                 .string();
    {
        // The inner block closes the stream at its end, so the bytes are in the file before
        // ReadOggInfo opens it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(MonoTone().data()),
                  static_cast<std::streamsize>(MonoTone().size()));
    }
    auto sound = std::make_unique<CSound>();
    sound->name = "music";
    sound->streamed = true;
    sound->resolvedPath = path;
    ReadOggInfo(sound.get());
    EXPECT_EQ(sound->rate, kRate);
    EXPECT_EQ(sound->totalSamples, kFrames);
    SoundInstance& voice = Voice(1, false);
    EXPECT_EQ(OggAudio().PlaySound(sound.get(), &voice, -1), 0);
    Update();
    SOggChannel* channel = OggAudio().FindChannel(1, -1);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(State(channel->source), AL_PLAYING);
    EXPECT_EQ(BufferSamples(*context_, channel->buffers[0]).size(), static_cast<size_t>(kFrames));

    // A file that went away is reported by the main thread, and the voice goes back.
    std::filesystem::remove(path);
    soundtest::LogCapture log;
    // The voice is still in use from the first play, so active is true until the failure gives it
    // back. The message is looked for after the polls, because the file is opened when the request
    // is carried out and not in this call.
    OggAudio().PlaySound(sound.get(), &voice, -1);
    Update();
    Update();
    EXPECT_NE(log.Text().find("ThreadIndex:(1): Could not open Ogg file " + path + "\n"),
              std::string::npos)
        << log.Text();
    EXPECT_FALSE(voice.active.load());
    ReadOggInfo(sound.get());
    EXPECT_NE(log.Text().find("can't find file for music at " + path + "\n"), std::string::npos);
}

TEST_F(Ogg, SlotsWithoutAChannelAreRefused)
{
    auto sound = MemorySound(MonoTone(), "tone");
    // 6 / 4 gives one channel per group. Slot 5 would be channel 1 of group 1 and is refused with
    // -1, while slot 3 is channel 0 of group 3 and plays.
    OggAudio().Init(4, 6);  // six voices: one channel per group, slots 4 and 5 have none
    EXPECT_EQ(OggAudio().ChannelCount(), 4);
    EXPECT_EQ(OggAudio().PlaySound(sound.get(), &Voice(5, false), -1), -1);
    EXPECT_EQ(OggAudio().PlaySound(sound.get(), &Voice(3, false), -1), 0);
    struct Case
    {
        int requested, expected;
    };
    // Counts go up to the next multiple of four, so that the groups get equal shares: 5 becomes 8,
    // and 4 and 128 stay.
    for (const Case& c : {Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{7, 8}, Case{128, 128}})
    {
        EXPECT_EQ(Audio_RoundChannelCount(c.requested), c.expected) << c.requested;
    }
}

TEST(OggSyncMix, SixteenBitMixRampsAndLimits)
{
    struct Case
    {
        int16_t dest, sample;
        float g0, g1;
        int16_t first, last;  // of four samples
    };
    // The samples are added to what dest already holds. 30000 + 10000 is held at 32767, and the
    // lower limit is -32767, not -32768. 999 x 0.5 is 499.5 and drops to 499.
    const Case cases[] = {
        {100, 1000, 1.0f, 1.0f, 1100, 1100},
        {0, 1000, 0.0f, 1.0f, 0, 750},  // i / count of the ramp: 0, 0.25, 0.5, 0.75
        {30000, 10000, 1.0f, 1.0f, 32767, 32767},
        {-30000, -10000, 1.0f, 1.0f, -32767, -32767},
        {0, 999, 0.5f, 0.5f, 499, 499},  // truncated
    };
    for (const Case& c : cases)
    {
        int16_t dest[4] = {c.dest, c.dest, c.dest, c.dest};
        const int16_t samples[4] = {c.sample, c.sample, c.sample, c.sample};
        // The length is in bytes: 8 for the four samples. The ramp doesn't reach g1 inside the
        // block; its last sample is at 3/4 of the way, 750 of 1000.
        OggStreamSet::MixPCM16(dest, samples, 8, c.g0, c.g1);
        EXPECT_EQ(dest[0], c.first);
        EXPECT_EQ(dest[3], c.last);
    }
}

class OggSync : public Ogg
{
protected:
    // Mixes in real time until the predicate holds or two seconds passed.
    template <typename Done>
    bool PlayUntil(Done done)
    {
        for (int i = 0; i < 200; ++i)
        {
            if (done())
            {
                return true;
            }
            // 480 frames are 10 ms of sound at 48 kHz, so 200 rounds play two seconds of it. The
            // pause leaves other threads time to run between the blocks.
            Mix(480);
            Thread::Sleep(5);
        }
        return done();
    }
};

TEST_F(OggSync, CapacityAndMissingGroups)
{
    const int group = OggAudio().CreateSyncGroup(true);
    OggStreamSet* set = OggAudio().SyncGroup(group);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Capacity(), 2);  // channel count / group count
    auto a = MemorySound(MonoTone(), "a");
    soundtest::LogCapture log;
    // Sounds in a sync group are played without a voice here and get their channels in order: 0,
    // then 1. The next two plays find the group full, and each refusal is logged, which is why the
    // line is looked for twice.
    EXPECT_EQ(OggAudio().PlaySound(a.get(), nullptr, group), 0);
    EXPECT_EQ(OggAudio().PlaySound(a.get(), nullptr, group), 1);
    OggAudio().PlaySound(a.get(), nullptr, group);
    OggAudio().PlaySound(a.get(), nullptr, group);
    const std::string text = log.Text();
    const std::string line = "Too many sounds added to sync group, not adding this one.\n";
    const size_t first = text.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find(line, first + 1), std::string::npos);
    // A group number that isn't in use gives -1.0 as its position and false for playing. PlaySound
    // returns 0 for it, which is also the number of a first channel.
    EXPECT_EQ(OggAudio().GetSyncGroupTrackPos(group + 5), -1.0);
    EXPECT_FALSE(OggAudio().IsSyncGroupPlaying(group + 5));
    EXPECT_EQ(OggAudio().PlaySound(a.get(), nullptr, group + 5), 0);
    OggAudio().DestroySyncGroup(group);
    EXPECT_EQ(OggAudio().SyncGroup(group), nullptr);
    EXPECT_EQ(OggAudio().CreateSyncGroup(false), group);  // the slot is reused
}

TEST_F(OggSync, LoopingStemsWrapAtTheirOwnEndsAndQuietOnesAreNotDecoded)
{
    const int group = OggAudio().CreateSyncGroup(true);
    auto longer = MemorySound(StereoTone(kFrames), "long");
    auto shorter = MemorySound(StereoTone(3000), "short");
    shorter->gain = 0.005f;  // below 0.01: never decoded
    OggAudio().PlaySound(longer.get(), nullptr, group);
    OggAudio().PlaySound(shorter.get(), nullptr, group);
    OggStreamSet* set = OggAudio().SyncGroup(group);
    OggAudio().StartSyncGroup(group);
    EXPECT_TRUE(OggAudio().IsSyncGroupPlaying(group));
    // Either condition shows that the group has played for a while: more than four buffers
    // consumed from the long stem, or an underrun, which may come first on a slow machine.
    ASSERT_TRUE(
        PlayUntil([&] { return set->Underruns() > 0 || set->Channel(0)->buffersConsumed > 4; }));
    // Several halves of 4096 frames went: the long stem wrapped at its 5000 frames.
    EXPECT_LT(set->Channel(0)->decodedPosition, kFrames);
    // Position 0 shows that the quiet stem was left out of the decoding and not just mixed at a
    // low gain.
    EXPECT_EQ(set->Channel(1)->decodedPosition, 0);
    EXPECT_TRUE(OggAudio().IsSyncGroupPlaying(group));
    EXPECT_GE(OggAudio().GetSyncGroupTrackPos(group), 0.0);

    soundtest::LogCapture log;
    OggAudio().StartSyncGroup(group);
    Thread::Sleep(60);
    OggAudio().Update(Audio_Voices(), nullptr, Audio_ReleaseVoice);
    EXPECT_NE(log.Text().find("OggSyncThread already playing, ignoring new play request\n"),
              std::string::npos);
    // The group goes first, while the sounds still exist, as its channels were given their bare
    // addresses.
    OggAudio().DestroySyncGroup(group);
}

TEST_F(OggSync, GroupWhoseStemsAllEndStopsItself)
{
    const int group = OggAudio().CreateSyncGroup(false);
    auto a = MemorySound(StereoTone(3000), "a");
    auto b = MemorySound(StereoTone(kFrames), "b");
    OggAudio().PlaySound(a.get(), nullptr, group);
    OggAudio().PlaySound(b.get(), nullptr, group);
    OggAudio().StartSyncGroup(group);
    EXPECT_TRUE(PlayUntil([&] { return !OggAudio().IsSyncGroupPlaying(group); }));
    OggAudio().DestroySyncGroup(group);
}

TEST_F(OggSync, ALoopingGroupWhoseStemsDecodeToNothingStopsItself)
{
    const int group = OggAudio().CreateSyncGroup(true);
    auto a = MemorySound(wadgen::OggWithoutSamples(StereoTone(kFrames), kFrames), "a");
    OggAudio().PlaySound(a.get(), nullptr, group);
    OggAudio().StartSyncGroup(group);
    // Looping would start the empty stem over without end, so the group has to see that a turn
    // gave no samples and stop. PlayUntil returns false if it is still playing after two seconds
    // of sound.
    EXPECT_TRUE(PlayUntil([&] { return !OggAudio().IsSyncGroupPlaying(group); }));
    OggAudio().DestroySyncGroup(group);
}

}  // namespace

}  // namespace ogg_test
