// The Ogg Vorbis encoder of the wadgen command: 16-bit PCM in, an Ogg Vorbis stream out. It is
// built into the command only, so no program that decodes with the runtime's integer decoder
// also carries the encoder's library (both name their functions alike).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wadgen
{

// Encodes interleaved samples at the given rate and channel count (1 to 255, in the Vorbis
// order of channels) at quality 0.4.
// Returns false with a message when the encoder refuses.
bool EncodeOggVorbis(std::span<const int16_t> samples, int rate, int channels,
                     std::vector<unsigned char>* out, std::string* error);

}  // namespace wadgen
