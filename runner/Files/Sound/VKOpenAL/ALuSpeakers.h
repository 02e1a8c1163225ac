// The speakers of the mixer's devices: the configuration text that moves the speakers of a
// layout round the listener ("fl = -30, fr = 30, ..."), and how much of each channel of a mono or
// stereo source goes into each output slot of a device when its gains are the same on every slot
// (the up-mix).
//
// Thread safety: plain functions of their arguments; the configuration hooks read nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace runner
{

// Applies the speaker angles of the configuration text named by key (radians in angles, one per
// entry of map), then sorts the ring by ascending angle.
void ApplySpeakerLayout(const char* key, float* angles, int32_t* map, int count);
// The same on a configuration text given directly: entries "name = degrees" apart by commas, the
// names short ("fl") or long ("front-left"); an unknown name or an angle outside -180 to 180 is
// told on the debug console and left out, an entry without a name or "=" is passed over.
void ApplySpeakerLayoutText(std::string_view key, std::string_view text, float* angles,
                            int32_t* map, int count);

// The configuration hooks of the layer: both give the default.
const char* ReadConfigText(const char* block, const char* key, const char* defaultValue);
bool ReadConfigFlag(const char* block, const char* key, bool defaultValue);

// How much of a stereo source's channel j goes into output slot k of a device with the given
// channel count: a mono source goes whole into every slot; a stereo source's left channel into
// the left slots, its right into the right ones, half of each into a centre and the LFE (and the
// back centre of 6.1), half of each into a mono device.
float StereoUpmixGain(int sourceChannels, int deviceChannels, int j, int k);

}  // namespace runner
