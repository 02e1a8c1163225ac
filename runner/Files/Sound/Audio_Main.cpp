#include "Files/Sound/Audio_Main.h"

#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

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
}

std::vector<ALuint>& Audio_SourcePool()
{
    static std::vector<ALuint> pool;
    return pool;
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
}

}  // namespace runner
