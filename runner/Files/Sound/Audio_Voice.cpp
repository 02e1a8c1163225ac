/*
 * Plays, stops, pauses and queries voices, each of which ties a playing sound to one source of the
 * pool. A play call finds the sound, takes a record from Audio_AllocVoice, gives it a fresh id in
 * BeginVoice, sets up the source and ends in CSound_StartVoice, which starts the source or the Ogg
 * engine. One integer names different things by range, with queues below streams and streams below
 * voices, so many functions first compare the id with kVoiceIdBase. A stop is either immediate or
 * soft; a soft stop mutes the voice and Audio_TickVoices finishes it. Records are reused, so an
 * old id or sound id in one does not prove that it is playing.
 */
#include "Files/Sound/Audio_Voice.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

// Each play takes a fresh number, so an id that game code kept from an ended voice does not match
// the next voice in the same record.
int32_t g_nextVoiceId = kVoiceIdBase + 1;

constexpr int32_t kQueueEvent = 74;

// The lower bound is about 1/256, so the pitch can move eight octaves either way.
constexpr float kMinPitch = 0.0039f;
constexpr float kMaxPitch = 256.0f;

tagIConsole& Log()
{
    return GetDebugConsole();
}

bool IsQueueId(int32_t id)
{
    return id >= kQueueIdBase && id < kStreamIdBase;
}

ALint SourceInt(ALuint source, ALenum param)
{
    ALint value = 0;
    alGetSourcei(source, param, &value);
    return value;
}

// A voice without an emitter gets 1, the neutral factor, so callers can multiply without a test.
float EmitterGain(const SoundInstance& voice)
{
    return voice.emitter != nullptr ? voice.emitter->gain : 1.0f;
}

float EmitterPitch(const SoundInstance& voice)
{
    return voice.emitter != nullptr ? voice.emitter->pitch : 1.0f;
}

// The voice gets a new id, its sound, loop flag, priority and a fresh gain.
void BeginVoice(SoundInstance* voice, int32_t soundId, int32_t loop, float priority)
{
    voice->id = Audio_NextVoiceId();
    voice->soundId = soundId;
    voice->looping = loop > 0;
    voice->priority = priority;
    voice->gain = 1.0f;
    // Ends a fade left over from the record's previous sound, which would otherwise go on changing
    // the fresh gain.
    voice->fade.end = 0;
}

// The sound of an id for a play; logs a missing sound or an unloaded group. *status receives
// 1 for a playable sound, 0 for a missing one and -1 for an unloaded group.
CSound* PlayableSound(int32_t soundId, int* status)
{
    CSound* sound = Audio_GetSound(soundId);
    if (sound == nullptr)
    {
        Log().Output("Error: no sound exists for soundid %d\n", soundId);
        *status = 0;
        return nullptr;
    }
    if (!AudioGroup_IsLoaded(sound->audioGroup))
    {
        Log().Output("%s: Audio Group %d is not loaded\n", sound->name.c_str(), sound->audioGroup);
        *status = -1;
        return nullptr;
    }
    *status = 1;
    return sound;
}

// A streamed sound gets its file in the program folder at its first play.
void ResolveStreamPath(CSound* sound)
{
    if (sound->streamed && sound->resolvedPath.empty())
    {
        const std::string path = BundleLocation_Resolve(sound->fileName);
        // When the file is missing the path stays empty, so the next play looks for it again.
        if (LoadSave_BundleFileExists(sound->fileName.c_str()))
        {
            sound->resolvedPath = path;
        }
    }
}

// Runs action on the one voice a voice id names, or on each voice of a sound id. The two ways
// filter differently: the lookup by voice id yields only active voices that are not stopping,
// while the walk by sound id also hands over idle records, so the action has to test active
// itself.
template <typename Action>
void ForVoicesOf(int32_t id, Action action)
{
    if (id >= kVoiceIdBase)
    {
        if (SoundInstance* voice = Audio_FindVoiceByInstance(id))
        {
            action(voice);
        }
        return;
    }
    for (auto& voice : Audio_Voices())
    {
        if (voice->soundId == id)
        {
            action(voice.get());
        }
    }
}

// The sound a voice or sound id names, and the voice when it is a voice id.
CSound* SoundOf(int32_t id, SoundInstance** voice)
{
    *voice = nullptr;
    if (id >= kVoiceIdBase)
    {
        *voice = Audio_FindVoiceByInstance(id);
        return *voice != nullptr ? Audio_GetSound((*voice)->soundId) : nullptr;
    }
    return Audio_GetSound(id);
}

