/*
 * Keeps the emitters, which are points in space that voices play from, and the single listener
 * that hears them. An emitter's id is its index in the shared Audio_Emitters() table, and freed
 * slots are handed out again. Position and velocity setters only store values: Audio_TickEmitters
 * copies an emitter's to the sources of its voices, and AudioListener::Apply sends the listener's
 * to OpenAL. Pitch, falloff and master gain reach OpenAL at once. The tick also lets go of voices
 * that have ended, so it has to keep running for emitters to drop them.
 */
#include "Files/Sound/Audio_Emitter.h"

#include "Files/Sound/Audio_Voice.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"

namespace runner
{

namespace
{

constexpr size_t kEmitterGrowth = 8;

// Null before Audio_CreateListener and again after Audio_FreeEmitters, so every function here that
// reads it tests it first.
std::unique_ptr<AudioListener> g_listener;

tagIConsole& Log()
{
    return GetDebugConsole();
}

// A voice on an emitter still sounds: its sound exists and the Ogg engine plays it or its
// source plays or is paused.
bool Sounding(const SoundInstance* voice)
{
    return Audio_IsVoicePlaying(voice);
}

}  // namespace

void AudioListener::Apply() const
{
    // Listener calls act on the current context, so there is nothing to send without one.
    if (alcGetCurrentContext() == nullptr)
    {
        return;
    }
    alListener3f(AL_POSITION, x, y, z);
    Audio_LogALError("Error setting listener position %d\n");
    alListener3f(AL_VELOCITY, vx, vy, vz);
    Audio_LogALError("Error setting listener velocity %d\n");
    // OpenAL takes both vectors in one array of six floats, the facing direction first and the up
    // direction after it.
    const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    Audio_LogALError("Error setting listener orientation %d\n");
}

AudioListener* Audio_Listener()
{
    return g_listener.get();
}

// Replaces any earlier listener with one holding default values. Pointers previously returned by
// Audio_Listener are dead after this.
void Audio_CreateListener()
{
    g_listener = std::make_unique<AudioListener>();
}

int32_t Audio_CreateEmitter()
{
    if (!Audio_Active())
    {
        return -1;
    }
    std::vector<std::unique_ptr<AudioEmitter>>& emitters = Audio_Emitters();
    size_t index = 0;
    // Takes the first slot that is empty or no longer in use. With 8 slots all in use, index ends
    // at 8, the table grows to 16 and slot 8 is used.
    while (index < emitters.size() && emitters[index] != nullptr && emitters[index]->inUse)
    {
        ++index;
    }
    if (index == emitters.size())
    {
        // Growing moves only the owning pointers. The emitters stay where they are, so pointers to
        // them remain good, while references to table entries do not.
        emitters.resize(emitters.size() + kEmitterGrowth);
    }
    if (emitters[index] == nullptr)
    {
        emitters[index] = std::make_unique<AudioEmitter>();
    }
    // A reused object still carries its previous owner's settings, so it is reset before being
    // marked in use.
    emitters[index]->Reset();
    emitters[index]->inUse = true;
    return static_cast<int32_t>(index);
}

void Audio_FreeEmitter(int32_t id)
{
    AudioEmitter* emitter = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    if (emitter == nullptr)
    {
        return;
    }
    for (SoundInstance* voice : emitter->voices)
    {
        // Voices already on their way to stopping, or without a source, are left alone so that a
        // stop is not asked for twice.
        if (voice != nullptr && voice->active.load() && voice->stopCountdown == 0 &&
            voice->sourceSlot >= 0)
        {
            Audio_StopSound(voice->id);
        }
    }
    // The object stays in its slot, and clearing the flag is what makes the id available to
    // Audio_CreateEmitter.
    emitter->inUse = false;
}

bool Audio_EmitterExists(int32_t id)
{
    if (Audio_NoAudio())
    {
        return false;
    }
    const AudioEmitter* emitter = Audio_GetEmitter(id);
    return emitter != nullptr && emitter->inUse;
}

void Audio_SetEmitterPosition(int32_t id, float x, float y, float z)
{
    if (AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr)
    {
        e->x = x;
        e->y = y;
        e->z = z;
    }
}

void Audio_SetEmitterVelocity(int32_t id, float vx, float vy, float vz)
{
    if (AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr)
    {
        e->vx = vx;
        e->vy = vy;
        e->vz = vz;
    }
}

// Negative and NaN gains fail the comparison and leave the old gain in place. The new value is
// only stored here, not sent to any source.
void Audio_SetEmitterGain(int32_t id, float gain)
{
    AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    if (e != nullptr && gain >= 0.0f)
    {
        e->gain = gain;
    }
}

void Audio_SetEmitterPitch(int32_t id, float pitch)
{
    AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    // Written as a negated comparison so that NaN is refused too; a plain test for pitch below
    // zero would let it through.
    if (e == nullptr || !(pitch >= 0.0f))
    {
        return;
    }
    e->pitch = pitch;
    for (SoundInstance* voice : e->voices)
    {
        if (voice == nullptr || !voice->active.load() || voice->stopCountdown != 0 ||
            voice->sourceSlot < 0)
        {
            continue;
        }
        if (const CSound* sound = Audio_GetSound(voice->soundId))
        {
            // The emitter's pitch multiplies the sound's own, so a sound at 1.5 on an emitter at
            // 2.0 plays at 3.0.
            alSourcef(Audio_VoiceSource(*voice), AL_PITCH, sound->pitch * pitch);
        }
    }
}

void Audio_SetEmitterFalloff(int32_t id, float reference, float maximum, float factor)
{
    AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    if (e == nullptr)
    {
        return;
    }
    e->falloffReference = reference;
    e->falloffMaximum = maximum;
    e->falloffFactor = factor;
    for (SoundInstance* voice : e->voices)
    {
        // Voices that have ended stay listed until the next tick, and their source must not be
        // changed on this emitter's behalf.
        if (voice == nullptr || !Sounding(voice))
        {
            continue;
        }
        const ALuint source = Audio_VoiceSource(*voice);
        alSourcef(source, AL_MAX_DISTANCE, maximum);
        alSourcef(source, AL_REFERENCE_DISTANCE, reference);
        alSourcef(source, AL_ROLLOFF_FACTOR, factor);
        Audio_LogALError("Error updating audio emitter %d\n");
    }
}

void Audio_EmitterSetListenerMask(int32_t id, int32_t mask)
{
    if (AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr)
    {
        e->listenerMask = mask;
    }
}

float Audio_EmitterGetGain(int32_t id)
{
    const AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    return e != nullptr ? e->gain : 0.0f;
}

// An unknown emitter reports 1, the pitch that changes nothing, whereas Audio_EmitterGetGain
// reports 0.
float Audio_EmitterGetPitch(int32_t id)
{
    const AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    return e != nullptr ? e->pitch : 1.0f;
}

// Writes all three elements in every case, with zeros for an unknown emitter, so the caller need
// not clear the array.
void Audio_EmitterGetPosition(int32_t id, float out[3])
{
    const AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    out[0] = e != nullptr ? e->x : 0.0f;
    out[1] = e != nullptr ? e->y : 0.0f;
    out[2] = e != nullptr ? e->z : 0.0f;
}

void Audio_EmitterGetVelocity(int32_t id, float out[3])
{
    const AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    out[0] = e != nullptr ? e->vx : 0.0f;
    out[1] = e != nullptr ? e->vy : 0.0f;
    out[2] = e != nullptr ? e->vz : 0.0f;
}

int32_t Audio_EmitterGetListenerMask(int32_t id)
{
    const AudioEmitter* e = Audio_Active() ? Audio_GetEmitter(id) : nullptr;
    return e != nullptr ? e->listenerMask : 1;
}

int32_t Audio_CountEmitters()
{
    int32_t count = 0;
    for (const auto& emitter : Audio_Emitters())
    {
        count += emitter != nullptr ? 1 : 0;
    }
    return count;
}

void Audio_TickEmitters()
{
    for (auto& emitter : Audio_Emitters())
    {
        if (emitter == nullptr || !emitter->inUse)
        {
            continue;
        }
        // Taken by reference to the pointer, so that setting it to null below empties the
        // emitter's own entry. Entries are never erased here, which keeps the loop valid.
        for (SoundInstance*& voice : emitter->voices)
        {
            if (voice == nullptr)
            {
                continue;
            }
            // An ended voice is unlinked on both sides and its stop state cleared. This comes
            // before the source is looked up, so a finished voice's source is not moved.
            if (!Sounding(voice))
            {
                voice->active.store(false);
                voice->stopCountdown = 0;
                voice->stoppingNow = false;
                voice->emitter = nullptr;
                voice = nullptr;
                continue;
            }
            const ALuint source = Audio_VoiceSource(*voice);
            alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
            alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
            Audio_LogALError("Error updating audio emitter %d\n");
        }
    }
}

// Index 0 is the only listener, and other indices are ignored. The values wait in the listener
// until its Apply runs.
void Audio_ListenerPosition(int32_t index, float x, float y, float z)
{
    if (g_listener != nullptr && index == 0 && Audio_Active())
    {
        g_listener->x = x;
        g_listener->y = y;
        g_listener->z = z;
    }
}

void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz)
{
    if (g_listener != nullptr && index == 0 && Audio_Active())
    {
        g_listener->vx = vx;
        g_listener->vy = vy;
        g_listener->vz = vz;
    }
}

