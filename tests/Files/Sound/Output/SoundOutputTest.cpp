// Sound through the runner's own start-up: the runner opens the output device over SDL's disk
// driver, which writes the output stream to a file, and a game plays a tone from its Create
// event, through the layer itself or through the audio built-ins on a sound of its data file.
// The file must hold the tone at its frequency and level.
#include "DiskOutput.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/GameFlow.h"
#include "Files/Run/FrameStep.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/Thread.h"
#include "Support/BuiltinCall.h"
#include "Support/SoundGame.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkSond.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace sound_output_test
{

using namespace runner;
using namespace diskout;

namespace
{

std::vector<int16_t> g_tone;
ALuint g_source = 0;
int g_steps = 0;

TEST(SoundOutput, AToneOfTheGameComesOutAtItsFrequencyAndLevel)
{
    // Half a second of 441 Hz at half scale, 22050 frames a second: resampled to the device.
    g_tone = wadgen::SineSamples(441.0, 0.5, 22050, 1, 11025);
    g_steps = 0;
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, g_tone.data(),
                         static_cast<int32_t>(g_tone.size() * 2), 22050);
            alGenSources(1, &g_source);
            // A source deleted earlier in the process comes back with its settings: this one is
            // made a plain panned source at the listener again.
            alSourcei(g_source, AL_SOURCE_UNPANNED, 0);
            alSourcei(g_source, AL_SOURCE_RELATIVE, 0);
            alSource3f(g_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(g_source, AL_GAIN, 1.0f);
            alSourcei(g_source, AL_BUFFER, buffer);
            alSourcePlay(g_source);
        },
        +[](VKObjectBase*, VKObjectBase*) {
            // The game ends once its tone has played out (or after five seconds of steps).
            ALint state = 0;
            alGetSourcei(g_source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED || ++g_steps == 300)
            {
                g_pendingRoom = kPendingGameEnd;
            }
        });
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_LT(g_steps, 300) << "the tone never ended";
    EXPECT_EQ(outcome.debugLog.find("Falling back"), std::string::npos) << outcome.debugLog;
    ALCdevice_struct* device = AudioDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->format, AL_FORMAT_STEREO_FLOAT32);

    const Tone tone = MeasureTone(LeftChannel(before), device->frequency);
    ASSERT_TRUE(tone.found) << "no tone in " << OutputSize() - before << " bytes";
    EXPECT_NEAR(tone.frequency, 441.0, 441.0 * 0.02);
    // A source at the listener hears the ambient gain 1/sqrt(2) on each side.
    EXPECT_NEAR(tone.peak, 0.5f / std::sqrt(2.0f), 0.02f);

    // The runner's start-up opened the process's device: a second start opens nothing.
    EXPECT_FALSE(StartAudioDevice(nullptr, nullptr));
}

// A data file whose sound 0 is the payload, of the given kind, in the data file's audio list.
soundgame::Extras OneSound(uint32_t kind, wadgen::Bytes payload)
{
    soundgame::Extras extras;
    extras.chunks = [kind, payload](wadgen::DataFile& f) {
        wadgen::addSoundChunk(f, {wadgen::SoundEntry{"snd_tone", kind, "tone", 1.0f, 0, 0}});
        wadgen::addAudioDataChunk(f, {payload});
    };
    return extras;
}

double g_voice = -1;