// The script buffer of the buffer sound whose layer buffer is handle, freeing that sound; -1
// when no buffer sound has it.
int32_t FreeBufferSoundOfHandle(ALuint handle)
{
    std::vector<std::unique_ptr<CSound>>& sounds = Audio_BufferSounds();
    for (size_t slot = 0; slot < sounds.size(); ++slot)
    {
        if (sounds[slot] != nullptr && sounds[slot]->bufferHandle == handle)
        {
            // The id is read before the call below, which destroys the record that holds it.
            const int32_t buffer = sounds[slot]->bufferId;
            Audio_FreeBufferSound(kBufferSoundIdBase + static_cast<int32_t>(slot));
            return buffer;
        }
    }
    return -1;
}

// Tells the script that a buffer has left its queue; buffer_id is -1 when no buffer sound matched
// the handle. Buffers handed back by Audio_ReleaseVoice carry queue_shutdown 1.
void PostQueueEvent(int32_t queue, int32_t buffer, bool shutdown)
{
    const DSMapPair pairs[] = {{"queue_id", static_cast<double>(queue), nullptr},
                               {"buffer_id", static_cast<double>(buffer), nullptr},
                               {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr}};
    Async_PostEvent(DS_MapCreateFromPairs(pairs), kQueueEvent);
}

}  // namespace

int32_t Audio_NextVoiceId()
{
    return g_nextVoiceId++;
}

// Turns the voice's slot into its source name. A slot outside the pool gives 0, which OpenAL does
// not use for a source, so callers can test for it.
ALuint Audio_VoiceSource(const SoundInstance& voice)
{
    const std::vector<ALuint>& pool = Audio_SourcePool();
    if (voice.sourceSlot < 0 || static_cast<size_t>(voice.sourceSlot) >= pool.size())
    {
        return 0;
    }
    return pool[static_cast<size_t>(voice.sourceSlot)];
}

// Tries the cheapest way first: the queue's own voice, then an idle or finished record, then a new
// record while the limit allows it, and last a stolen one. Null when no voice may be stolen. The
// record still carries its earlier sound's values until BeginVoice overwrites them.
SoundInstance* Audio_AllocVoice(int32_t soundId, float priority)
{
    const CSound* sound = Audio_GetSound(soundId);
    const bool ogg = sound != nullptr && sound->ThroughOgg();
    if (IsQueueId(soundId))
    {
        // A queue keeps to one voice, since its buffers sit on that voice's source; another source
        // would have nothing to play.
        if (SoundInstance* voice = Audio_FindVoiceForSound(soundId))
        {
            return voice;
        }
    }
    std::vector<std::unique_ptr<SoundInstance>>& voices = Audio_Voices();
    for (auto& voice : voices)
    {
        const ALuint source = Audio_VoiceSource(*voice);
        // A queue's voice can be inactive and still hold buffers that wait to be played, so such a
        // record is not free.
        if (IsQueueId(voice->soundId) && SourceInt(source, AL_BUFFERS_QUEUED) > 0)
        {
            continue;
        }
        if (!voice->active.load())
        {
            return voice.get();
        }
        // For an Ogg voice only the active flag counts, because its engine decides when it has
        // ended.
        if (!voice->throughOgg)
        {
            const ALint state = SourceInt(source, AL_SOURCE_STATE);
            // A plain source that has played to its end leaves active set, and this is where the
            // record is won back. Releasing it first takes the old sound off its emitter and its
            // source.
            if (state == AL_STOPPED || state == AL_INITIAL)
            {
                Audio_ReleaseVoice(*voice);
                return voice.get();
            }
        }
    }
    if (static_cast<int>(voices.size()) < Audio_VoiceLimit())
    {
        voices.push_back(std::make_unique<SoundInstance>());
        // The slot follows from the position in the list: the third record gets slot 2. Records
        // must therefore not be erased, or a new one could be given a source that is already in
        // use.
        voices.back()->sourceSlot = static_cast<int32_t>(voices.size() - 1);
        return voices.back().get();
    }
    // Steal the lowest priority below the new one; an Ogg voice only for an Ogg sound.
    SoundInstance* victim = nullptr;
    for (auto& voice : voices)
    {
        if (voice->throughOgg && !ogg)
        {
            continue;
        }
        // Only a strictly lower priority is taken. With voices at 5, 3 and 3, a new sound of
        // priority 4 takes the first 3, and one of priority 3 gets nothing.
        if (voice->priority < priority && (victim == nullptr || voice->priority < victim->priority))
        {
            victim = voice.get();
        }
    }
    if (victim != nullptr)
    {
        Audio_StopVoice(victim, true);
    }
    return victim;
}

