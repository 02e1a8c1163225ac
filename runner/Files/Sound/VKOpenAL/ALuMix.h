// The mixer's sums: the fetched frames of a source added into the block's float mix over the
// device's output slots, each slot's gain ramping from the last block's to this one's, and the
// finished mix converted into the device's sample format.
//
// Thread safety: the mixer's thread (ALu.h).
#pragma once

#include "Files/Sound/VKOpenAL/ALCdeviceRecord.h"

#include <cstddef>
#include <span>

namespace runner
{

// Adds frames fetched frames of one source (in, interleaved sourceChannels floats a frame) into
// out (interleaved deviceChannels a frame), each slot's gain moving linearly from start to end
// over the first rampLength frames; start is left where each ramp got to.
void MixSourceIntoOutput(int sourceChannels, const float* in, int deviceChannels, float* out,
                         float* start, const float* end, int rampLength, int frames);

// The mix, interleaved floats, as the device's samples into output (as many samples as the mix
// holds): 16-bit truncated toward zero after clamping, floats as they are, and silence on an
// 8-bit device.
void ConvertOutput(const ALCdevice_struct& device, std::span<const float> mixed,
                   std::span<std::byte> output);

}  // namespace runner
