#include "Files/Sound/Audio_Records.h"

#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>

namespace runner
{

namespace
{

bool g_noAudio = false;
bool g_enabled = false;
int32_t g_listenerMask = 1;

}  // namespace

SoundInstance::SoundInstance() : listenerMask(Audio_GlobalListenerMask())
{}

void CSound::FreeALBuffer()
{
    if (bufferHandle > 0 && alIsBuffer(bufferHandle))
    {
        alDeleteBuffers(1, &bufferHandle);
    }
    bufferHandle = -1;
}

void CSound::FreeData()
{
    compressedData.clear();
    compressedData.shrink_to_fit();
    resolvedPath.clear();
    if (bufferHandle > 0 && alIsBuffer(bufferHandle))
    {
        alDeleteBuffers(1, &bufferHandle);
    }
}

void Audio_SetNoAudio(bool noAudio)
{
    g_noAudio = noAudio;
}

bool Audio_NoAudio()
{
    return g_noAudio;
}

void Audio_SetEnabled(bool enabled)
{
    g_enabled = enabled;
}

bool Audio_Enabled()
{
    return g_enabled;
}

bool Audio_Active()
{
    return g_enabled && !g_noAudio;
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

std::vector<std::unique_ptr<CSound>>& Audio_BufferSounds()
{
    static std::vector<std::unique_ptr<CSound>> sounds;
    return sounds;
}

std::vector<std::unique_ptr<CSound>>& Audio_Queues()
{
    static std::vector<std::unique_ptr<CSound>> sounds;
    return sounds;
}

std::vector<std::unique_ptr<CSound>>& Audio_Streams()
{
    static std::vector<std::unique_ptr<CSound>> sounds;
    return sounds;
}

int Audio_VoiceLimit()
{
    return static_cast<int>(Audio_SourcePool().size());
}

int32_t& Audio_GlobalListenerMask()
{
    return g_listenerMask;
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

void Audio_LogALError(const char* format)
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        GetDebugConsole().Output(format, error);
    }
}

bool GainFade_Set(float* gain, GainFade* fade, float target, int32_t milliseconds)
{
    target = std::max(target, 0.0f);
    if (milliseconds != 0)
    {
        fade->from = *gain;
        fade->to = target;
        fade->start = GetTimeMicroseconds();
        fade->end = fade->start + static_cast<int64_t>(milliseconds) * 1000;
        return false;
    }
    if (target == *gain && fade->end == 0)
    {
        return false;
    }
    *gain = target;
    fade->end = 0;
    return true;
}

void GainFade_Advance(float* gain, GainFade* fade, int64_t now)
{
    if (fade->end == 0)
    {
        return;
    }
    if (fade->end < now)
    {
        *gain = fade->to;
        fade->end = 0;
        return;
    }
    const double span = static_cast<double>(fade->end - fade->start);
    const double done =
        span > 0.0 ? static_cast<double>(std::min(now, fade->end) - fade->start) / span : 1.0;
    *gain = static_cast<float>(fade->from + (fade->to - fade->from) * done);
}

}  // namespace runner
