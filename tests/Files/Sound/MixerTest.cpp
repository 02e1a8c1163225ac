/*
 * Plays small buffers of known values through the mixer and compares the output, frame by frame,
 * with results worked out by hand. The fixture builds a playing source and pulls blocks from the
 * device: a pass first adds up the sources and then moves them on, so a test can see both the
 * sound and the position it leaves behind. Sources stay on the device between blocks, so tests
 * that run several cases stop theirs or let them run out first. The panning table tests need no
 * context and use a bare device.
 */
#include "SoundTestSupport.h"

#include "Files/Sound/VKOpenAL/ALuFetch.h"
#include "Platform/Timing.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace mixer_test
{

using namespace runner;

namespace
{

constexpr float kCos45 = 0.70710677f;

// A stereo float device at 48 kHz: mixed values read back as they are.
class Mixer : public soundtest::ContextTest
{
protected:
    // Mixes one block of frames and moves the sources on; returns the interleaved floats.
    std::vector<float> Block(int frames)
    {
        // The fill of -99 lies far outside what the sources here can add up to, so a frame the
        // mixer leaves unwritten shows up as a wrong value instead of passing for silence.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -99.0f);
        MixData(&device_, std::as_writable_bytes(std::span(out)), true);
        AdvanceSources(&device_, frames);
        return out;
    }
    // A playing source over a buffer, not panned, with no distance attenuation.
    ALuint Play(ALuint buffer, bool looping = false)
    {
        const ALuint s = NewSource();
        // With panning and the distance model off, a mono value reaches both output channels as it
        // is, so tests can compare the output with buffer values directly.
        alSourcei(s, AL_SOURCE_UNPANNED, 1);
        alSourcei(s, AL_DISTANCE_MODEL, AL_NONE);
        alSourcei(s, AL_BUFFER, buffer);
        alSourcei(s, AL_LOOPING, looping ? 1 : 0);
        alSourcePlay(s);
        return s;
    }
};

TEST_F(Mixer, StepAndAdvanceFollowTheRates)
{
    // Positions are whole buffer frames plus a fraction in 1/16384. The step is rate times pitch
    // over the device rate in that unit, cut to a whole number: 22050 / 48000 x 16384 is 7526.4,
    // so 7526. After 100 frames 752600 / 16384 gives position 45, and 752600 - 45 x 16384 leaves
    // the fraction 15320.
    struct Case
    {
        int32_t frequency;
        float pitch;
        uint32_t step;
        uint32_t position, fraction;  // after 100 output frames
    };
    const Case cases[] = {
        {48000, 1.0f, 16384, 100, 0}, {22050, 1.0f, 7526, 45, 15320},  // 100 x 7526 = 752600
        {24000, 1.0f, 8192, 50, 0},   {48000, 0.5f, 8192, 50, 0},     {96000, 1.0f, 32768, 200, 0},
    };
    std::vector<int16_t> samples(48000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz pitch " << c.pitch);
        const ALuint b = NewBuffer(AL_FORMAT_MONO16, samples.data(), 96000, c.frequency);
        const ALuint s = Play(b);
        alSourcef(s, AL_PITCH, c.pitch);
        Block(100);
        const ALSourceRecord& r = Record(s);
        EXPECT_EQ(SourceStep(r, *r.currentBuffer, device_), c.step);
        EXPECT_EQ(r.samplePosition, c.position);
        EXPECT_EQ(r.sampleFraction, c.fraction);
        alSourceStop(s);
    }
}

TEST_F(Mixer, Mono8TakesItsSampleWhileOthersInterpolate)
{
    // At 24 kHz on the 48 kHz device the second output frame lies halfway (fraction 8192)
    // between the first two samples.
    const uint8_t bytes8[] = {0, 255, 255, 255};
    // The 16-bit values scale by 1/32768, so 16384 is 0.5 and its mean with 0 is 0.25. Bytes are
    // centred on 128 and scale by 1/128: 0 is -1 and 255 is 127/128, which makes the stereo8 mean
    // about -0.004.
    const int16_t samples16[] = {0, 16384, 16384, 16384};
    const uint8_t stereo8[] = {0, 128, 255, 128, 255, 128, 255, 128};
    const float floats[] = {-0.5f, 0.5f, 0.5f, 0.5f};
    struct Case
    {
        const char* what;
        ALenum format;
        const void* data;
        int32_t bytes;
        float second;  // output frame 1, left
    };
    const Case cases[] = {
        {"mono8: the sample at the position", AL_FORMAT_MONO8, bytes8, 4, -1.0f},
        {"mono16: the mean", AL_FORMAT_MONO16, samples16, 8, 0.25f},
        {"stereo8: the mean", AL_FORMAT_STEREO8, stereo8, 8, (-1.0f + 127.0f / 128.0f) / 2},
        {"mono float: the mean", AL_FORMAT_MONO_FLOAT32, floats, 16, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ALuint b = NewBuffer(c.format, c.data, c.bytes, 24000);
        const ALuint s = Play(b);
        const std::vector<float> out = Block(2);
        EXPECT_NEAR(out[2], c.second, 1e-6f);
        alSourceStop(s);
    }
}

TEST_F(Mixer, SixteenBitOutputClipsAndTruncates)
{
    device_.format = AL_FORMAT_STEREO16;
    InitPanning(&device_);
    // One value more than is read: the step past a buffer's last frame ends a one-shot source.
    const float values[] = {1.0f, -1.5f, 0.5f, -0.25f, 0.00001f, -0.00002f, 2.0f, -1.0f, 0.0f};
    // Values scale by 32768: 0.5 gives 16384, while 1.0 would give 32768 and is held at 32767.
    // -0.00002 gives about -0.66 and becomes 0, so the fraction is dropped; rounding to the
    // nearest would give -1.
    const int16_t expected[] = {32767, -32768, 16384, -8192, 0, 0, 32767, -32768};
    const ALuint b = NewBuffer(AL_FORMAT_MONO_FLOAT32, values, sizeof values, 48000);
    Play(b);
    std::vector<int16_t> out(16, 1234);
    MixData(&device_, std::as_writable_bytes(std::span(out)), true);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(out[i * 2], expected[i]);
        EXPECT_EQ(out[i * 2 + 1], expected[i]);
    }
}

TEST_F(Mixer, GainChangeRampsOverOneBlockButNotOnTheFirst)
{
    const std::vector<float> level(4096, 0.5f);
    const ALuint b = NewBuffer(AL_FORMAT_MONO_FLOAT32, level.data(), 4096 * 4, 48000);
    const ALuint s = Play(b, true);
    alSourcef(s, AL_GAIN, 0.0f);
    std::vector<float> out = Block(64);
    // A ramp down from the default gain would make the first frame audible, so the first and the
    // last frame (index 126, frame 63) must both be silent.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[126], 0.0f);

    alSourcef(s, AL_GAIN, 1.0f);
    float gain = 1.0f;
    alGetSourcef(s, AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.0f);  // the current gain moves with the next pass
    // A source started in the ramping block starts at full gain.
    const ALuint fresh = Play(b, true);
    alSourcef(fresh, AL_GAIN, 1.0f);
    out = Block(64);
    for (int f = 0; f < 64; ++f)
    {
        SCOPED_TRACE(f);
        // The first source climbs by 1/64 of its 0.5 per frame while the new one adds a steady
        // 0.5: frame 0 gives 0.5, frame 32 gives 0.75 and frame 63 about 0.992. The full gain is
        // reached with the next block, not inside this one.
        EXPECT_NEAR(out[f * 2], 0.5f * f / 64.0f + 0.5f, 1e-5f);
    }
    alGetSourcef(s, AL_GAIN, &gain);
    EXPECT_EQ(gain, 1.0f);
    out = Block(64);
    EXPECT_NEAR(out[0], 1.0f, 1e-6f);
    EXPECT_NEAR(out[126], 1.0f, 1e-6f);
}

TEST_F(Mixer, NonLoopingSourceStopsAtTheEndOfItsBuffer)
{
    // Frame k holds (k + 1) / 10: at the device's rate, at twice it and at half of it, every
    // frame plays up to the buffer's last one, the last frame of a resampled run included.
    std::vector<float> ramp(10);
    for (size_t k = 0; k < ramp.size(); ++k)
    {
        ramp[k] = static_cast<float>(k + 1) / 10.0f;
    }
    struct Case
    {
        int rate;
        std::vector<float> played;
    };
    std::vector<float> half;
    for (int k = 0; k < 19; ++k)
    {
        half.push_back(0.1f + 0.05f * static_cast<float>(k));
    }
    half.push_back(1.0f);  // half way past the last frame, which has no next frame
    // Twice the rate takes two frames at a time, so five output frames use up the ten. Half the
    // rate gives 20, of which the 19th is the last buffer frame itself (1.0) and the 20th lies
    // past it and holds that value instead of fading to zero.
    const Case cases[] = {
        {48000, ramp},
        {96000, {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}},
        {24000, half},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        const ALuint b = NewBuffer(AL_FORMAT_MONO_FLOAT32, ramp.data(), 40, c.rate);
        const ALuint s = Play(b);
        const std::vector<float> out = Block(32);
        for (size_t f = 0; f < 32; ++f)
        {
            SCOPED_TRACE(f);
            EXPECT_NEAR(out[f * 2], f < c.played.size() ? c.played[f] : 0.0f, 1e-6f);
        }
        ALint state = 0, position = -1;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        EXPECT_EQ(state, AL_STOPPED);
        // A source that ran out goes back to position 0 and stays stopped, so the next block is
        // silent and the next case starts without it.
        EXPECT_EQ(Record(s).samplePosition, 0u);
        alGetSourcei(s, AL_SAMPLE_OFFSET, &position);
        EXPECT_EQ(position, 0);
        EXPECT_EQ(Block(4)[0], 0.0f);
    }
}

TEST_F(Mixer, QueueMovesOnAcrossBuffersAndCountsThem)
{
    const float first[] = {0.25f, 0.25f, 0.25f, 0.25f};
    const float second[] = {0.75f, 0.75f, 0.75f, 0.75f};
    // At 24 kHz every other output frame lies half way between two buffer frames.
    const ALuint a = NewBuffer(AL_FORMAT_MONO_FLOAT32, first, 16, 24000);
    const ALuint b = NewBuffer(AL_FORMAT_MONO_FLOAT32, second, 16, 24000);
    const ALuint s = NewSource();
    alSourcei(s, AL_SOURCE_UNPANNED, 1);
    alSourcei(s, AL_DISTANCE_MODEL, AL_NONE);
    const ALuint both[] = {a, b};
    alSourceQueueBuffers(s, 2, both);
    alSourcePlay(s);
    // Ten output frames are five buffer frames: four of the first buffer and one of the second.
    // That is why one buffer counts as processed and the position, counted within the current
    // buffer, is 1.
    std::vector<float> out = Block(10);
    // The last frame of the first buffer is interpolated with the first of the next.
    const float expected[] = {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.75f, 0.75f};
    for (int f = 0; f < 10; ++f)
    {
        SCOPED_TRACE(f);
        EXPECT_FLOAT_EQ(out[f * 2], expected[f]);
    }
    ALint processed = 0, state = 0;
    alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Record(s).currentBuffer->name, b);
    EXPECT_EQ(Record(s).samplePosition, 1u);
    Block(10);
    alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    EXPECT_EQ(processed, 2);
    EXPECT_EQ(state, AL_STOPPED);
}

TEST_F(Mixer, HugePitchOnTinyBuffersNeverReadsOutside)
{
    // Runs under the sanitizer build too: every read must stay inside the buffers.
    const int16_t mono[] = {8192, -8192};
    const int16_t stereo[] = {8192, -8192, 4096, -4096};
    // As samples, 192 and 64 are +0.5 and -0.5, the loudest values of the cases; the 16-bit ones
    // reach 0.25. Interpolation stays between its two frames, hence the bound of 0.5 below.
    const uint8_t bytes[] = {192, 64};
    struct Case
    {
        const char* what;
        ALenum format;
        const void* data;
        int32_t size;
        bool looping;
        int queueCopies;  // 0: AL_BUFFER
    };
    const Case cases[] = {
        {"looping mono16", AL_FORMAT_MONO16, mono, 4, true, 0},
        {"looping stereo16", AL_FORMAT_STEREO16, stereo, 8, true, 0},
        {"looping mono8", AL_FORMAT_MONO8, bytes, 2, true, 0},
        {"one-shot mono16", AL_FORMAT_MONO16, mono, 4, false, 0},
        {"looping one frame", AL_FORMAT_MONO16, mono, 2, true, 0},
        {"a queue of three", AL_FORMAT_MONO16, mono, 4, false, 3},
        {"a looping queue of two", AL_FORMAT_STEREO16, stereo, 8, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each buffer's data lies in a heap block of exactly its size, so the sanitizer can catch
        // a read past it. Growing the outer vector moves the inner ones without moving their data,
        // so pointers handed out earlier stay good until the case ends.
        std::vector<std::vector<uint8_t>> copies;
        const ALuint s = NewSource();
        alSourcei(s, AL_SOURCE_UNPANNED, 1);
        alSourcei(s, AL_DISTANCE_MODEL, AL_NONE);
        alSourcei(s, AL_LOOPING, c.looping ? 1 : 0);
        if (c.queueCopies == 0)
        {
            copies.emplace_back(static_cast<const uint8_t*>(c.data),
                                static_cast<const uint8_t*>(c.data) + c.size);
            alSourcei(s, AL_BUFFER, NewBuffer(c.format, copies.back().data(), c.size, 48000));
        }
        for (int i = 0; i < c.queueCopies; ++i)
        {
            copies.emplace_back(static_cast<const uint8_t*>(c.data),
                                static_cast<const uint8_t*>(c.data) + c.size);
            const ALuint b = NewBuffer(c.format, copies.back().data(), c.size, 48000);
            alSourceQueueBuffers(s, 1, &b);
        }
        // At the device's rate a pitch of 256 makes the step 256 frames, while the buffers here
        // hold one or two, so a single output frame passes the end of the loop or of the whole
        // queue.
        alSourcef(s, AL_PITCH, 256.0f);
        alSourcePlay(s);
        for (int block = 0; block < 3; ++block)
        {
            const std::vector<float> out = Block(64);
            for (float v : out)
            {
                EXPECT_LE(std::fabs(v), 0.5f);
            }
        }
        // A step of 256 frames lands on the first frame of a two-frame loop every time.
        if (c.looping && c.queueCopies == 0 && c.format == AL_FORMAT_MONO16 && c.size == 4)
        {
            EXPECT_EQ(Record(s).samplePosition, 0u);
            EXPECT_FLOAT_EQ(Block(4)[2], 0.25f);
        }
        alSourceStop(s);
    }
}

TEST_F(Mixer, SixtyFourBitFloatHasNoMixingFunction)
{
    const double values[] = {0.5, 0.5, 0.5, 0.5};
    const ALuint b = NewBuffer(AL_FORMAT_MONO_DOUBLE, values, sizeof values, 48000);
    Play(b);
    soundtest::LogCapture log;
    // The blocks go by after the capture has started, so repeats of the message would be counted.
    // The first one also shows that a source that can't be mixed leaves silence, since the block
    // was filled with -99.
    std::vector<float> out = Block(4);
    Block(4);
    Block(4);
    EXPECT_EQ(out[0], 0.0f);
    const std::string line = "no mixing function for 1 source channels 8 source bytes\n";
    const auto told = [&] {
        const std::string text = log.Text();
        int count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        {
            ++count;
        }
        return count;
    };
    // Told once for the source, not on every block of the device thread; a second source of
    // such a buffer is told of once too.
    EXPECT_EQ(told(), 1);
    Play(b);
    Block(4);
    Block(4);
    EXPECT_EQ(told(), 2);
}

TEST_F(Mixer, StereoPanningOfASourceAroundTheListener)
{
    const std::vector<float> level(64, 1.0f);
    struct Case
    {
        const char* what;
        float x, z;
        float left, right;
    };
    // Left and right keep constant power: in the middle both are cos 45 degrees. A source at the
    // listener has no direction, and both channels get 1 / sqrt 2. With a reference distance of 1,
    // a source at 0.5 is weighted half and half: right 0.5 x 1 + 0.5 x 0.707 = 0.854, left 0.354.
    const float ambient = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"straight ahead", 0, -2, kCos45, kCos45},
        {"right", 2, 0, 0.0f, 1.0f},
        {"left", -2, 0, 1.0f, 0.0f},
        {"behind", 0, 2, kCos45, kCos45},
        {"at the listener: ambient", 0, 0, ambient, ambient},
        {"inside the reference distance: half way to ambient", 0.5f, 0,
         0.5f * 0.0f + 0.5f * ambient, 0.5f * 1.0f + 0.5f * ambient},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ALuint b = NewBuffer(AL_FORMAT_MONO_FLOAT32, level.data(), 256, 48000);
        const ALuint s = NewSource();
        alSourcei(s, AL_DISTANCE_MODEL, AL_NONE);
        alSourcei(s, AL_BUFFER, b);
        alSource3f(s, AL_POSITION, c.x, 0.0f, c.z);
        alSourcePlay(s);
        const std::vector<float> out = Block(8);
        EXPECT_NEAR(out[0], c.left, 1e-5f);
        EXPECT_NEAR(out[1], c.right, 1e-5f);
        EXPECT_NEAR(out[14], c.left, 1e-5f);
        alSourceStop(s);
    }
}

