// The audio engine's records: the sound and voice records and their gain fades, the emitter and
// audio group records, the tables of sounds, voices, emitters and groups and the lookups in them,
// the source pool the voices play on, the falloff model, the no-audio and audio-enabled flags,
// and the check of the sound layer's errors. Every part of the engine builds on these.
//
// Sound ids share one integer space: sound assets from 0, buffer sounds from 100000, play
// queues from 200000, streams from 300000 and playing voices from 400001.
//
// Main thread only, except where a record's field says which thread writes it.
#pragma once

#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Platform/ManagedText.h"
#include "Platform/Thread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

constexpr int32_t kBufferSoundIdBase = 100000;
constexpr int32_t kQueueIdBase = 200000;
constexpr int32_t kStreamIdBase = 300000;
constexpr int32_t kVoiceIdBase = 400000;

struct SoundInstance;
struct AudioEmitter;

// A linear gain fade of a sound or a voice, in microseconds of the game clock.
struct GainFade
{
    float from = 0.0f;
    float to = 0.0f;
    int64_t start = 0;
    int64_t end = 0;  // 0: no fade
};

// A gain change to max(target, 0): over milliseconds as a fade from *gain, or at once when
// milliseconds is 0. Returns true when *gain changed at once, so the caller applies it.
bool GainFade_Set(float* gain, GainFade* fade, float target, int32_t milliseconds);
// One step of a running fade at time now; at its end the gain is the target and the fade stops.
void GainFade_Advance(float* gain, GainFade* fade, int64_t now);

// One playable sound: an asset of the data file, a buffer sound, a play queue or a stream.
struct CSound
{
    std::string name;
    std::string fileName;  // as the data file gives it; for streams the resolved path
    float gain = 1.0f;     // the current value while a gain fade runs
    float pitch = 1.0f;
    // The sound's entry in an audio data list (its bytes after the length word), when it has one.
    std::span<const std::byte> waveEntry;
    bool hasWaveEntry = false;
    int32_t bufferId = -1;      // buffer sounds: the script buffer they play from
    int32_t waveIndex = 0;      // index into the audio data list
    int32_t bufferHandle = -1;  // the layer buffer holding decoded samples
    GainFade fade;
    bool streamed = false;          // decoded from a file beside the game, opened at play time
    bool compressed = false;        // Ogg bytes in memory, decoded while playing
    bool decompressOnLoad = false;  // Ogg bytes in memory, decoded whole when prepared
    bool destroyed = false;         // streams only
    std::vector<std::byte> compressedData;  // the Ogg bytes of a compressed sound in memory
    std::string resolvedPath;               // a streamed sound's file; empty until resolved
    float length = 0.0f;                    // seconds; -1 for an asset not yet measured
    int32_t rate = 0;
    int32_t channels = 1;
    int64_t totalSamples = 0;
    float startPosition = 0.0f;  // seconds: where the next play starts
    int32_t audioGroup = 0;
    // Play queues only.
    int32_t queueFormat = 0;
    int32_t queueLayout = 0;
    SoundInstance* queueVoice = nullptr;
    bool isQueue = false;

    // Whether the Ogg engine decodes and feeds it (streamed or compressed).
    bool ThroughOgg() const { return streamed || compressed; }
    // Frees the sound's data: the compressed bytes, the path and the layer buffer.
    void FreeData();
    // Deletes the layer buffer when the layer knows it; the handle becomes -1.
    void FreeALBuffer();
};

enum AudioGroupState : int32_t
{
    kAudioGroupUnloaded = 0,
    kAudioGroupLoading = 1,
    kAudioGroupLoaded = 2,
    kAudioGroupUnloading = 3,
};

// An audio group: its state, its sounds and, while it loads, its file and load thread.
struct AudioGroup
{
    int32_t state = kAudioGroupUnloaded;
    int32_t id = 0;
    int32_t soundCount = 0;
    int32_t listed = 0;
    int32_t loadedCount = 0;  // loadedCount and percent: the load thread, under its lock
    int32_t percent = 0;
    ManagedText fileData;
    int fileSize = 0;
    std::string name;
    std::unique_ptr<Thread> loadThread;
    std::vector<CSound*> sounds;
};

