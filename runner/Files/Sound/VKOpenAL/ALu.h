// The mixer: turns the playing sources of the current context into blocks of interleaved output
// frames in the device's format. Every source is resampled from its buffer's rate to the device
// rate with a 14-bit fixed-point step and linear interpolation (ALuFetch.h), panned over the
// device's speakers through the panning table (ALuPanning.cpp, from the speaker layouts of
// ALuSpeakers.h), added into the block's mix with its gains faded from the previous block's to
// the new ones across the block, and the mix converted into the device's samples (ALuMix.h).
//
// Thread safety: MixData and AdvanceSources run on the device thread and hold the context's
// "ALC" lock for their whole body. The scratch buffers belong to that one thread.
#pragma once

#include "Files/Sound/VKOpenAL/ALCdeviceRecord.h"

#include <cstddef>
#include <span>

namespace runner
{

// Fills output with interleaved frames in the device format: as many whole frames as it holds
// (silence without a current context).
void MixData(ALCdevice_struct* device, std::span<std::byte> output, bool pan);
// Moves every playing source on by the frames of the block just mixed.
void AdvanceSources(ALCdevice_struct* device, int frames);
// The panning channel count, speaker map and panning table of the device's format.
void InitPanning(ALCdevice_struct* device);

}  // namespace runner