// A queue plays what is already on its source, an Ogg sound goes to the engine, and a plain sound
// gets its buffer attached. A sound with no data, or one the engine refuses, gives false; active
// is then not set and the voice is taken off its emitter.
bool CSound_StartVoice(CSound* sound, SoundInstance* voice)
{
    const ALuint source = Audio_VoiceSource(*voice);
    bool started = false;
    if (sound->isQueue)
    {
        alSetNextPlayMask(voice->listenerMask);
        alSourcePlay(source);
        started = true;
    }
    else if (sound->ThroughOgg())
    {
        ResolveStreamPath(sound);
        started = OggAudio().PlaySound(sound, voice, -1) != -1;
    }
    else if (sound->bufferHandle > 0)
    {
        alSourcei(source, AL_BUFFER, sound->bufferHandle);
        alBufferName(sound->bufferHandle, sound->fileName.c_str());
        Audio_LogALError("Error setting audio sample buffer %d\n");
        alSourcei(source, AL_LOOPING, voice->looping ? 1 : 0);
        // startPosition is what Audio_SetTrackPosition stored for the sound. It is set after the
        // buffer is attached, because the offset refers to the attached buffer.
        alSourcef(source, AL_SEC_OFFSET, sound->startPosition);
        Audio_CheckALError("Failed to set track position");
        alSetNextPlayMask(voice->listenerMask);
        alSourcePlay(source);
        started = true;
    }
    if (started)
    {
        // Clearing stoppingNow lets Audio_StopSound reach a record that was last stopped at once.
        // active is stored last, after the two fields that are consulted once it is found set.
        voice->stoppingNow = false;
        voice->throughOgg = sound->ThroughOgg();
        voice->active.store(true);
    }
    else if (voice->emitter != nullptr)
    {
        voice->emitter->RemoveVoice(voice);
    }
    return started;
}

int32_t Audio_PlaySoundSimple(int32_t soundId, double priority, int32_t loop)
{
    if (!Audio_Active())
    {
        return -1;
    }
    int status = 0;
    CSound* sound = PlayableSound(soundId, &status);
    if (sound == nullptr)
    {
        // A missing sound gives -1 like every other failure: 0 is the id of sound asset 0.
        return -1;
    }
    SoundInstance* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (voice == nullptr)
    {
        return -1;
    }
    const ALuint source = Audio_VoiceSource(*voice);
    // A queue that is already playing needs no second start. The test comes before BeginVoice so
    // that the running voice keeps its id.
    if (sound->isQueue && SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING)
    {
        return -1;
    }
    Audio_LogALError("Error before playing sample %d\n");
    BeginVoice(voice, soundId, loop, static_cast<float>(priority));
    voice->listenerMask = Audio_GlobalListenerMask();
    alSourcef(source, AL_MAX_DISTANCE, 100000.0f);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    // The source sits on the listener itself, so neither direction nor distance changes the sound.
    // Sources are reused, so the position and velocity of an earlier play have to be overwritten
    // here.
    alSourcei(source, AL_SOURCE_RELATIVE, 1);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    CSound_StartVoice(sound, voice);
    Audio_LogALError("Error playing simple sound %d\n");
    return voice->id;
}

// Plays at a fixed point of the world with the caller's own falloff values and no emitter. A
// missing sound or unloaded group gives 0; inactive audio or no voice to be had gives -1.
int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float falloffReference,
                          float falloffMaximum, float falloffFactor, int32_t loop, double priority)
{
    if (!Audio_Active())
    {
        return -1;
    }
    int status = 0;
    CSound* sound = PlayableSound(soundId, &status);
    if (sound == nullptr)
    {
        return 0;
    }
    SoundInstance* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (voice == nullptr)
    {
        return -1;
    }
    const ALuint source = Audio_VoiceSource(*voice);
    BeginVoice(voice, soundId, loop, static_cast<float>(priority));
    voice->listenerMask = Audio_GlobalListenerMask();
    Audio_LogALError("Error prior to playing sample %d\n");
    // Undoes the 1 that a simple play may have left on this source, so that x, y and z count as
    // world coordinates.
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    alSourcef(source, AL_MAX_DISTANCE, falloffMaximum);
    alSourcei(source, AL_DISTANCE_MODEL, Audio_CurrentDistanceModel());
    alSourcef(source, AL_REFERENCE_DISTANCE, falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, falloffFactor);
    Audio_LogALError("Error setting audio sample buffer %d\n");
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    Audio_LogALError("Error updating audio sample position %d\n");
    CSound_StartVoice(sound, voice);
    Audio_LogALError("Error playing sample %d\n");
    return voice->id;
}

