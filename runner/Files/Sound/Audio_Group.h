// Audio groups: the "AGRP" reader, the group files "audiogroup%d.dat" read from the program
// folder and prepared on an "Audio group load thread", and the states each group goes through:
// 0 Unloaded -> 1 Loading... -> 2 Loaded (event 72 in the frame it turns loaded) -> 3
// Unloading... -> 0 once none of its voices sounds. Group 0 is the default group: always loaded,
// never a file.
//
// The state is written by the main thread only; the load thread writes the loaded count and the
// percent under its thread record's lock.
#pragma once

#include "Files/Sound/Audio_Records.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace runner
{

// The "AGRP" reader. False when the chunk is unreadable (the table is then left empty).
bool AudioGroup_Load(std::span<const std::byte> file, size_t chunkOffset, size_t chunkLength);

int32_t AudioGroup_LoadProgress(int32_t group);
std::string AudioGroup_GetName(int32_t group);
// audio_group_load: reads the group file and starts its load thread; false when refused.
bool LoadAudioGroup(int32_t group);
// audio_group_unload: stops the group's voices softly; the data goes once they are silent.
bool UnloadAudioGroup(int32_t group);
// Once per frame from the audio tick.
void UpdateAudioGroups();
// Whether no active voice plays a sound of the group.
bool Audio_IsGroupSilent(int32_t group);
// Stops every voice of the group softly.
void Audio_GroupStopAll(int32_t group);
// Sets the gain of every asset of the group (over milliseconds).
void Audio_GroupSetGain(int32_t group, float gain, int32_t milliseconds);
// Waits for every load thread and empties the table.
void AudioGroup_FreeAll();

}  // namespace runner
