/*
 * Starts the audio layer, builds the source pool, drives the engine once per frame and takes it
 * all down again. Sources, voices and Ogg channels are tied together by slot number: voice i uses
 * source i, and the pool is sized so that the Ogg engine has a channel for each. Rebuilding or
 * freeing the pool therefore begins by stopping the Ogg threads, which use the sources. Within a
 * tick all timed steps work from one clock reading.
 */
#include "Files/Sound/Audio_Main.h"

#include "Files/Sound/Audio_BufferSound.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>

namespace runner
{

namespace
{

int64_t g_tickTime = 0;
int64_t g_firstTickTime = 0;

}  // namespace

void SoundHardware_Init()
{
    if (Audio_NoAudio())
    {
        return;
    }
    StartAudioDevice(nullptr, nullptr);
    // Reading the error also clears it, so a failure at start-up is not reported again by a later
    // check.
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        GetDebugConsole().Output("AL Error : %08x(%d)\n", static_cast<unsigned>(error), error);
    }
}

void Audio_Init()
{
    SoundHardware_Init();
    if (Audio_NoAudio())
    {
        Audio_SetEnabled(false);
        return;
    }
    if (!Audio_Enabled())
    {
        return;
    }
    if (Audio_Listener() == nullptr)
    {
        Audio_CreateListener();
    }
    Audio_CreateSources(128);
    alDistanceModel(AL_INVERSE_DISTANCE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    AudioListener* listener = Audio_Listener();
    // Forward is (0, 0, 1) and up is (0, 1, 0), which differs from the defaults of AudioListener.
    // The values are copied into the record as well because each tick writes the record to the
    // layer, and the defaults would otherwise replace these.
    const float orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    std::copy(orientation, orientation + 3, listener->at);
    std::copy(orientation + 3, orientation + 6, listener->up);
    alListenerfv(AL_ORIENTATION, orientation);
    Audio_CheckALError("Audio_Init");
}

int Audio_RoundChannelCount(int count)
{
    // Adding 3 and clearing the low two bits rounds up: 1 gives 4, 5 gives 8 and 128 stays 128.
    // Zero and negative counts give 4.
    return (std::max(count, 1) + 3) & ~3;
}

void Audio_CreateSources(int count)
{
    // The Ogg threads must have ended before the sources they play on are deleted and the voices
    // they point to are cleared.
    OggAudio().Shutdown();
    std::vector<ALuint>& pool = Audio_SourcePool();
    if (!pool.empty())
    {
        alDeleteSources(static_cast<int>(pool.size()), pool.data());
    }
    pool.assign(static_cast<size_t>(Audio_RoundChannelCount(count)), 0);
    alGenSources(static_cast<int>(pool.size()), pool.data());
    if (alGetError() != AL_NO_ERROR)
    {
        GetDebugConsole().Output("Error creating audio sources %d\n",
                                 static_cast<int>(pool.size()));
    }
    std::vector<std::unique_ptr<SoundInstance>>& voices = Audio_Voices();
    voices.clear();
    for (size_t i = 0; i < pool.size(); ++i)
    {
        voices.push_back(std::make_unique<SoundInstance>());
        voices.back()->sourceSlot = static_cast<int32_t>(i);
    }
    OggAudio().Init(4, static_cast<int>(pool.size()));
    Audio_CheckALError("Audio_CreateSources");
}

void Audio_SetChannelCount(int count)
{
    // Rounded up to a multiple of four, so that every voice has a channel of the Ogg engine.
    const int channels = Audio_RoundChannelCount(std::max(count, 2));
    // The rounded count is compared, so asking for 126 with a pool of 128 changes nothing and cuts
    // no sound off.
    if (channels == static_cast<int>(Audio_SourcePool().size()))
    {
        return;
    }
    GetDebugConsole().Output("Audio setting channel count to %d\n", channels);
    Audio_StopAll(true);
    for (ALuint source : Audio_SourcePool())
    {
        alSourcei(source, AL_BUFFER, 0);
    }
    Audio_CreateSources(channels);
}

int64_t Audio_TickTime()
{
    return g_tickTime;
}

void Audio_Tick()
{
    if (!Audio_Active())
    {
        return;
    }
    g_tickTime = GetTimeMicroseconds();
    if (g_firstTickTime == 0)
    {
        g_firstTickTime = g_tickTime;
    }
    AL_SetAudioTickTime(g_tickTime);
    UpdateAudioGroups();
    if (const AudioListener* listener = Audio_Listener())
    {
        listener->Apply();
    }
    Audio_CheckALError("Audio_Tick Start");
    OggAudio().Update(Audio_Voices(), &Audio_Streams(), Audio_ReleaseVoice);
    Audio_TickFades(g_tickTime);
    Audio_TickVoices(g_tickTime);
    Audio_TickEmitters();
    Audio_TickRecorders();
    Audio_TickQueues();
    Audio_CheckALError("Audio_Tick End");
}

void Audio_Shutdown()
{
    // The order matters: the Ogg and group load threads use the sounds, so both are ended before
    // the sound tables are freed, and the voices go last.
    Audio_StopAll(true);
    OggAudio().Shutdown();
    AudioGroup_FreeAll();
    Audio_FreeBufferSounds();
    Audio_FreeEmitters();
    for (auto* table : {&Audio_Sounds(), &Audio_Streams()})
    {
        for (auto& sound : *table)
        {
            if (sound != nullptr)
            {
                sound->FreeData();
            }
        }
        table->clear();
    }
    std::vector<ALuint>& pool = Audio_SourcePool();
    if (!pool.empty())
    {
        alDeleteSources(static_cast<int>(pool.size()), pool.data());
    }
    pool.clear();
    Audio_Voices().clear();
    g_firstTickTime = 0;
}

}  // namespace runner