// Plays through an emitter, which supplies position, velocity and falloff, and scales the sound's
// gain and pitch. The emitter is checked before the sound, so a bad emitter gives -1 whatever the
// sound is.
int32_t Audio_PlaySound(int32_t emitterId, int32_t soundId, int32_t loop, double priority)
{
    if (!Audio_Active())
    {
        return -1;
    }
    Audio_LogALError("Error prior to playing sample 2 %d\n");
    if (emitterId < 0 || static_cast<size_t>(emitterId) >= Audio_Emitters().size())
    {
        return -1;
    }
    AudioEmitter* emitter = Audio_GetEmitter(emitterId);
    if (emitter == nullptr || !emitter->inUse)
    {
        Log().Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n",
                     emitterId);
        return -1;
    }
    int status = 0;
    CSound* sound = PlayableSound(soundId, &status);
    if (sound == nullptr)
    {
        return 0;
    }
    SoundInstance* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (voice == nullptr)
    {
        return -1;
    }
    const ALuint source = Audio_VoiceSource(*voice);
    BeginVoice(voice, soundId, loop, static_cast<float>(priority));
    // Linked before the start, because CSound_StartVoice takes the voice off its emitter again
    // when nothing starts.
    emitter->AddVoice(voice);
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_MAX_DISTANCE, emitter->falloffMaximum);
    alSourcei(source, AL_DISTANCE_MODEL, Audio_CurrentDistanceModel());
    // A sound gain of 0.5 on an emitter gain of 0.5 plays at 0.25. Audio_ApplyVoiceGain forms the
    // same product times the voice's gain, which starts at 1, so the first tick causes no jump in
    // level.
    alSourcef(source, AL_GAIN, sound->gain * emitter->gain);
    alSourcef(source, AL_PITCH, emitter->pitch * sound->pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
    alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
    alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    Audio_LogALError("Error prior to playing sample %d\n");
    CSound_StartVoice(sound, voice);
    Audio_LogALError("Error playing sample %d\n");
    return voice->id;
}

int32_t Audio_FreeBufferSound(int32_t id)
{
    if (!Audio_Active() || id < kBufferSoundIdBase || id >= kQueueIdBase)
    {
        return 0;
    }
    std::vector<std::unique_ptr<CSound>>& sounds = Audio_BufferSounds();
    const size_t slot = static_cast<size_t>(id - kBufferSoundIdBase);
    if (slot >= sounds.size() || sounds[slot] == nullptr)
    {
        return 0;
    }
    // Voices are stopped before the data is freed, because stopping detaches the layer buffer from
    // their sources and OpenAL refuses to delete a buffer that a source still uses.
    for (auto& voice : Audio_Voices())
    {
        if (voice->soundId == id)
        {
            Audio_StopVoice(voice.get(), true);
        }
    }
    // The reference held on the script buffer is dropped here, while the record that names the
    // buffer still exists.
    if (IBuffer* buffer = Buffer_Get(sounds[slot]->bufferId))
    {
        buffer->DecRef();
    }
    sounds[slot]->FreeData();
    sounds[slot].reset();
    return 1;
}

// Takes finished buffers off the source one by one, oldest first, so the script gets one event per
// buffer in the order they were played. The count is read once; a buffer that finishes during the
// loop waits for the next call.
void Audio_ReclaimProcessedBuffers(ALuint source, int32_t queue, bool shutdown)
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i)
    {
        ALuint handle = 0;
        alSourceUnqueueBuffers(source, 1, &handle);
        PostQueueEvent(queue, FreeBufferSoundOfHandle(handle), shutdown);
    }
}

void Audio_ReclaimQueueBuffers(SoundInstance* voice, int32_t queue, bool shutdown)
{
    if (voice == nullptr)
    {
        return;
    }
    // Only a queue's voice gives its buffers back: a buffer sound played on its own keeps its
    // buffer when its voice ends, to be played again.
    const ALuint source = Audio_VoiceSource(*voice);
    if (source == 0 || voice->soundId < kQueueIdBase || voice->soundId >= kStreamIdBase)
    {
        return;
    }
    Audio_ReclaimProcessedBuffers(source, queue, shutdown);
}

// Makes the record free for Audio_AllocVoice. The id and the sound id keep their old values, so a
// match on them alone does not mean that the voice is playing.
void Audio_ReleaseVoice(SoundInstance& voice)
{
    voice.active.store(false);
    voice.stopCountdown = 0;
    voice.stoppingNow = false;
    if (voice.emitter != nullptr)
    {
        voice.emitter->RemoveVoice(&voice);
    }
    // The queue's buffers are collected before the source is cleared below. Clearing empties the
    // queue, after which there would be nothing left to unqueue and the script would not hear of
    // its buffers.
    Audio_ReclaimQueueBuffers(&voice, voice.soundId, true);
    if (const ALuint source = Audio_VoiceSource(voice))
    {
        // OpenAL accepts this only on a source that is not playing or paused, so Audio_StopVoice
        // stops the source first and Audio_AllocVoice calls in only for one that has ended.
        alSourcei(source, AL_BUFFER, 0);
    }
}