// A playing voice. Voice i always plays on source slot i.
struct SoundInstance
{
    bool looping = false;
    std::atomic<bool> active{false};
    int32_t stopCountdown = 0;  // 1 to 3 while a soft stop runs
    bool throughOgg = false;    // played by the Ogg streaming engine
    bool stoppingNow = false;   // an immediate stop was issued, the release is pending
    int32_t sourceSlot = -1;    // index into the source pool
    int32_t id = 0;             // voice id, new for every play
    int32_t soundId = -1;
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    int32_t listenerMask = 1;
    GainFade fade;
    AudioEmitter* emitter = nullptr;

    SoundInstance();
};

// A point sounds play from: the voices on it take its place, gain, pitch and falloff.
struct AudioEmitter
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    bool inUse = false;
    float falloffReference = 100.0f;
    float falloffMaximum = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    int32_t listenerMask = 1;
    std::vector<SoundInstance*> voices;

    void Reset();
    void AddVoice(SoundInstance* voice);
    void RemoveVoice(SoundInstance* voice);
};

// The no-audio flag ("-noaudio"): every audio operation does nothing.
void Audio_SetNoAudio(bool noAudio);
bool Audio_NoAudio();
// The audio-enabled flag: the data file's options turn the engine on; "-noaudio" turns it off.
void Audio_SetEnabled(bool enabled);
bool Audio_Enabled();
// Audio is usable: enabled and no no-audio flag.
bool Audio_Active();

// The AL source names the voices play on, by slot.
std::vector<ALuint>& Audio_SourcePool();
// The voice table: voice i plays on source slot i.
std::vector<std::unique_ptr<SoundInstance>>& Audio_Voices();
// The sound tables: assets by index, buffer sounds, queues and streams by slot.
std::vector<std::unique_ptr<CSound>>& Audio_Sounds();
std::vector<std::unique_ptr<CSound>>& Audio_BufferSounds();
std::vector<std::unique_ptr<CSound>>& Audio_Queues();
std::vector<std::unique_ptr<CSound>>& Audio_Streams();
// The number of voices the pool may hold (the channel count): the pool's size.
int Audio_VoiceLimit();
// The listener mask a new voice or emitter takes (audio_set_listener_mask); 1 at start.
int32_t& Audio_GlobalListenerMask();
// Reads the layer's last error; a non-zero code is logged with the tag (which may be null).
ALenum Audio_CheckALError(const char* tag);
// Logs a pending layer error with a format that takes the code.
void Audio_LogALError(const char* format);

// The sound of an id (asset, buffer sound, queue or stream); null for anything else, an empty
// slot or a destroyed stream.
CSound* Audio_GetSound(int32_t id);

// The emitter table; the record of an id (in use or not), null outside the table or for an
// empty slot.
std::vector<std::unique_ptr<AudioEmitter>>& Audio_Emitters();
AudioEmitter* Audio_GetEmitter(int32_t id);
// The falloff model number (0 to 6 map to the layer's distance models), 0 at start.
int32_t& Audio_FalloffModel();
// The layer model of the stored number; -1 (logged) for an unknown one.
ALenum Audio_CurrentDistanceModel();
// The layer model of a model number; -1 for an unknown one.
ALenum Audio_FalloffToDistanceModel(int32_t model);

// The group table (empty without an "AGRP" chunk); the group of an index, null outside it.
std::vector<std::unique_ptr<AudioGroup>>& AudioGroups();
AudioGroup* AudioGroup_Get(int32_t index);
// Group 0 (the default group) or a group in the Loaded state.
bool AudioGroup_IsLoaded(int32_t group);
// Counts and lists each group's sounds in sound-table order.
void AudioGroup_BuildSoundLists();

}  // namespace runner
