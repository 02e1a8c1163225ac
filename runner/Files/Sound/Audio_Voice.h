// Voices and playback: choosing a voice by priority (stealing the lowest lower one), starting a
// sound on its source, soft and immediate stops, pause and resume, gains with timed fades,
// pitch, track positions, the queries of game code and the front ends of the Ogg sync groups.
//
// An id below 400000 names a sound (asset, buffer sound, queue or stream); one at or above it
// names a voice. Main thread only.
#pragma once

#include "Files/Sound/Audio_Records.h"

#include <cstdint>

namespace runner
{

constexpr float kSoftStopPriority = -1e9f;

// The three plays; each returns the voice id, or -1 (no voice, unloaded group, bad emitter) or
// -1 for a missing sound (audio_play_sound) and 0 for a missing sound or an unloaded group (the
// positional plays).
int32_t Audio_PlaySoundSimple(int32_t soundId, double priority, int32_t loop);
int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float falloffReference,
                          float falloffMaximum, float falloffFactor, int32_t loop, double priority);
int32_t Audio_PlaySound(int32_t emitter, int32_t soundId, int32_t loop, double priority);

SoundInstance* Audio_AllocVoice(int32_t soundId, float priority);
bool CSound_StartVoice(CSound* sound, SoundInstance* voice);
// The next voice id (then counted on).
int32_t Audio_NextVoiceId();

void Audio_StopVoice(SoundInstance* voice, bool immediately);
// Gives a voice back: inactive, off its emitter, its queue buffers returned, no buffer on its
// source.
void Audio_ReleaseVoice(SoundInstance& voice);
// audio_free_buffer_sound: stops the buffer sound's voices at once, lets go of its script buffer
// and frees it; 1, or 0 for an id that names no buffer sound.
int32_t Audio_FreeBufferSound(int32_t id);
// A play queue's voice gives back its processed buffers: each one's buffer sound is freed and
// reported as event 74. Lives with the voices because freeing a buffer sound stops its voices,
// and a voice's release reclaims its queue's buffers.
void Audio_ReclaimQueueBuffers(SoundInstance* voice, int32_t queue, bool shutdown);
// The same for every processed buffer of a source, whichever voice plays on it.
void Audio_ReclaimProcessedBuffers(ALuint source, int32_t queue, bool shutdown);
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediately);
void Audio_PauseVoice(SoundInstance* voice);
void Audio_ResumeVoice(SoundInstance* voice);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();

SoundInstance* Audio_FindVoiceByInstance(int32_t voiceId);
SoundInstance* Audio_FindVoiceForSound(int32_t soundId);
// The layer source of a voice's slot, 0 for none.
ALuint Audio_VoiceSource(const SoundInstance& voice);

bool Audio_IsVoicePlaying(const SoundInstance* voice);
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);
bool Audio_Exists(int32_t id);
int32_t Audio_GetType(int32_t id);
float Audio_SoundLength(int32_t id);
float Audio_GetTrackPos(int32_t id);
void Audio_SetTrackPosition(int32_t id, float seconds);

void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds);
void Audio_VoiceGain(SoundInstance* voice, float gain, int32_t milliseconds);
void Audio_ApplyVoiceGain(SoundInstance* voice);
void Audio_ApplySoundGain(int32_t soundId);
float Audio_SoundGetGain(int32_t id);
void Audio_SoundPitch(int32_t id, float pitch);
float Audio_SoundGetPitch(int32_t id);

// The per-frame parts of the audio tick that belong to voices: sound fades (assets, buffer
// sounds, queues), then soft stops and voice fades with the gain of every voice.
void Audio_TickFades(int64_t now);
void Audio_TickVoices(int64_t now);

// Sync groups.
int32_t Audio_CreateSyncGroup(bool looping);
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);

}  // namespace runner