void Audio_StopVoice(SoundInstance* voice, bool immediately)
{
    // An inactive queue voice is let through, since its source can still hold buffers that have to
    // go back to the script.
    if (voice == nullptr || (!voice->active.load() && !IsQueueId(voice->soundId)))
    {
        return;
    }
    const ALuint source = Audio_VoiceSource(*voice);
    if (immediately)
    {
        voice->stoppingNow = true;
        if (voice->throughOgg)
        {
            // The engine finishes the stop and lets the voice go itself, so Audio_ReleaseVoice is
            // not called on this path.
            OggAudio().StopSound(voice->sourceSlot);
            return;
        }
        alSourceStop(source);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR)
        {
            Log().Output("Error stopping sound %d error code %d\n", voice->soundId, error);
        }
        Audio_ReleaseVoice(*voice);
        return;
    }
    // A repeated soft stop must not set the count back to 1, or a call in every tick would keep
    // the voice from ever ending.
    if (voice->stopCountdown != 0)
    {
        return;
    }
    // A count other than 0 hides the voice from both lookups, so to game code its id has ended
    // from now on, although the source runs until the count is up. The priority changes as well
    // because Audio_AllocVoice chooses its victim by it.
    voice->stopCountdown = 1;
    voice->gain = 0.0f;
    voice->priority = kSoftStopPriority;
    alSourcef(source, AL_GAIN, 0.0f);
}

void Audio_StopSound(int32_t id)
{
    if (!Audio_Active())
    {
        return;
    }
    if (id >= kVoiceIdBase)
    {
        Audio_StopVoice(Audio_FindVoiceByInstance(id), false);
        return;
    }
    for (auto& voice : Audio_Voices())
    {
        // Voices that were already told to stop at once are left to finish that stop and do not
        // start a countdown.
        if (voice->soundId == id && !voice->stoppingNow)
        {
            Audio_StopVoice(voice.get(), false);
        }
    }
}

void Audio_StopAll(bool immediately)
{
    for (auto& voice : Audio_Voices())
    {
        Audio_StopVoice(voice.get(), immediately);
    }
    // At once means at once: what the output queued ahead of the speakers goes too.
    ALCdevice_struct* device = immediately ? AudioDevice() : nullptr;
    if (device != nullptr)
    {
        device->DropQueuedPlayback();
    }
}

void Audio_PauseVoice(SoundInstance* voice)
{
    if (voice == nullptr || !voice->active.load())
    {
        return;
    }
    if (voice->throughOgg)
    {
        OggAudio().PauseSound(voice->sourceSlot);
        return;
    }
    const ALuint source = Audio_VoiceSource(*voice);
    if (SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING)
    {
        alSourcePause(source);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR)
        {
            Log().Output("Error pausing sound %d error code %d\n", voice->soundId, error);
        }
    }
}

void Audio_ResumeVoice(SoundInstance* voice)
{
    if (voice == nullptr || !voice->active.load())
    {
        return;
    }
    if (voice->throughOgg)
    {
        OggAudio().ResumeSound(voice->sourceSlot, voice);
        return;
    }
    const ALuint source = Audio_VoiceSource(*voice);
    // alSourcePlay continues a paused source but starts a playing one again from the beginning, so
    // only a paused source gets the call.
    if (SourceInt(source, AL_SOURCE_STATE) == AL_PAUSED)
    {
        alSetNextPlayMask(voice->listenerMask);
        alSourcePlay(source);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR)
        {
            Log().Output("Error resuming sound %d error code %d\n", voice->soundId, error);
        }
    }
}

void Audio_PauseSound(int32_t id)
{
    if (Audio_Active())
    {
        ForVoicesOf(id, [](SoundInstance* voice) { Audio_PauseVoice(voice); });
    }
}

void Audio_ResumeSound(int32_t id)
{
    if (Audio_Active())
    {
        ForVoicesOf(id, [](SoundInstance* voice) { Audio_ResumeVoice(voice); });
    }
}

void Audio_PauseAll()
{
    for (auto& voice : Audio_Voices())
    {
        Audio_PauseVoice(voice.get());
    }
}

void Audio_ResumeAll()
{
    for (auto& voice : Audio_Voices())
    {
        Audio_ResumeVoice(voice.get());
    }
}

// The id alone is not enough: the record keeps it after the voice has ended, and a running
// stopCountdown means that game code has already stopped the voice.
SoundInstance* Audio_FindVoiceByInstance(int32_t voiceId)
{
    for (auto& voice : Audio_Voices())
    {
        if (voice->id == voiceId && voice->active.load() && voice->stopCountdown == 0)
        {
            return voice.get();
        }
    }
    return nullptr;
}

// Unlike the lookup by voice id, this one does not ask for active: a queue that holds buffers but
// has not started yet must be found too, or Audio_AllocVoice would give it a second voice.
SoundInstance* Audio_FindVoiceForSound(int32_t soundId)
{
    for (auto& voice : Audio_Voices())
    {
        if (voice->soundId == soundId && voice->stopCountdown == 0)
        {
            return voice.get();
        }
    }
    return nullptr;
}

