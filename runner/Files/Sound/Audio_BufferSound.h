// Sounds made by game code: buffer sounds play raw 8-bit or 16-bit PCM straight from a script
// buffer (holding one reference on it), play queues play buffer sounds one after another and
// report each finished one as event 74, and recorders capture 16 kHz mono 16-bit sound and
// deliver it in new buffers as event 73. Freeing a buffer sound and giving back a queue's played
// buffers stop and release voices, so these live with the voices (Audio_Voice.h).
//
// Main thread only.
#pragma once

#include "Files/Sound/Audio_Records.h"

#include <cstdint>

namespace runner
{

constexpr int32_t kAudioMono = 0;
constexpr int32_t kAudioStereo = 1;
constexpr int32_t kAudio3D = 2;

int32_t Audio_CreateBufferSound(int32_t buffer, int32_t format, int32_t rate, int32_t offset,
                                int32_t length, int32_t layout);

int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t layout);
int32_t Audio_QueueSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
int32_t Audio_FreePlayQueue(int32_t queue);
// The queue step of the audio tick.
void Audio_TickQueues();

int32_t Audio_EnumerateRecorders();
int32_t Audio_GetRecorderInfo(int32_t index);
int32_t Audio_StartRecording(int32_t index);
int32_t Audio_StopRecording(int32_t recorder);
// The recording step of the audio tick.
void Audio_TickRecorders();

// Frees every buffer sound, queue and recorder (the end of a run).
void Audio_FreeBufferSounds();

}  // namespace runner