TEST_F(Mixer, MonoDeviceGivesFullGainAndStereoSourcesHalfFromEachSide)
{
    device_.format = AL_FORMAT_MONO_FLOAT32;
    InitPanning(&device_);
    EXPECT_EQ(device_.panningChannels, 1);
    const float pair[] = {0.5f, 0.25f, 0.5f, 0.25f};
    const float one[] = {0.5f, 0.5f};
    const ALuint mono = NewSource();
    alSourcei(mono, AL_DISTANCE_MODEL, AL_NONE);
    // There is one output channel to pan to, so a source three units to the right still comes out
    // at full gain.
    alSource3f(mono, AL_POSITION, 3.0f, 0.0f, 0.0f);
    alSourcei(mono, AL_BUFFER, NewBuffer(AL_FORMAT_MONO_FLOAT32, one, 8, 48000));
    alSourcePlay(mono);
    float out[2] = {};
    MixData(&device_, std::as_writable_bytes(std::span(out).first(1)), true);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    alSourceStop(mono);
    const ALuint stereo = NewSource();
    alSourcei(stereo, AL_SOURCE_UNPANNED, 1);
    alSourcei(stereo, AL_DISTANCE_MODEL, AL_NONE);
    alSourcei(stereo, AL_BUFFER, NewBuffer(AL_FORMAT_STEREO_FLOAT32, pair, 16, 48000));
    alSourcePlay(stereo);
    MixData(&device_, std::as_writable_bytes(std::span(out).first(1)), true);
    EXPECT_FLOAT_EQ(out[0], 0.5f * 0.5f + 0.5f * 0.25f);
}

