// The audio engine's records and its start-up and per-frame entry points, as far as the software
// audio layer and the Ogg streaming engine need them: the sound and voice records they read, the
// source pool the voices play on, the no-audio flag, the start of the output device and the
// audio tick.
//
// Main thread only, except where a record's field says which thread writes it.
#pragma once

#include "Files/Sound/VKOpenAL/VKOpenAL.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

// A sound asset as the Ogg engine reads it.
struct CSound
{
    std::string name;
    float gain = 1.0f;
    bool streamed = false;                  // decoded from a file beside the game
    std::vector<std::byte> compressedData;  // the Ogg bytes of a compressed sound in memory
    std::string fileName;                   // the stream's file name, as the data file gives it
    std::string resolvedPath;               // found in the program folder; empty until found
    float startPosition = 0.0f;             // seconds: where the next play starts
    float length = 0.0f;                    // seconds
    int32_t rate = 0;
    int32_t channels = 0;
    int64_t totalSamples = 0;
    bool destroyed = false;

    // Frees the sound's data (the compressed bytes).
    void FreeData();
};

// A playing voice as the Ogg engine reads it.
struct SoundInstance
{
    bool looping = false;
    std::atomic<bool> active{false};
    bool throughOgg = false;  // played by the Ogg streaming engine
    int32_t sourceSlot = -1;  // index into the source pool
    int32_t listenerMask = 1;
};

// The no-audio flag ("-noaudio"): every audio operation does nothing.
void Audio_SetNoAudio(bool noAudio);
bool Audio_NoAudio();

// The audio hardware's start-up: opens the output device and its context once, unless the
// no-audio flag is set; a pending layer error is logged.
void SoundHardware_Init();

// The AL source names the voices play on, by slot.
std::vector<ALuint>& Audio_SourcePool();
// The voice table: voice i plays on source slot i.
std::vector<std::unique_ptr<SoundInstance>>& Audio_Voices();
// The sound table.
std::vector<std::unique_ptr<CSound>>& Audio_Sounds();
// Makes count sources (the pool) and one voice per source; the Ogg engine's channels follow.
void Audio_CreateSources(int count);
// The channel count the source pool is built with for a requested count: rounded up to a
// multiple of the Ogg engine's four thread groups, so that every voice has an Ogg channel.
int Audio_RoundChannelCount(int count);

// Reads the layer's last error; a non-zero code is logged with the tag (which may be null).
ALenum Audio_CheckALError(const char* tag);
// Gives a voice back: no longer active.
void Audio_ReleaseVoice(SoundInstance& voice);

// Once per frame, before the step: stamps the audio tick time that starting sources take and
// lets the Ogg engine hand back finished voices.
void Audio_Tick();

}  // namespace runner
