// The output device as a game hears it, run by the runner's own start-up over SDL's disk driver:
// a mixer that is held up for a while (as its thread is on a loaded machine) does not make the
// output run dry, and a device whose speakers the mixer has no layout for is opened as stereo.
#include "DiskOutput.h"
#include "Files/Function/GameFlow.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Platform/Thread.h"
#include "Support/SoundGame.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkSond.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace output_device_game_test
{

using namespace runner;
using namespace diskout;

namespace
{

// The speakers of the pretend hardware: 0 passes SDL's answer through; otherwise an output
// opened with leave to change its channels is told it got this many, as a 2.1 or 4.1 system
// answers. An output that asks for its channels as they are gets them, SDL converting.
int g_hardwareChannels = 0;

}  // namespace
}  // namespace output_device_game_test

// Stands in for SDL's own entry point in this program (an executable's definition comes before
// the library's), so that the hardware can answer as above.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                                 const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowedChanges)
{
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static const auto sdlOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    const SDL_AudioDeviceID id = sdlOpen(device, iscapture, desired, obtained, allowedChanges);
    if (id != 0 && iscapture == 0 && obtained != nullptr &&
        output_device_game_test::g_hardwareChannels != 0 &&
        (allowedChanges & SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
    {
        obtained->channels = static_cast<Uint8>(output_device_game_test::g_hardwareChannels);
    }
    return id;
}

namespace output_device_game_test
{
namespace
{

int Rate()
{
    ALCdevice_struct* device = AudioDevice();
    return device != nullptr ? device->frequency : 48000;
}

// A quarter second of a 441 Hz tone at half level, played looping.
wadgen::Bytes ToneWav()
{
    return wadgen::MakeWav(wadgen::SineSamples(441.0, 0.5, 22050, 1, 5512), 22050, 1);
}

soundgame::Extras ToneGame()
{
    soundgame::Extras extras;
    extras.chunks = [](wadgen::DataFile& f) {
        wadgen::addSoundChunk(f, {wadgen::SoundEntry{"snd_tone", wadgen::kSoundWav, "", 1, 0, 0}});
        wadgen::addAudioDataChunk(f, {ToneWav()});
    };
    return extras;
}

// The longest run of near-silent samples in [from, to).
size_t LongestQuiet(const std::vector<float>& samples, size_t from, size_t to)
{
    size_t longest = 0;
    size_t quiet = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
    {
        quiet = std::fabs(samples[i]) < 0.02f ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    return longest;
}

struct HoldRun
{
    int steps = 0;
    size_t playAt = 0, holdAt = 0;
    bool held = false;
} g_hold;

// How long the mixer is kept from its work.
constexpr uint32_t kHoldMilliseconds = 80;

}  // namespace

namespace
{

// What one game that holds up its mixer left in the output: the tone's frequency and the
// longest near-silence from a tenth of a second before the hold to well past what it could
// have drained.
struct HoldHeard
{
    double frequency = 0;
    size_t longestQuiet = 0;
};

HoldHeard PlayAndHoldTheMixer()
{
    g_hold = HoldRun{};
    HoldHeard heard;
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            Call("audio_play_sound", {Num(0), Num(0), Num(1)});
            g_hold.playAt = OutputSize();
        },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_hold.steps;
            const size_t bytesPerSecond = static_cast<size_t>(Rate()) * 8;
            if (!g_hold.held &&
                (OutputSize() > g_hold.playAt + bytesPerSecond / 2 || g_hold.steps == 600))
            {
                ALCcontext* context = alcGetCurrentContext();
                ASSERT_NE(context, nullptr);
                g_hold.holdAt = OutputSize();
                context->lock.Lock();
                Thread::Sleep(kHoldMilliseconds);
                context->lock.Unlock();
                g_hold.held = true;
            }
            if (g_hold.held &&
                (OutputSize() > g_hold.holdAt + bytesPerSecond / 2 || g_hold.steps == 1200))
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, ToneGame());
    g_pendingRoom = -1;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_TRUE(g_hold.held);
    const int rate = Rate();
    // The disk driver starts its file afresh at each opening: the sound is read from where it
    // stood when the game began to play.
    const std::vector<float> left = LeftChannel(g_hold.playAt);
    const size_t holdFrame = (g_hold.holdAt - g_hold.playAt) / 8;
    EXPECT_GT(holdFrame, static_cast<size_t>(rate / 10));
    EXPECT_GE(left.size(), holdFrame + static_cast<size_t>(rate) * 2 / 5);
    if (!g_hold.held || holdFrame <= static_cast<size_t>(rate / 10))
    {
        heard.longestQuiet = left.size();
        return heard;
    }
    const size_t from = holdFrame - rate / 10;
    const size_t to = holdFrame + static_cast<size_t>(rate) * 2 / 5;
    heard.frequency = MedianFrequency(left, from, to, rate);
    heard.longestQuiet = LongestQuiet(left, from, to);
    return heard;
}

}  // namespace

// A game step holds the mixer's lock for 80 ms while a tone loops, so the device thread mixes
// nothing meanwhile: the output lives on what it has queued and sounds on without a gap. The
// output is real time: on a loaded machine the mixer's thread may also wait for a processor
// after the hold, longer than any queue lasts, so a gap is heard again in a new game, up to three
// times; an output that queues too little runs dry in every one.
TEST(OutputDeviceGame, TheOutputRidesOutAMixerHeldUpForEightyMilliseconds)
{
    g_hardwareChannels = 0;
    size_t quietLimit = 0;
    HoldHeard heard;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        heard = PlayAndHoldTheMixer();
        quietLimit = static_cast<size_t>(Rate() / 1000);
        if (::testing::Test::HasFailure() || heard.longestQuiet < quietLimit)
        {
            break;
        }
    }
    EXPECT_NEAR(heard.frequency, 441.0, 441.0 * 0.03);
    // No silence longer than a millisecond (a tone's own crossings last a sample).
    EXPECT_LT(heard.longestQuiet, quietLimit) << "the output ran dry while the mixer was held up";
}

namespace
{

struct SpeakerRun
{
    int steps = 0;
    size_t playAt = 0;
    int format = 0;
    int panning = 0;
} g_speakers;

}  // namespace

// Hardware with three or five speakers, which the mixer has no layout for, is opened again as
// stereo (SDL spreads it over the speakers): the tone comes out on both channels at its pitch.
TEST(OutputDeviceGame, ADeviceWithSpeakersTheMixerCannotLayOutIsOpenedAsStereo)
{
    for (const int speakers : {3, 5})
    {
        SCOPED_TRACE(speakers);
        g_hardwareChannels = speakers;
        g_speakers = SpeakerRun{};
        const soundgame::Outcome outcome = soundgame::RunSoundGame(
            +[](VKObjectBase*, VKObjectBase*) {
                Call("audio_play_sound", {Num(0), Num(0), Num(1)});
                g_speakers.playAt = OutputSize();
                if (ALCdevice_struct* device = AudioDevice())
                {
                    g_speakers.format = device->format;
                    g_speakers.panning = device->panningChannels;
                }
            },
            +[](VKObjectBase*, VKObjectBase*) {
                ++g_speakers.steps;
                if (OutputSize() > g_speakers.playAt + static_cast<size_t>(Rate()) * 8 / 2 ||
                    g_speakers.steps == 600)
                {
                    g_pendingRoom = kPendingGameEnd;
                }
            },
            {}, ToneGame());
        g_pendingRoom = -1;
        g_hardwareChannels = 0;
        ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
        EXPECT_EQ(g_speakers.format, AL_FORMAT_STEREO_FLOAT32);
        EXPECT_EQ(g_speakers.panning, 2);
        const int rate = Rate();
        for (int channel = 0; channel < 2; ++channel)
        {
            SCOPED_TRACE(channel == 0 ? "left" : "right");
            // The disk driver starts its file afresh at each opening: the sound is read from
            // where it stood when the game began to play.
            const Tone tone = MeasureTone(Channel(g_speakers.playAt, channel), rate);
            ASSERT_TRUE(tone.found);
            EXPECT_NEAR(tone.frequency, 441.0, 441.0 * 0.03);
            EXPECT_NEAR(tone.peak, 0.5f / std::sqrt(2.0f), 0.03f);
        }
    }
}

}  // namespace output_device_game_test
