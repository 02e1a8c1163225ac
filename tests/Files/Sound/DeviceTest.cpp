/*
 * Checks the device layer in two ways. The format and packet conversions and the queries run
 * without opening an output, on plain values or on a bare device object. The output tests open a
 * real device object, and SDL_AUDIODRIVER decides which kind: EnvGuard has to set it before
 * alcOpenDevice is called. Each opened device is then handed to ExpectSourceAdvancesInRealTime,
 * which plays on it and destroys its context again before the test closes the device.
 */
#include "SoundTestSupport.h"

#include "Platform/Thread.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace device_test
{

using namespace runner;

namespace
{

// Sets an environment variable for the lifetime of the guard.
class EnvGuard
{
public:
    // Keeps the pointer to the name and not a copy, so the name must outlive the guard; string
    // literals do.
    EnvGuard(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
        {
            // The old value is copied before setenv runs, since that call may overwrite or free
            // the string getenv returned.
            old_ = old;
            hadOld_ = true;
        }
        ::setenv(name, value, 1);
    }
    ~EnvGuard()
    {
        if (hadOld_)
        {
            ::setenv(name_, old_.c_str(), 1);
        }
        else
        {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was set but empty from one that was not set: the first is put back,
    // the second is removed.
    bool hadOld_ = false;
};

TEST(AudioDevices, MixFormatCodesFollowTheStreamFormat)
{
    struct Case
    {
        bool isFloat;
        int bits, channels;
        ALenum expected;
    };
    // Counts without a code of their own share one: float with 3 channels gets the same as with 1.
    // Integers of 24 or 32 bits give 0x10011 here for 2 and for 6 channels alike.
    const Case cases[] = {
        {true, 32, 2, 0x10011}, {true, 32, 4, 0x1206},   {true, 32, 6, 0x120C},
        {true, 32, 7, 0x120F},  {true, 32, 8, 0x1212},   {true, 32, 1, 0x10010},
        {true, 32, 3, 0x10010}, {false, 16, 2, 0x1103},  {false, 16, 6, 0x120B},
        {false, 16, 1, 0x1101}, {false, 8, 2, 0x1102},   {false, 8, 8, 0x1210},
        {false, 8, 5, 0x1100},  {false, 24, 2, 0x10011}, {false, 32, 6, 0x10011},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.isFloat << ' ' << c.bits << ' ' << c.channels);
        EXPECT_EQ(MixFormatCode(c.isFloat, c.bits, c.channels), c.expected);
    }
}

std::vector<std::byte> Floats(const std::vector<float>& values)
{
    std::vector<std::byte> bytes(values.size() * 4);
    // Copies the raw bytes, as a capture packet holds them, in the byte order of the host.
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

TEST(AudioDevices, CapturePacketsBecomeMono16At16k)
{
    std::vector<int16_t> out(2048, 77);
    // Mono 16-bit passes as it is.
    const int16_t pcm[] = {1, -2, 3, 32767};
    std::vector<std::byte> bytes(sizeof pcm);
    std::memcpy(bytes.data(), pcm, sizeof pcm);
    // The arguments are the packet, its frames, channels, bits and rate; the result is the number
    // of samples written. On this direct path all four frames count.
    ASSERT_EQ(ConvertCapturePacket(bytes, 4, 1, 16, 16000, out), 4u);
    EXPECT_EQ(out[1], -2);
    EXPECT_EQ(out[3], 32767);

    // 48 kHz stereo float: every third frame, both sides averaged, about a third of the frames.
    std::vector<float> stereo(480 * 2);
    for (int f = 0; f < 480; ++f)
    {
        stereo[f * 2] = 0.5f;
        // Only frames 0, 3, 6 and so on hold -0.25 on the right, so picking a wrong frame or
        // averaging neighbours would change the result.
        stereo[f * 2 + 1] = f % 3 == 0 ? -0.25f : 1.0f;
    }
    const size_t n = ConvertCapturePacket(Floats(stereo), 480, 2, 32, 48000, out);
    EXPECT_EQ(n, 159u);  // 160 positions, the last not counted
    // (16383.5 - 8191.75) * 0.5 is 4095.875, and the cast cuts it to 4095.
    EXPECT_EQ(out[0], static_cast<int16_t>((0.5f * 32767 - 0.25f * 32767) * 0.5f));
    EXPECT_EQ(out[158], out[0]);

    // Mono float at 16 kHz: truncated times 32767.
    const std::vector<float> mono = {0.5f, -1.0f, 0.99999f, 0.0f};
    // Four frames give three samples, because the converting path leaves the last position out at
    // equal rates too.
    ASSERT_EQ(ConvertCapturePacket(Floats(mono), 4, 1, 32, 16000, out), 3u);
    EXPECT_EQ(out[0], 16383);
    EXPECT_EQ(out[1], -32767);
    // 0.99999 * 32767 is about 32766.67, so rounding instead of cutting would give 32767.
    EXPECT_EQ(out[2], 32766);

    // More than the converted samples hold gives nothing; so does a packet shorter than its
    // frame count says.
    const std::vector<float> long16k(3000, 0.1f);
    EXPECT_EQ(ConvertCapturePacket(Floats(long16k), 3000, 1, 32, 16000, out), 0u);
    // 40 float frames need 160 bytes and the packet has 16, so the frame count must be checked
    // against the size before reading.
    EXPECT_EQ(ConvertCapturePacket(Floats(mono), 40, 1, 32, 16000, out), 0u);

    soundtest::LogCapture log;
    // The 8 bytes are exactly two frames of 16-bit stereo, so the refusal is about the format and
    // not the size.
    EXPECT_EQ(ConvertCapturePacket(bytes, 2, 2, 16, 16000, out), 0u);
    EXPECT_NE(log.Text().find("Unhandled input format : 2 channels, 16 bits per sample\n"),
              std::string::npos);
}

TEST(AudioDevices, QueriesAndUnsupportedRequests)
{
    // A bare object that was never opened is enough for these queries.
    ALCdevice_struct device;
    EXPECT_STREQ(alcGetString(&device, ALC_DEVICE_SPECIFIER), "VKOpenAL Device");
    EXPECT_EQ(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), nullptr);
    soundtest::LogCapture log;
    ALint out = 42;
    alcGetIntegerv(&device, ALC_CAPTURE_SAMPLES, 0, &out);
    EXPECT_EQ(out, 42);  // size 0 leaves it
    alcGetIntegerv(&device, ALC_CAPTURE_SAMPLES, 1, &out);
    EXPECT_EQ(out, 0);
    // The messages print the parameter in decimal: 0x1234 is 4660, and 0x99 further down is 153.
    alcGetIntegerv(&device, 0x1234, 1, &out);
    EXPECT_EQ(alcGetString(&device, ALC_CAPTURE_DEVICE_SPECIFIER), nullptr);
    EXPECT_EQ(alcGetString(&device, 0x99), nullptr);
    const std::string text = log.Text();
    EXPECT_NE(text.find("VKOpenAl alcGetIntegerv currently does not support parameter 4660\n"),
              std::string::npos);
    EXPECT_NE(text.find("VKOpenAl alcGetString currently does not support getting the name of "
                        "a device\n"),
              std::string::npos);
    EXPECT_NE(text.find("VKOpenAl alcGetIntegerv currently does not support parameter 153\n"),
              std::string::npos);
}

TEST(AudioDevices, UnknownCaptureDeviceIsNotOpened)
{
    // The names depend on the host, so only the list itself is required, not an entry in it.
    const char* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    ASSERT_NE(list, nullptr);
    soundtest::LogCapture log;
    EXPECT_EQ(alcCaptureOpenDevice("no such microphone", 16000, AL_FORMAT_MONO16, 32000), nullptr);
    EXPECT_NE(log.Text().find("could not find device no such microphone\n"), std::string::npos);
}

// A playing source on the context of a device that runs its own thread moves on in real time.
void ExpectSourceAdvancesInRealTime(ALCdevice_struct* device)
{
    auto context = alcCreateContext(device);
    alcMakeContextCurrent(context.get());
    // 192000 silent samples last 4 s at 48000 Hz, longer than the wait below, so the source does
    // not run out during it. Progress is judged by the position, not by what is heard.
    std::vector<int16_t> samples(48000 * 4);
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<int32_t>(samples.size() * 2),
                 device->frequency);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, buffer);
    alSourcePlay(source);
    ALint position = 0;
    // Polls for at most 200 * 10 ms, about 2 s, and ends as soon as the position moves, so a slow
    // start of the thread does not fail the test.
    for (int i = 0; i < 200 && position == 0; ++i)
    {
        Thread::Sleep(10);
        alGetSourcei(source, AL_SAMPLE_OFFSET, &position);
    }
    EXPECT_GT(position, 0);
    // The context is made not current before it is destroyed, so no later al call finds it gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(std::move(context));
}

TEST(AudioDevices, OutputOpensOnTheHostStream)
{
    // SDL's dummy driver needs no sound hardware, so the normal output path also opens on a
    // machine without any.
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    soundtest::LogCapture log;
    auto device = alcOpenDevice(nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<ALCdevice_wasapi*>(device.get()), nullptr);
    EXPECT_EQ(device->format, AL_FORMAT_STEREO_FLOAT32);
    EXPECT_GT(device->frequency, 0);
    EXPECT_EQ(device->panningChannels, 2);
    EXPECT_EQ(log.Text().find("Falling back"), std::string::npos);
    ExpectSourceAdvancesInRealTime(device.get());
    EXPECT_TRUE(alcCloseDevice(std::move(device)));
}

TEST(AudioDevices, WithoutAnOutputTheNullDeviceTakesOver)
{
    // SDL knows no driver of this name, so starting its audio fails and the fallback is taken.
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-audio-driver");
    soundtest::LogCapture log;
    auto device = alcOpenDevice(nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<ALCdevice_null*>(device.get()), nullptr);
    EXPECT_NE(log.Text().find("Could not initialize audio output device.  Falling back to use "
                              "dummy output.\n"),
              std::string::npos);
    // With no host stream to follow, the rate and format are fixed here, unlike in the test above,
    // which asks only for a rate above 0.
    EXPECT_EQ(device->frequency, 48000);
    EXPECT_EQ(device->format, AL_FORMAT_STEREO16);
    // The failed output must not leave an error behind for the program's next alGetError.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    // Time has to pass on the null device too, or sounds would never end on a machine without
    // audio.
    ExpectSourceAdvancesInRealTime(device.get());
    EXPECT_TRUE(alcCloseDevice(std::move(device)));
}

}  // namespace

}  // namespace device_test