// The rows of the table are directions, going clockwise in 512 steps: 0 ahead, 128 right, 256
// behind, 384 left. The columns are speaker channels, and speakerMap tells which column an output
// slot takes. In the quad layout slot 2 takes column 4, so the rows below name column 4 and not 2.
TEST(MixerPanning, TablesAndSpeakerMapsOfEachLayout)
{
    struct Row
    {
        int index, channel;
        float value;
    };
    struct Case
    {
        ALenum format;
        int panningChannels;
        std::vector<int32_t> map;
        std::vector<Row> rows;
    };
    // In the 5.1 layout the gain fades between a speaker at 30 degrees and the next one, 80
    // degrees further on. Row 64 is 45 degrees, 15 past the first: cos(90 x 15 / 80 degrees) is
    // about 0.957. Row 128 is 90 degrees, 60 past it: about 0.383.
    const Case cases[] = {
        {AL_FORMAT_MONO16, 1, {2}, {{0, 2, 1.0f}, {200, 2, 1.0f}, {200, 0, 0.0f}}},
        {AL_FORMAT_STEREO_FLOAT32,
         2,
         {0, 1},
         {{0, 0, kCos45},
          {0, 1, kCos45},
          {128, 1, 1.0f},
          {128, 0, 0.0f},
          {384, 0, 1.0f},
          {256, 0, kCos45},
          {256, 1, kCos45}}},
        {AL_FORMAT_QUAD16,
         4,
         {0, 1, 4, 5},
         {{0, 0, kCos45}, {0, 1, kCos45}, {128, 1, kCos45}, {128, 5, kCos45}, {256, 4, kCos45}}},
        {AL_FORMAT_51CHN32,
         6,
         {0, 1, 2, 3, 4, 5},
         {{0, 2, 1.0f},
          {0, 0, 0.0f},
          {0, 3, 0.0f},
          {128, 1, std::cos(1.5707964f * 60.0f / 80.0f)},
          {64, 1, std::cos(1.5707964f * 15.0f / 80.0f)}}},
        {AL_FORMAT_71CHN16,
         8,
         {0, 1, 2, 3, 7, 8, 4, 5},
         {{0, 2, 1.0f}, {128, 8, 1.0f}, {384, 7, 1.0f}, {256, 4, kCos45}, {256, 5, kCos45}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.format);
        ALCdevice_struct device;
        device.format = c.format;
        InitPanning(&device);
        EXPECT_EQ(device.panningChannels, c.panningChannels);
        for (size_t i = 0; i < c.map.size(); ++i)
        {
            EXPECT_EQ(device.speakerMap[i], c.map[i]) << "slot " << i;
        }
        for (const Row& r : c.rows)
        {
            EXPECT_NEAR(device.panningTable[r.index][r.channel], r.value, 1e-5f)
                << "row " << r.index << " channel " << r.channel;
        }
    }
}

TEST(MixerPanning, UnknownFormatLeavesTheDeviceAlone)
{
    ALCdevice_struct device;
    device.format = 0x1234;
    InitPanning(&device);
    EXPECT_EQ(device.panningChannels, 2);
    EXPECT_EQ(device.panningTable[0][0], 0.0f);
}

TEST_F(Mixer, ListenerMaskKeepsASourceOffTheDevice)
{
    const std::vector<float> level(64, 1.0f);
    const ALuint b = NewBuffer(AL_FORMAT_MONO_FLOAT32, level.data(), 256, 48000);
    alSetNextPlayMask(2);
    const ALuint s = Play(b);
    EXPECT_EQ(Block(4)[0], 0.0f);
    // Its doppler pitch factor comes from its mix passes, so a source never mixed stays put.
    EXPECT_EQ(Record(s).samplePosition, 0u);
    // A source is heard when its mask shares a bit with the device's: 3 holds the 2 of the source.
    // Its first mix pass comes now, so it starts at full gain with no ramp.
    device_.listenerMask = 3;
    EXPECT_EQ(Block(4)[0], 1.0f);
}

TEST_F(Mixer, DelayedStartIsPlacedInOutputFrames)
{
    // A 22050 Hz source whose play comes 10 ms after the last block starts 480 output frames
    // into the next 48 kHz block.
    std::vector<float> silence(2048);
    const std::vector<float> level(22050, 1.0f);
    // The block's own time falls between these two readings, so a play time 10 ms after the second
    // one lies 10 ms, plus at most their difference, after the block.
    const int64_t before = GetTimeMicroseconds();
    MixData(&device_, std::as_writable_bytes(std::span(silence)), true);
    const int64_t after = GetTimeMicroseconds();
    AL_SetAudioTickTime(after + 10000);
    const ALuint b = NewBuffer(AL_FORMAT_MONO_FLOAT32, level.data(), 22050 * 4, 22050);
    const ALuint s = Play(b);
    std::vector<float> out(2048);
    MixData(&device_, std::as_writable_bytes(std::span(out)), true);
    // The tick time is not part of the fixture's device, so it is put back to 0 for whatever runs
    // next.
    AL_SetAudioTickTime(0);
    int first = -1;
    for (int f = 0; f < 1024; ++f)
    {
        if (out[f * 2] != 0.0f)
        {
            first = f;
            break;
        }
    }
    // 10 ms at 48 kHz are 480 frames. The time the mix took is added as slack: 100 microseconds
    // make 4 frames, and with 1 for rounding the latest start is then 485.
    const int latest = 480 + static_cast<int>((after - before) * 48000 / 1000000) + 1;
    EXPECT_GE(first, 480);
    EXPECT_LE(first, latest);
    // The pass counts the output frames from the start of the source on, in device frames and not
    // in frames of the 22050 Hz buffer.
    EXPECT_EQ(Record(s).framesThisPass, 1024 - first);
}

}  // namespace

}  // namespace mixer_test
