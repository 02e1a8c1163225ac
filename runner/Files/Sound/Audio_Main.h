// The audio engine's start-up and per-frame entry points: the start of the output device, the
// source pool's life cycle, the audio tick and the end of a run, over the records of
// Audio_Records.h.
#pragma once

#include "Files/Sound/Audio_Records.h"

#include <cstdint>

namespace runner
{

// The audio hardware's start-up: opens the output device and its context once, unless the
// no-audio flag is set; a pending layer error is logged.
void SoundHardware_Init();
// The engine's start-up (the first step of the game's preparation): the hardware, then, when
// audio is enabled, the listener, the 128 sources, the distance model and the listener's place.
void Audio_Init();

// Makes count sources (the pool) and one idle voice per source; the Ogg engine's channels
// follow.
void Audio_CreateSources(int count);
// The channel count the source pool is built with for a requested count: rounded up to a
// multiple of the Ogg engine's four thread groups, so that every voice has an Ogg channel.
int Audio_RoundChannelCount(int count);
// audio_channel_num: rebuilds the pool for a new channel count (at least 2, rounded up).
void Audio_SetChannelCount(int count);

// Once per frame, before the step: audio groups, the listener, the Ogg engine, fades, soft
// stops, emitters, recorders and play queues.
void Audio_Tick();
// The text and rectangle operations the audio debug views draw with: the debug overlay's, in
// window pixels, colours as vertex colour words. The text operations return the width drawn.
struct AudioDebugPen
{
    void (*fillRect)(float x, float y, float width, float height, uint32_t colour) = nullptr;
    int (*printOutlined)(float x, float y, uint32_t outline, uint32_t colour, const char* format,
                         ...) __attribute__((format(printf, 5, 6))) = nullptr;
    int (*textWidth)(const char* text, int maxCharacters) = nullptr;  // -1: the whole text
    int (*lineHeight)() = nullptr;
};
// The audio debug views, drawn by the debug overlay with its pen: the sources of the context,
// and the sync group chosen by audio_sync_group_debug.
void Audio_DrawDebug(const AudioDebugPen& pen);
void Audio_DrawSyncDebug(const AudioDebugPen& pen);
// The time of the current audio tick (microseconds).
int64_t Audio_TickTime();

// Frees every sound, voice, emitter and table (the end of a run).
void Audio_Shutdown();

}  // namespace runner