// A paused voice counts as playing. For an Ogg voice the active flag settles it, while a plain
// voice stays active after its sound has run out, so its source is asked as well.
bool Audio_IsVoicePlaying(const SoundInstance* voice)
{
    if (voice == nullptr || !voice->active.load() || Audio_GetSound(voice->soundId) == nullptr)
    {
        return false;
    }
    if (voice->throughOgg)
    {
        return true;
    }
    const ALint state = SourceInt(Audio_VoiceSource(*voice), AL_SOURCE_STATE);
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_IsPlaying(int32_t id)
{
    if (!Audio_Active())
    {
        return false;
    }
    if (id >= kVoiceIdBase)
    {
        return Audio_IsVoicePlaying(Audio_FindVoiceByInstance(id));
    }
    for (auto& voice : Audio_Voices())
    {
        // One such voice is enough. Leaving out voices in a soft stop makes the sound read as
        // stopped right after Audio_StopSound.
        if (voice->soundId == id && voice->stopCountdown == 0 && Audio_IsVoicePlaying(voice.get()))
        {
            return true;
        }
    }
    return false;
}

bool Audio_IsPaused(int32_t id)
{
    if (!Audio_Active())
    {
        return false;
    }
    bool paused = false;
    ForVoicesOf(id, [&](SoundInstance* voice) {
        // One paused voice makes the answer true even when others of the same sound still play.
        // The active test is needed because a sound id also brings in idle records.
        paused = paused || (voice->active.load() &&
                            SourceInt(Audio_VoiceSource(*voice), AL_SOURCE_STATE) == AL_PAUSED);
    });
    return paused;
}

// What counts as existing depends on the range of the id: a voice exists while it is playing or
// paused, a stream while its slot is filled, and a sound asset while the table has a record for
// it.
bool Audio_Exists(int32_t id)
{
    if (!Audio_Active())
    {
        return false;
    }
    if (id >= kVoiceIdBase)
    {
        return Audio_IsVoicePlaying(Audio_FindVoiceByInstance(id));
    }
    if (id >= kStreamIdBase)
    {
        const std::vector<std::unique_ptr<CSound>>& streams = Audio_Streams();
        const size_t slot = static_cast<size_t>(id - kStreamIdBase);
        return slot < streams.size() && streams[slot] != nullptr;
    }
    if (IsQueueId(id))
    {
        return true;
    }
    const std::vector<std::unique_ptr<CSound>>& sounds = Audio_Sounds();
    return id >= 0 && static_cast<size_t>(id) < sounds.size() && sounds[id] != nullptr;
}

// Gives 1 for a streamed sound, 0 for any other and -1 when there is no sound. A voice id answers
// for the sound it plays.
int32_t Audio_GetType(int32_t id)
{
    SoundInstance* voice = nullptr;
    const CSound* sound = SoundOf(id, &voice);
    if (sound == nullptr)
    {
        return -1;
    }
    return sound->streamed ? 1 : 0;
}

float Audio_SoundLength(int32_t id)
{
    if (!Audio_Active())
    {
        return -1.0f;
    }
    SoundInstance* voice = nullptr;
    CSound* sound = SoundOf(id, &voice);
    if (sound == nullptr)
    {
        return -1.0f;
    }
    // The length in seconds is kept in the sound once known. Only a positive value counts as
    // known, so both the -1 of a loaded asset and the 0 of a new stream lead to the work below.
    if (sound->length > 0.0f)
    {
        return sound->length;
    }
    if (sound->ThroughOgg())
    {
        ReadSoundInfo(sound);
        return sound->length;
    }
    if (sound->bufferHandle > 0)
    {
        ALint size = 0, bits = 0, channels = 0, frequency = 0;
        alGetBufferi(sound->bufferHandle, AL_SIZE, &size);
        alGetBufferi(sound->bufferHandle, AL_BITS, &bits);
        alGetBufferi(sound->bufferHandle, AL_CHANNELS, &channels);
        alGetBufferi(sound->bufferHandle, AL_FREQUENCY, &frequency);
        // Besides failed queries this turns away the values that would divide by zero below; fewer
        // than 8 bits would make bits / 8 zero.
        if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0)
        {
            return -1.0f;
        }
        // Bytes are divided by channels, then by bytes per sample, then by the rate. For 176400
        // bytes of 16-bit stereo at 44100 Hz that is 88200, then 44100 samples, then 1 second.
        sound->length =
            static_cast<float>((size / channels) / (bits / 8)) / static_cast<float>(frequency);
    }
    return sound->length;
}