TEST(SoundOutput, AWavSoundOfTheDataFilePlaysThroughAudioPlaySound)
{
    // The Audio I test sine as a WAV asset: half a second of 441 Hz at half scale, 22050 Hz.
    const wadgen::Bytes wav =
        wadgen::MakeWav(wadgen::SineSamples(441.0, 0.5, 22050, 1, 11025), 22050, 1);
    g_steps = 0;
    g_voice = -1;
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            g_voice = Call("audio_play_sound", {Num(0), Num(0), Num(0)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            if (Call("audio_is_playing", {Num(g_voice)}) == 0.0 || ++g_steps == 300)
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, OneSound(wadgen::kSoundWav, wav));
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    // Voice ids count on through the process (the games before this one took some).
    EXPECT_GE(g_voice, 400001.0);
    EXPECT_LT(g_steps, 300) << "the sound never ended";
    ALCdevice_struct* device = AudioDevice();
    ASSERT_NE(device, nullptr);
    const Tone tone = MeasureTone(LeftChannel(before), device->frequency);
    ASSERT_TRUE(tone.found) << "no tone in " << OutputSize() - before << " bytes";
    EXPECT_NEAR(tone.frequency, 441.0, 441.0 * 0.02);
    EXPECT_NEAR(tone.peak, 0.5f / std::sqrt(2.0f), 0.02f);
}

int g_oggSteps = 0;
bool g_releasedAfterStop = false;

TEST(SoundOutput, AnOggStreamPlaysAndLoopsWithoutAGap)
{
    // A 441 Hz tone of 100 periods at 22050 Hz (0.23 s), a compressed sound played looping for
    // a second.
    std::string error;
    const wadgen::Bytes ogg =
        wadgen::EncodeOgg(wadgen::SineSamples(441.0, 0.5, 22050, 1, 5000), 22050, 1, &error);
    ASSERT_FALSE(ogg.empty()) << error;
    g_oggSteps = 0;
    g_releasedAfterStop = false;
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            g_voice = Call("audio_play_sound", {Num(0), Num(0), Num(1)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            if (++g_oggSteps == 60)
            {
                Call("audio_stop_sound", {Num(g_voice)});
            }
            if (g_oggSteps == 66)
            {
                // The soft stop closed the channel on its thread; the tick handed the voice
                // back.
                g_releasedAfterStop = !Audio_Voices()[0]->active.load() &&
                                      Call("audio_is_playing", {Num(g_voice)}) == 0.0;
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, OneSound(wadgen::kSoundCompressed, ogg));
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    ALCdevice_struct* device = AudioDevice();
    ASSERT_NE(device, nullptr);
    // Over more than two loops the tone keeps its frequency and never falls silent.
    const Tone tone = MeasureTone(LeftChannel(before), device->frequency, 0.6);
    ASSERT_TRUE(tone.found) << "no tone in " << OutputSize() - before << " bytes";
    EXPECT_NEAR(tone.frequency, 441.0, 441.0 * 0.02);
    EXPECT_NEAR(tone.peak, 0.5f / std::sqrt(2.0f), 0.03f);
    EXPECT_LT(tone.longestQuiet, 12);
    EXPECT_TRUE(g_releasedAfterStop);
}

TEST(SoundOutput, AnOggSoundSeekedWhilePausedResumesAtTheNewPosition)
{
    // 0.6 s of 441 Hz, then 0.4 s of 882 Hz. The game pauses the sound at once, moves it to
    // 0.6 s while paused and resumes it: what follows the pause is the 882 Hz part only.
    std::vector<int16_t> samples = wadgen::SineSamples(441.0, 0.5, 22050, 1, 13230);
    const std::vector<int16_t> high = wadgen::SineSamples(882.0, 0.5, 22050, 1, 8820);
    samples.insert(samples.end(), high.begin(), high.end());
    std::string error;
    const wadgen::Bytes ogg = wadgen::EncodeOgg(samples, 22050, 1, &error);
    ASSERT_FALSE(ogg.empty()) << error;
    g_oggSteps = 0;
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            g_voice = Call("audio_play_sound", {Num(0), Num(0), Num(0)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_oggSteps;
            if (g_oggSteps == 3)
            {
                Call("audio_pause_sound", {Num(g_voice)});
            }
            if (g_oggSteps == 6)
            {
                Call("audio_sound_set_track_position", {Num(g_voice), Num(0.6)});
            }
            if (g_oggSteps == 40)
            {
                Call("audio_resume_sound", {Num(g_voice)});
            }
            // The game ends once the resumed part has played out (or after ten seconds of
            // steps), so a slow machine still hears all of it.
            if (g_oggSteps > 40 &&
                (Call("audio_is_playing", {Num(g_voice)}) == 0.0 || g_oggSteps == 600))
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, OneSound(wadgen::kSoundCompressed, ogg));
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_LT(g_oggSteps, 600) << "the resumed sound never ended";
    ALCdevice_struct* device = AudioDevice();
    ASSERT_NE(device, nullptr);
    const std::vector<float> left = LeftChannel(before);
    // The pause: the first quiet stretch of a quarter second after the first sound.
    const int rate = device->frequency;
    size_t at = 0;
    while (at < left.size() && std::fabs(left[at]) < 0.01f)
    {
        ++at;
    }
    int quiet = 0;
    while (at < left.size() && quiet < rate / 4)
    {
        quiet = std::fabs(left[at]) < 0.01f ? quiet + 1 : 0;
        ++at;
    }
    ASSERT_LT(at, left.size()) << "no pause in the output";
    const Tone tone = MeasureTone(
        std::vector<float>(left.begin() + static_cast<long>(at), left.end()), rate, 0.2);
    ASSERT_TRUE(tone.found) << "nothing after the pause";
    EXPECT_NEAR(tone.frequency, 882.0, 882.0 * 0.03);
}

wadgen::Bytes ShortTone()
{
    return wadgen::MakeWav(wadgen::SineSamples(441.0, 0.5, 22050, 1, 11025), 22050, 1);
}

int g_groupSteps = 0;
int g_firstLoadedStep = -1;
int g_eventStep = -1;
double g_eventGroup = -1;
std::string g_eventType;
double g_playBeforeLoad = 0, g_secondLoad = -1, g_playAfterLoad = -1;
bool g_playingAfterLoad = false;

TEST(SoundOutput, AnAudioGroupLoadsOnItsThreadAndAnswersInTheFrameItTurnsLoaded)
{
    soundgame::Extras extras;
    extras.chunks = [](wadgen::DataFile& f) {
        wadgen::addSoundChunk(f, {wadgen::SoundEntry{"snd_base", wadgen::kSoundWav, "", 1, 0, 0},
                                  wadgen::SoundEntry{"snd_music", wadgen::kSoundWav, "", 1, 1, 0}});
        wadgen::addAudioGroupChunk(f, {"audiogroup_default", "grp_music"});
        wadgen::addAudioDataChunk(f, {ShortTone()});
    };
    extras.files = {{"audiogroup1.dat", wadgen::makeAudioGroupFile({ShortTone()})}};
    extras.async = +[](VKObjectBase*, VKObjectBase*) {
        const CDS_Map* map = DS_MapGet(g_asyncLoadMapId);
        if (map == nullptr || g_eventStep >= 0)
        {
            return;
        }
        for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
        {
            const std::string key = GetValueString(&e->key);
            if (key == "type" && GetValueKind(&e->value) == kKindString)
            {
                g_eventType = GetValueString(&e->value);
            }
            if (key == "group_id")
            {
                g_eventGroup = e->value.real;
            }
        }
        if (g_eventType == "audiogroup_load")
        {
            g_eventStep = g_groupSteps;
            g_playAfterLoad = Call("audio_play_sound", {Num(1), Num(0), Num(0)});
            g_playingAfterLoad = Call("audio_is_playing", {Num(g_playAfterLoad)}) == 1.0;
        }
    };
    g_groupSteps = 0;
    g_firstLoadedStep = g_eventStep = -1;
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            g_playBeforeLoad = Call("audio_play_sound", {Num(1), Num(0), Num(0)});
            EXPECT_EQ(Call("audio_group_load", {Num(0)}), 0.0);
            EXPECT_EQ(Call("audio_group_load", {Num(1)}), 1.0);
            g_secondLoad = Call("audio_group_load", {Num(1)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            ++g_groupSteps;
            if (g_firstLoadedStep < 0 && Call("audio_group_is_loaded", {Num(1)}) == 1.0)
            {
                g_firstLoadedStep = g_groupSteps;
            }
            if (g_eventStep >= 0 || g_groupSteps == 120)
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, extras);
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    EXPECT_EQ(g_playBeforeLoad, -1.0);
    EXPECT_NE(outcome.debugLog.find("snd_music: Audio Group 1 is not loaded\n"), std::string::npos)
        << outcome.debugLog;
    EXPECT_EQ(g_secondLoad, 0.0);
    ASSERT_GE(g_eventStep, 0) << outcome.debugLog;
    EXPECT_EQ(g_eventType, "audiogroup_load");
    EXPECT_EQ(g_eventGroup, 1.0);
    EXPECT_EQ(g_eventStep, g_firstLoadedStep);
    EXPECT_GE(g_playAfterLoad, 400001.0);
    EXPECT_TRUE(g_playingAfterLoad);
    const size_t loading = outcome.debugLog.find("Audio group 1 -> Loading...\n");
    ASSERT_NE(loading, std::string::npos) << outcome.debugLog;
    EXPECT_NE(outcome.debugLog.find("Audio group 1 -> Loaded\n", loading), std::string::npos)
        << outcome.debugLog;
}

TEST(SoundOutput, ASoundOnAnEmitterBesideTheListenerIsPanned)
{
    g_steps = 0;
    const size_t before = OutputSize();
    const soundgame::Outcome outcome = soundgame::RunSoundGame(
        +[](VKObjectBase*, VKObjectBase*) {
            const double emitter = Call("audio_emitter_create");
            Call("audio_emitter_position", {Num(emitter), Num(100), Num(0), Num(0)});
            g_voice = Call("audio_play_sound_on", {Num(emitter), Num(0), Num(0), Num(0)});
        },
        +[](VKObjectBase*, VKObjectBase*) {
            if (Call("audio_is_playing", {Num(g_voice)}) == 0.0 || ++g_steps == 300)
            {
                g_pendingRoom = kPendingGameEnd;
            }
        },
        {}, OneSound(wadgen::kSoundWav, ShortTone()));
    g_pendingRoom = -1;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.debugLog;
    ALCdevice_struct* device = AudioDevice();
    ASSERT_NE(device, nullptr);
    const Tone left = MeasureTone(Channel(before, 0), device->frequency);
    const Tone right = MeasureTone(Channel(before, 1), device->frequency);
    ASSERT_TRUE(left.found || right.found) << "no tone";
    // Off to one side the sound is all but gone from the other side; without attenuation
    // (falloff model 0) the near side has the whole tone.
    const float near = std::max(left.peak, right.peak);
    const float far = std::min(left.peak, right.peak);
    EXPECT_NEAR(near, 0.5f, 0.03f);
    EXPECT_LT(far, 0.05f);
}

TEST(SoundOutput, CaptureRecordsWhatTheDeviceHearsOnceStarted)
{
    // The disk driver's capture device reads this file: a counting pattern that is never 0.
    {
        std::ofstream in(g_outputFile + ".in", std::ios::binary);
        for (int i = 0; i < 16000; ++i)
        {
            const int16_t sample = static_cast<int16_t>(i % 2000 + 1);
            in.write(reinterpret_cast<const char*>(&sample), 2);
        }
    }
    const char* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list[0], '\0') << "no capture device";
    auto device = alcCaptureOpenDevice(list, 16000, AL_FORMAT_MONO16, 32000);
    ASSERT_NE(device, nullptr);
    Thread::Sleep(150);  // packets arrive while capture is stopped: they come out as silence
    alcCaptureStart(device.get());
    // Samples come as the driver's thread delivers them: wait for 0.3 s of them (bounded, for a
    // busy machine).
    constexpr ALint kWanted = 16000 * 3 / 10;
    ALint available = 0;
    for (int waited = 0; available < kWanted && waited < 30000; waited += 10)
    {
        Thread::Sleep(10);
        alcGetIntegerv(device.get(), ALC_CAPTURE_SAMPLES, 1, &available);
    }
    ASSERT_GT(available, 0);
    std::vector<int16_t> samples(static_cast<size_t>(available));
    EXPECT_EQ(alcCaptureSamples(device.get(), samples.data(), available), available * 2);
    EXPECT_TRUE(alcCaptureCloseDevice(std::move(device)));

    size_t first = 0;
    while (first < samples.size() && samples[first] == 0)
    {
        ++first;
    }
    EXPECT_GT(first, 0u) << "the stopped capture wrote silence first";
    ASSERT_LT(first + 1000, samples.size());
    for (size_t i = first + 1; i < first + 1000; ++i)
    {
        ASSERT_EQ(samples[i], samples[i - 1] % 2000 + 1) << i;
    }
}

}  // namespace

}  // namespace sound_output_test
