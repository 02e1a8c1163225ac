/*
 * Keeps the audio engine's shared tables and settings and finds records in them by id or index.
 * Each table is a static inside its accessor, built on first use and handed out by reference, so
 * other code fills and resizes it directly. Audio_GetSound splits the id ranges over the four
 * sound tables, and emitters and groups are looked up by plain index. The rest steps gain fades,
 * links voices to emitters, lists the sounds of each group and logs errors of the sound layer.
 */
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
int32_t g_falloffModel = 0;

// The position is the model number, so the order matters: 0 is AL_NONE and 3 is
// AL_LINEAR_DISTANCE.
constexpr ALenum kDistanceModels[] = {
    AL_NONE,
    AL_INVERSE_DISTANCE,
    AL_INVERSE_DISTANCE_CLAMPED,
    AL_LINEAR_DISTANCE,
    AL_LINEAR_DISTANCE_CLAMPED,
    AL_EXPONENT_DISTANCE,
    AL_EXPONENT_DISTANCE_CLAMPED,
};

// The table and slot of an id of the buffer-sound, queue or stream ranges; null otherwise.
std::vector<std::unique_ptr<CSound>>* SlotTable(int32_t id, int32_t* slot)
{
    // Each range ends where the next begins: 200003 is slot 3 of the queues. Voice ids, from
    // 400000 on, match no range, and slot is then left unset.
    if (id >= kBufferSoundIdBase && id < kQueueIdBase)
    {
        *slot = id - kBufferSoundIdBase;
        return &Audio_BufferSounds();
    }
    if (id >= kQueueIdBase && id < kStreamIdBase)
    {
        *slot = id - kQueueIdBase;
        return &Audio_Queues();
    }
    if (id >= kStreamIdBase && id < kVoiceIdBase)
    {
        *slot = id - kStreamIdBase;
        return &Audio_Streams();
    }
    return nullptr;
}

}  // namespace

// A new voice takes the mask in force now, not the member's default of 1.
SoundInstance::SoundInstance() : listenerMask(Audio_GlobalListenerMask())
{}

void CSound::FreeALBuffer()
{
    // Handles of 0 and -1 stand for no buffer and are not passed to the layer.
    if (bufferHandle > 0 && alIsBuffer(bufferHandle))
    {
        alDeleteBuffers(1, &bufferHandle);
    }
    bufferHandle = -1;
}

void CSound::FreeData()
{
    compressedData.clear();
    // clear() alone keeps the capacity, so the memory of the Ogg bytes would stay with the record.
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
    // The two flags are kept apart, so turning no-audio off again brings back whatever enabled
    // state was set.
    return g_enabled && !g_noAudio;
}

std::vector<ALuint>& Audio_SourcePool()
{
    static std::vector<ALuint> pool;
    return pool;
}

std::vector<std::unique_ptr<SoundInstance>>& Audio_Voices()
{
    // The table owns its records through pointers. Growing it moves the pointers and not the
    // records, so a SoundInstance pointer held elsewhere stays valid until its slot is reset or
    // removed.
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
    // 0 until the source pool has been filled.
    return static_cast<int>(Audio_SourcePool().size());
}

int32_t& Audio_GlobalListenerMask()
{
    return g_listenerMask;
}

// Reading the error also clears it, so each is logged once. The tag names the check that found it;
// the failing call may be an earlier one.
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
        // The format needs one integer conversion, such as %d, for the code.
        GetDebugConsole().Output(format, error);
    }
}

bool GainFade_Set(float* gain, GainFade* fade, float target, int32_t milliseconds)
{
    target = std::max(target, 0.0f);
    if (milliseconds != 0)
    {
        // A fade starts from the current gain, so setting a new one during a running fade makes no
        // jump.
        fade->from = *gain;
        fade->to = target;
        fade->start = GetTimeMicroseconds();
        // 500 ms gives 500000 microseconds. The product is made in 64 bits, as 32 would overflow
        // past about 35 minutes.
        fade->end = fade->start + static_cast<int64_t>(milliseconds) * 1000;
        return false;
    }
    // With a fade running, an equal gain is not enough to return: the fade is just passing that
    // value and still has to be cancelled below.
    if (target == *gain && fade->end == 0)
    {
        return false;
    }
    *gain = target;
    fade->end = 0;
    return true;
}