// A voice id or a queue id gives the live position of its voice; any other sound id gives the
// stored start position that its next play will use.
float Audio_GetTrackPos(int32_t id)
{
    if (!Audio_Active())
    {
        return 0.0f;
    }
    SoundInstance* voice = nullptr;
    if (id >= kVoiceIdBase)
    {
        voice = Audio_FindVoiceByInstance(id);
    }
    else if (IsQueueId(id))
    {
        voice = Audio_FindVoiceForSound(id);
    }
    else if (id >= 0)
    {
        const CSound* sound = Audio_GetSound(id);
        return sound != nullptr ? sound->startPosition : 0.0f;
    }
    CSound* sound = voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
    if (sound == nullptr)
    {
        return 0.0f;
    }
    const ALuint source = Audio_VoiceSource(*voice);
    if (!voice->throughOgg)
    {
        float seconds = 0.0f;
        alGetSourcef(source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    if (voice->stoppingNow)
    {
        return 0.0f;
    }
    // The rate is the divisor below, so it has to be read before the position can be worked out.
    if (sound->rate <= 0)
    {
        ReadSoundInfo(sound);
    }
    const ALint sampleOffset = SourceInt(source, AL_SAMPLE_OFFSET);
    Audio_CheckALError("Audio_GetTrackPos");
    const SOggChannel* channel = OggAudio().FindChannel(voice->sourceSlot, -1);
    if (channel == nullptr || sound->rate <= 0)
    {
        return 0.0f;
    }
    // At least one channel is assumed, as the count is a divisor below.
    const int channels = std::max(sound->channels, 1);
    const int64_t buffersDone =
        channel->buffersConsumed + SourceInt(channel->source, AL_BUFFERS_PROCESSED);
    // Each finished half buffer counts as kOggHalfBytes / (2 * channels) samples per channel, a
    // sample being 2 bytes. If a half held 4096 bytes of stereo, it would count 1024, and three of
    // them with an offset of 100 would give 3172 to divide by the rate. The product is formed in
    // 64 bits and divided as a double, so a long play does not lose precision on the way.
    float position = static_cast<float>(
        static_cast<double>(buffersDone * (kOggHalfBytes / (2 * channels)) + sampleOffset) /
            sound->rate +
        channel->seekSeconds);
    // The count of a looping voice runs on past the end of the sound: with a length of 10 seconds,
    // 23 becomes 3. A voice that does not loop is held at 10.
    if (sound->length > 0.0f && position > sound->length)
    {
        position = voice->looping ? std::fmod(position, sound->length) : sound->length;
    }
    return position;
}

void Audio_SetTrackPosition(int32_t id, float seconds)
{
    if (!Audio_Active())
    {
        return;
    }
    // The comparison is negated so that NaN, which fails every comparison, becomes 0 along with
    // the negative values.
    if (!(seconds >= 0.0f))
    {
        seconds = 0.0f;
    }
    if (IsQueueId(id))
    {
        Log().Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    if (id < kVoiceIdBase)
    {
        CSound* sound = Audio_GetSound(id);
        // For a sound the position is only stored for later plays, and voices already running do
        // not move. A position at or past the end is ignored, and so is any position while the
        // length is still unknown, since -1 is below them all.
        if (sound != nullptr && seconds < Audio_SoundLength(id))
        {
            sound->startPosition = seconds;
        }
        return;
    }
    SoundInstance* voice = Audio_FindVoiceByInstance(id);
    if (voice == nullptr)
    {
        return;
    }
    if (voice->throughOgg)
    {
        OggAudio().SetTrackPosition(voice->sourceSlot, seconds);
    }
    else if (Audio_IsVoicePlaying(voice))
    {
        alSourcef(Audio_VoiceSource(*voice), AL_SEC_OFFSET, seconds);
        Audio_CheckALError("Set track position failed");
    }
}

// The level is rebuilt from the stored factors and not scaled from what the source has now, so
// calling this repeatedly does no harm. The voice must not be null.
void Audio_ApplyVoiceGain(SoundInstance* voice)
{
    const CSound* sound = Audio_GetSound(voice->soundId);
    if (sound == nullptr || voice->sourceSlot < 0)
    {
        return;
    }
    alSourcef(Audio_VoiceSource(*voice), AL_GAIN, sound->gain * voice->gain * EmitterGain(*voice));
}

void Audio_ApplySoundGain(int32_t soundId)
{
    for (auto& voice : Audio_Voices())
    {
        // A voice in a soft stop is left out, or the new level would make it audible again.
        if (voice->soundId == soundId && voice->active.load() && voice->stopCountdown == 0)
        {
            Audio_ApplyVoiceGain(voice.get());
        }
    }
}

void Audio_VoiceGain(SoundInstance* voice, float gain, int32_t milliseconds)
{
    if (voice == nullptr)
    {
        return;
    }
    // On true the new gain goes to the source at once. Otherwise the source gets it from
    // Audio_TickVoices, which advances the fade and applies the gain in each tick.
    if (GainFade_Set(&voice->gain, &voice->fade, gain, milliseconds))
    {
        Audio_ApplyVoiceGain(voice);
    }
}

void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds)
{
    if (!Audio_Active())
    {
        return;
    }
    if (id >= kVoiceIdBase)
    {
        Audio_VoiceGain(Audio_FindVoiceByInstance(id), gain, milliseconds);
        return;
    }
    CSound* sound = Audio_GetSound(id);
    if (sound == nullptr)
    {
        return;
    }
    // A fade of the sound itself is advanced by Audio_TickFades and heard when Audio_TickVoices
    // next multiplies the gains of its voices.
    if (GainFade_Set(&sound->gain, &sound->fade, gain, milliseconds))
    {
        Audio_ApplySoundGain(id);
    }
}

float Audio_SoundGetGain(int32_t id)
{
    if (!Audio_Active())
    {
        return 0.0f;
    }
    // The answer is the voice's own factor and not the level that is heard, which also contains
    // the gains of the sound and the emitter.
    if (id >= kVoiceIdBase)
    {
        const SoundInstance* voice = Audio_FindVoiceByInstance(id);
        return voice != nullptr ? voice->gain : 0.0f;
    }
    const CSound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->gain : 0.0f;
}

void Audio_SoundPitch(int32_t id, float pitch)
{
    if (!Audio_Active())
    {
        return;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // NaN fails both comparisons of the clamp and comes out unchanged, so it is caught here and
    // replaced by the neutral pitch.
    if (std::isnan(pitch))
    {
        pitch = 1.0f;
    }
    if (id >= kVoiceIdBase)
    {
        SoundInstance* voice = Audio_FindVoiceByInstance(id);
        if (voice == nullptr)
        {
            return;
        }
        voice->pitch = pitch;
        if (voice->sourceSlot >= 0)
        {
            alSourcef(Audio_VoiceSource(*voice), AL_PITCH, pitch);
        }
        return;
    }
    CSound* sound = Audio_GetSound(id);
    if (sound == nullptr)
    {
        return;
    }
    sound->pitch = pitch;
    for (auto& voice : Audio_Voices())
    {
        if (voice->soundId == id && voice->active.load() && voice->stopCountdown == 0)
        {
            // Running voices follow at once, each with the factor of its own emitter: a pitch of 2
            // on an emitter of 0.5 plays at 1.
            alSourcef(Audio_VoiceSource(*voice), AL_PITCH, pitch * EmitterPitch(*voice));
        }
    }
}

float Audio_SoundGetPitch(int32_t id)
{
    if (!Audio_Active())
    {
        return 1.0f;
    }
    if (id >= kVoiceIdBase)
    {
        const SoundInstance* voice = Audio_FindVoiceByInstance(id);
        return voice != nullptr ? voice->pitch : 1.0f;
    }
    const CSound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->pitch : 1.0f;
}

// Moves only the stored gains of the sounds; no source is touched here. When this runs before
// Audio_TickVoices, the voices use the new values in the same tick.
void Audio_TickFades(int64_t now)
{
    for (auto* table : {&Audio_Sounds(), &Audio_BufferSounds(), &Audio_Queues()})
    {
        for (auto& sound : *table)
        {
            if (sound != nullptr)
            {
                GainFade_Advance(&sound->gain, &sound->fade, now);
            }
        }
    }
}

void Audio_TickVoices(int64_t now)
{
    for (auto& voice : Audio_Voices())
    {
        if (!voice->active.load())
        {
            continue;
        }
        if (voice->stopCountdown != 0)
        {
            // A soft stop is silent at once and stops in the tick that counts to 3; a voice
            // of the Ogg engine keeps its record until the engine releases it.
            if (voice->stopCountdown >= 3)
            {
                voice->stopCountdown = 0;
                continue;
            }
            // Audio_StopVoice set the count to 1, so the first tick makes it 2 and the second
            // makes it 3 and stops the voice.
            if (++voice->stopCountdown == 3)
            {
                Audio_StopVoice(voice.get(), true);
            }
            continue;
        }
        // The fade is advanced first so that the source gets this tick's value. Applying the gain
        // in each tick is also what carries sound fades and changes of an emitter's gain to
        // running voices.
        GainFade_Advance(&voice->gain, &voice->fade, now);
        Audio_ApplyVoiceGain(voice.get());
    }
}

int32_t Audio_CreateSyncGroup(bool looping)
{
    const int32_t group = OggAudio().CreateSyncGroup(looping);
    Audio_CheckALError("Audio_CreateSyncGroup");
    return group;
}

// Only sounds that the Ogg engine plays can join a group. No voice record is taken: the engine
// gets a null voice and the group, where CSound_StartVoice passes a voice and -1. There is thus no
// voice id to return, and the result is whatever the engine gives.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId)
{
    CSound* sound = Audio_GetSound(soundId);
    if (sound == nullptr)
    {
        Log().Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!sound->ThroughOgg())
    {
        Log().Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!AudioGroup_IsLoaded(sound->audioGroup))
    {
        Log().Output("%s: Audio Group %d is not loaded\n", sound->name.c_str(), sound->audioGroup);
        return -1;
    }
    // This path does not go through CSound_StartVoice, so the lookup of the file at the first play
    // has to be done here as well.
    ResolveStreamPath(sound);
    return OggAudio().PlaySound(sound, nullptr, group);
}

}  // namespace runner
