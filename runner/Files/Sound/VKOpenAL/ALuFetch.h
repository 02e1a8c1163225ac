// The mixer's reading of a source: where its playing position goes in its buffer (looping, over
// a queue) and its frames read as floats, one per source channel, resampled from the buffer's
// rate to the device's with a 14-bit fixed-point step and linear interpolation.
//
// Thread safety: the mixer's thread, under the context's lock (ALu.h).
#pragma once

#include "Files/Sound/VKOpenAL/ALCdeviceRecord.h"

#include <cstdint>
#include <span>

namespace runner
{

// A position's fraction of a frame: 14 bits.
inline constexpr uint32_t kFractionBits = 14;
inline constexpr uint32_t kFractionOne = 1u << kFractionBits;
inline constexpr uint32_t kFractionMask = kFractionOne - 1;
// The largest step: 1024 buffer frames per output frame. Pitch has no upper bound and the
// emitter pitch multiplies it; the clamp keeps the fixed-point sums far from overflowing.
inline constexpr uint32_t kMaxStep = 1024u * kFractionOne;

// The 14-bit fixed-point step of a source on the device (frames of the buffer per output frame
// times 16384).
uint32_t SourceStep(const ALSourceRecord& source, const ALBufferRecord& buffer,
                    const ALCdevice_struct& device);

// Where a playing position goes when it reaches or passes the end of its buffer. Returns false
// when the source runs out (no loop, no next buffer). A looping buffer wraps as often as the
// step crossed its end; a queue moves on over as many buffers as the position passed (counted in
// *buffersPassed when it is not null).
bool WrapPosition(const ALSourceRecord& source, const ALBufferRecord*& buffer, uint64_t& position,
                  int* buffersPassed);

// A fetch routine: fills out, whole frames of one float per source channel, from the source's
// position on (on copies: the source does not move); returns the frames fetched (fewer when a
// non-looping source runs out).
using FetchRoutine = int (*)(std::span<float> out, const ALBufferRecord* buffer,
                             const ALSourceRecord* source, const ALCdevice_struct* device);
// The fetch routine of a buffer format, or null when the mixer has none.
FetchRoutine FetchRoutineFor(int channels, int bytes);

}  // namespace runner
