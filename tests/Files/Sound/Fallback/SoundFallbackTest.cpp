// The runner on a machine where SDL has no audio output: start-up logs the fallback and plays
// into the null device, which still moves playing sources on in real time. "-noaudio" opens
// nothing at all.
#include "Files/Function/GameFlow.h"
#include "Files/Run/FrameStep.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Support/SoundGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace sound_fallback_test
{

using namespace runner;

namespace
{

const bool g_noDriver = [] {
    ::setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    return true;
}();

// Ten seconds: the source is still playing at the last step however slow the machine is.
std::vector<int16_t> g_silence(480000);
ALuint g_source = 0;
int g_steps = 0;
ALint g_positionAtEnd = -1;

TEST(SoundFallback, TheNullDeviceRunsWhenSdlHasNoOutput)
{
    if (AudioDevice() != nullptr)
    {
        GTEST_SKIP() << "the device of this process is open already";
    }
    g_steps = 0;
    g_positionAtEnd = -1;
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, g_silence.data(),
                         static_cast<int32_t>(g_silence.size() * 2), 48000);
            alGenSources(1, &g_source);
            alSourcei(g_source, AL_BUFFER, buffer);
            alSourcePlay(g_source);
        },
        +[](VKObjectBase*, VKObjectBase*) {
            // The furthest position seen.
            ALint offset = 0;
            alGetSourcei(g_source, AL_SAMPLE_OFFSET, &offset);
            g_positionAtEnd = std::max(g_positionAtEnd, offset);
            if (++g_steps == 30)
            {
                g_pendingRoom = kPendingGameEnd;
            }
        });
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_NE(outcome.debugLog.find(
                  "Could not initialize audio output device.  Falling back to use dummy output.\n"),
              std::string::npos)
        << outcome.debugLog;
    ASSERT_NE(dynamic_cast<ALCdevice_null*>(AudioDevice()), nullptr);
    // Half a second of frames at 48 kHz, mixed in blocks of 1600: at least a few blocks went.
    EXPECT_GE(g_positionAtEnd, 3200);
    EXPECT_LT(g_positionAtEnd, 480000);
}

TEST(SoundFallback, NoAudioOpensNoDevice)
{
    if (AudioDevice() != nullptr)
    {
        GTEST_SKIP() << "the device of this process is open already";
    }
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {},
        +[](VKObjectBase*, VKObjectBase*) { g_pendingRoom = kPendingGameEnd; }, {"-noaudio"});
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_EQ(AudioDevice(), nullptr);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(outcome.debugLog.find("Falling back"), std::string::npos);
}

}  // namespace

}  // namespace sound_fallback_test
