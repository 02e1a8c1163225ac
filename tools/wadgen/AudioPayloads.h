// Sound payloads for test data: tones as 16-bit samples, RIFF WAVE files and Ogg Vorbis streams.
// The Ogg encoding runs the wadgen command (which carries the encoder), so that programs that
// link this library keep only the runtime's decoder.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wadgen
{

// frames of a sine of the given frequency and peak (0..1) at rate, the same on every channel.
std::vector<int16_t> SineSamples(double frequency, double peak, int rate, int channels, int frames);
// A RIFF WAVE file of 16-bit PCM.
Bytes MakeWav(std::span<const int16_t> samples, int rate, int channels);
// An Ogg Vorbis stream of the samples; empty, with *error set, when the encoder fails.
Bytes EncodeOgg(std::span<const int16_t> samples, int rate, int channels, std::string* error);

// Damaged Ogg streams for tests. OggWithLastGranule: the stream with the granule position of its
// last page set to granule, so that it claims another length than it decodes to.
// OggWithLastGranule needs a stream of more than one audio page. OggWithoutSamples: the stream's
// header pages and its first audio packet alone (which decodes to no samples), then an empty
// last page whose granule position is granule.
Bytes OggWithLastGranule(const Bytes& ogg, int64_t granule);
Bytes OggWithoutSamples(const Bytes& ogg, int64_t granule);

}  // namespace wadgen