void Audio_ListenerOrientation(int32_t index, float atX, float atY, float atZ, float upX, float upY,
                               float upZ)
{
    if (g_listener != nullptr && index == 0 && Audio_Active())
    {
        g_listener->at[0] = atX;
        g_listener->at[1] = atY;
        g_listener->at[2] = atZ;
        g_listener->up[0] = upX;
        g_listener->up[1] = upY;
        g_listener->up[2] = upZ;
    }
}

void Audio_SetMasterGain(int32_t index, float gain)
{
    if (g_listener == nullptr || index != 0 || !Audio_Active())
    {
        return;
    }
    // Negative gains become 0, so -0.5 silences the output. The gain is sent straight away because
    // Apply does not cover it.
    g_listener->gain = gain < 0.0f ? 0.0f : gain;
    alListenerf(AL_GAIN, g_listener->gain);
}

float Audio_GetMasterGain(int32_t index)
{
    return g_listener != nullptr && index == 0 && Audio_Active() ? g_listener->gain : 0.0f;
}

int32_t Audio_GetListenerData(int32_t index)
{
    if (g_listener == nullptr || index != 0 || !Audio_Active())
    {
        return -1;
    }
    const AudioListener& l = *g_listener;
    // These pairs carry their value as a number and leave the text null; the "name" pair in
    // Audio_GetListenerInfo carries text instead.
    const DSMapPair pairs[] = {
        {"x", l.x, nullptr},
        {"y", l.y, nullptr},
        {"z", l.z, nullptr},
        {"vx", l.vx, nullptr},
        {"vy", l.vy, nullptr},
        {"vz", l.vz, nullptr},
        {"lookat_x", l.at[0], nullptr},
        {"lookat_y", l.at[1], nullptr},
        {"lookat_z", l.at[2], nullptr},
        {"up_x", l.up[0], nullptr},
        {"up_y", l.up[1], nullptr},
        {"up_z", l.up[2], nullptr},
    };
    return DS_MapCreateFromPairs(pairs);
}

