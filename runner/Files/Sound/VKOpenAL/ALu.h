// The mixer: turns the playing sources of the current context into blocks of interleaved output
// frames in the device's format. Every source is resampled from its buffer's rate to the device
// rate with a 14-bit fixed-point step and linear interpolation, panned over the device's
// speakers through the panning table, and faded from the previous block's gains to the new ones
// across the block.
//
// Thread safety: MixData and AdvanceSources run on the device thread and hold the context's
// "ALC" lock for their whole body. The scratch buffers belong to that one thread.
#pragma once

#include "Files/Sound/VKOpenAL/ALCdeviceRecord.h"

#include <cstdint>
#include <string_view>

namespace runner
{

// Fills output with frames interleaved frames in the device format.
void MixData(ALCdevice_struct* device, void* output, int frames, bool pan);
// Moves every playing source on by the frames of the block just mixed.
void AdvanceSources(ALCdevice_struct* device, int frames);
// The panning channel count, speaker map and panning table of the device's format.
void InitPanning(ALCdevice_struct* device);
// Applies the speaker angles of the configuration text named by key (radians in angles, one per
// entry of map), then sorts the ring by ascending angle.
void ApplySpeakerLayout(const char* key, float* angles, int32_t* map, int count);
// The same on a configuration text given directly.
void ApplySpeakerLayoutText(std::string_view key, std::string_view text, float* angles,
                            int32_t* map, int count);

// The configuration hooks of the layer: both give the default.
const char* ReadConfigText(const char* block, const char* key, const char* defaultValue);
bool ReadConfigFlag(const char* block, const char* key, bool defaultValue);

// How much of a stereo source's channel j goes into output slot k of a device with the given
// channel count.
float StereoUpmixGain(int sourceChannels, int deviceChannels, int j, int k);

// A fetch routine: reads frames output frames of the source (from its position, on copies) as
// floats, one per source channel; returns the frames fetched (fewer when a non-looping source
// runs out).
using FetchRoutine = int (*)(float* out, int frames, const ALBufferRecord* buffer,
                             const ALSourceRecord* source, const ALCdevice_struct* device);
// The fetch routine of a buffer format, or null when the mixer has none.
FetchRoutine FetchRoutineFor(int channels, int bytes);

// The 14-bit fixed-point step of a source on the device (frames of the buffer per output frame
// times 16384).
uint32_t SourceStep(const ALSourceRecord& source, const ALBufferRecord& buffer,
                    const ALCdevice_struct& device);

}  // namespace runner
