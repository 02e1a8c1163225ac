#include "Files/Sound/Audio_Main.h"

#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>

namespace runner
{

namespace
{

bool g_noAudio = false;

}  // namespace

void CSound::FreeData()
{
    compressedData.clear();
    compressedData.shrink_to_fit();
}

void Audio_SetNoAudio(bool noAudio)
{
    g_noAudio = noAudio;
}

bool Audio_NoAudio()
{
    return g_noAudio;
}

void SoundHardware_Init()
{
    if (g_noAudio)
    {
        return;
    }
    StartAudioDevice(nullptr, nullptr);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        GetDebugConsole().Output("AL Error : %08x(%d)\n", static_cast<unsigned>(error), error);
    }
    if (Audio_SourcePool().empty())
    {
        Audio_CreateSources(128);
    }
}

std::vector<ALuint>& Audio_SourcePool()
{
    static std::vector<ALuint> pool;
    return pool;
}

std::vector<std::unique_ptr<SoundInstance>>& Audio_Voices()
{
    static std::vector<std::unique_ptr<SoundInstance>> voices;
    return voices;
}

std::vector<std::unique_ptr<CSound>>& Audio_Sounds()
{
    static std::vector<std::unique_ptr<CSound>> sounds;
    return sounds;
}

int Audio_RoundChannelCount(int count)
{
    return (std::max(count, 1) + 3) & ~3;
}

void Audio_CreateSources(int count)
{
    OggAudio().Shutdown();
    std::vector<ALuint>& pool = Audio_SourcePool();
    if (!pool.empty())
    {
        alDeleteSources(static_cast<int>(pool.size()), pool.data());
    }
    pool.assign(static_cast<size_t>(Audio_RoundChannelCount(count)), 0);
    alGenSources(static_cast<int>(pool.size()), pool.data());
    std::vector<std::unique_ptr<SoundInstance>>& voices = Audio_Voices();
    voices.clear();
    for (size_t i = 0; i < pool.size(); ++i)
    {
        voices.push_back(std::make_unique<SoundInstance>());
        voices.back()->sourceSlot = static_cast<int32_t>(i);
    }
    OggAudio().Init(4, static_cast<int>(pool.size()));
}

ALenum Audio_CheckALError(const char* tag)
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        if (tag != nullptr)
        {
            GetDebugConsole().Output("OpenAL error: %d (%s)\n", error, tag);
        }
        else
        {
            GetDebugConsole().Output("OpenAL error: %d\n", error);
        }
    }
    return error;
}

void Audio_ReleaseVoice(SoundInstance& voice)
{
    voice.active.store(false);
}

void Audio_Tick()
{
    AL_SetAudioTickTime(GetTimeMicroseconds());
    OggAudio().Update(Audio_Voices(), &Audio_Sounds());
}

}  // namespace runner