int32_t Audio_GetListenerInfo(int32_t index)
{
    if (index != 0 || !Audio_Active())
    {
        return -1;
    }
    const DSMapPair pairs[] = {
        {"name", 0.0, "default"}, {"mask", 1.0, nullptr}, {"index", 0.0, nullptr}};
    return DS_MapCreateFromPairs(pairs);
}

int32_t Audio_SoundGetListenerMask(int32_t voiceId)
{
    const SoundInstance* voice =
        voiceId >= kVoiceIdBase && Audio_Active() ? Audio_FindVoiceByInstance(voiceId) : nullptr;
    return voice != nullptr ? voice->listenerMask : 1;
}

void Audio_SoundSetListenerMask(int32_t voiceId, int32_t mask)
{
    SoundInstance* voice =
        voiceId >= kVoiceIdBase && Audio_Active() ? Audio_FindVoiceByInstance(voiceId) : nullptr;
    if (voice != nullptr)
    {
        // Stored on the voice, where the getter reads it, and also set on the source so that it
        // takes effect at once.
        voice->listenerMask = mask;
        alSourceSetMask(Audio_VoiceSource(*voice), mask);
    }
}

void Audio_SetFalloffModel(int32_t model)
{
    if (!Audio_Active())
    {
        return;
    }
    Audio_FalloffModel() = model;
    const ALenum mapped = Audio_FalloffToDistanceModel(model);
    // A model number with no OpenAL counterpart is logged, and the distance model already set in
    // OpenAL stays in force.
    if (mapped == -1)
    {
        Log().Output("Attempting to set audio falloff to unknown model\n");
        return;
    }
    alDistanceModel(mapped);
}

// Destroys the emitters and the listener without touching any voice, so a voice's emitter pointer
// must not be followed afterwards. The mask and falloff model return to their starting values for
// the next run.
void Audio_FreeEmitters()
{
    Audio_Emitters().clear();
    g_listener.reset();
    Audio_GlobalListenerMask() = 1;
    Audio_FalloffModel() = 0;
}

}  // namespace runner