// The gain is worked out from the start values and the clock, not added up step by step, so uneven
// frames do not change the curve. From 1 to 0 between 1000000 and 1500000, a step at 1250000 gives
// 0.5.
void GainFade_Advance(float* gain, GainFade* fade, int64_t now)
{
    if (fade->end == 0)
    {
        return;
    }
    // A late step sets the exact target. At now == end the gain is already the target, and the
    // fade is closed by the next step.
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

// ---- Lookups ----------------------------------------------------------------------------------

CSound* Audio_GetSound(int32_t id)
{
    if (id < 0)
    {
        return nullptr;
    }
    const std::vector<std::unique_ptr<CSound>>& assets = Audio_Sounds();
    // Assets are tried first, so an id inside the asset table is not checked against the other
    // ranges. An empty asset slot gives null.
    if (static_cast<size_t>(id) < assets.size())
    {
        return assets[static_cast<size_t>(id)].get();
    }
    int32_t slot = 0;
    std::vector<std::unique_ptr<CSound>>* table = SlotTable(id, &slot);
    if (table == nullptr || static_cast<size_t>(slot) >= table->size())
    {
        return nullptr;
    }
    CSound* sound = (*table)[static_cast<size_t>(slot)].get();
    // A destroyed stream may still hold its slot, so it is hidden here from lookups by id.
    return sound != nullptr && !sound->destroyed ? sound : nullptr;
}

// The voice list is emptied too, while the emitter pointers inside the voices are left as they
// are. The mask is set afterwards because the assignment brings back its default of 1.
void AudioEmitter::Reset()
{
    *this = AudioEmitter{};
    listenerMask = Audio_GlobalListenerMask();
}

void AudioEmitter::AddVoice(SoundInstance* voice)
{
    voice->emitter = this;
    voice->listenerMask = listenerMask;
    for (SoundInstance*& slot : voices)
    {
        // Entries that are null or whose voice has ended are used again, so the list grows only
        // when every entry is still playing.
        if (slot == nullptr || !slot->active.load())
        {
            slot = voice;
            return;
        }
    }
    voices.push_back(voice);
}

void AudioEmitter::RemoveVoice(SoundInstance* voice)
{
    for (SoundInstance*& slot : voices)
    {
        if (slot == voice)
        {
            // The entry is set to null and not erased, so the others keep their places; code that
            // walks the list has to expect null.
            slot = nullptr;
            break;
        }
    }
    voice->emitter = nullptr;
}

std::vector<std::unique_ptr<AudioEmitter>>& Audio_Emitters()
{
    static std::vector<std::unique_ptr<AudioEmitter>> emitters;
    return emitters;
}

AudioEmitter* Audio_GetEmitter(int32_t id)
{
    std::vector<std::unique_ptr<AudioEmitter>>& emitters = Audio_Emitters();
    if (id < 0 || static_cast<size_t>(id) >= emitters.size())
    {
        return nullptr;
    }
    return emitters[static_cast<size_t>(id)].get();
}

ALenum Audio_FalloffToDistanceModel(int32_t model)
{
    if (model < 0 || model >= static_cast<int32_t>(std::size(kDistanceModels)))
    {
        // -1 is none of the layer's models, so callers can tell an unknown number from model 0,
        // which is AL_NONE.
        return -1;
    }
    return kDistanceModels[model];
}

ALenum Audio_CurrentDistanceModel()
{
    const ALenum mapped = Audio_FalloffToDistanceModel(g_falloffModel);
    if (mapped == -1)
    {
        GetDebugConsole().Output("Audio falloff is an unknown model\n");
    }
    return mapped;
}

int32_t& Audio_FalloffModel()
{
    return g_falloffModel;
}

std::vector<std::unique_ptr<AudioGroup>>& AudioGroups()
{
    static std::vector<std::unique_ptr<AudioGroup>> groups;
    return groups;
}

AudioGroup* AudioGroup_Get(int32_t index)
{
    std::vector<std::unique_ptr<AudioGroup>>& groups = AudioGroups();
    if (index < 0 || static_cast<size_t>(index) >= groups.size())
    {
        return nullptr;
    }
    return groups[static_cast<size_t>(index)].get();
}

// Starts from empty lists, so it can be run again. The listed pointers belong to Audio_Sounds and
// go stale when an asset is replaced or removed, which calls for a new run. Buffer sounds, queues
// and streams are not listed.
void AudioGroup_BuildSoundLists()
{
    std::vector<std::unique_ptr<AudioGroup>>& groups = AudioGroups();
    for (auto& group : groups)
    {
        group->soundCount = 0;
        group->listed = 0;
        group->sounds.clear();
    }
    for (auto& sound : Audio_Sounds())
    {
        // An empty slot, or a sound whose group index is outside the table, is counted for no
        // group.
        if (AudioGroup* group = sound != nullptr ? AudioGroup_Get(sound->audioGroup) : nullptr)
        {
            ++group->soundCount;
        }
    }
    for (auto& sound : Audio_Sounds())
    {
        if (AudioGroup* group = sound != nullptr ? AudioGroup_Get(sound->audioGroup) : nullptr)
        {
            group->sounds.push_back(sound.get());
            ++group->listed;
        }
    }
}

bool AudioGroup_IsLoaded(int32_t index)
{
    // Group 0 counts as loaded even when the group table is empty.
    if (index == 0)
    {
        return true;
    }
    const AudioGroup* group = AudioGroup_Get(index);
    return group != nullptr && group->state == kAudioGroupLoaded;
}

}  // namespace runner
