// The sound assets: the "SOND" reader, the audio data lists ("AUDO" in the data file and in the
// audio-group files), the RIFF WAVE parser, the preparation of each sound's data, the lookups by
// id and name, and the streams game code opens from Ogg files.
//
// Every offset, count and wave index a reader takes from a file is checked against the file; a
// bad sound entry is left out and a bad wave entry gives its sound no data, each with a message
// on the debug console, and the game goes on.
//
// Main thread only, except CSound::PrepareData, which the audio-group load thread also runs.
#pragma once

#include "Files/Sound/Audio_Records.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace runner
{

// The three kind flags of a "SOND" kind value.
struct SoundKindFlags
{
    bool streamed = false;
    bool compressed = false;
    bool decompressOnLoad = false;
};
SoundKindFlags SoundKind_Flags(uint32_t kind);

// The "SOND" reader: the sound table from the chunk at chunkOffset (file offsets count from the
// start of file). False when the chunk itself is unreadable (the table is then left empty).
bool Audio_Load(std::span<const std::byte> file, size_t chunkOffset, size_t chunkLength);
// An audio data list at listOffset of file (offsets inside it count from the start of file):
// every sound of group `group` (every sound, when there are no audio groups) gets its wave
// entry. False when the list itself is unreadable.
bool Audio_WAVs(std::span<const std::byte> file, size_t listOffset, size_t listLength,
                int32_t group);
// Builds the groups' sound lists, then prepares the data of every sound of group 0.
void Audio_PrepareSounds();
// Prepares a sound's data for playing (a buffer, the compressed bytes or a path) when it
// belongs to group.
void CSound_PrepareData(CSound* sound, int32_t group);

// An in-memory RIFF WAVE image into a new layer buffer (which points into the image); 0 when the
// image is refused.
ALuint LoadWAVFromMemory(std::span<const std::byte> image);

// Asset index of the last sound with exactly this name, or -1.
int32_t Audio_FindSoundByName(const std::string& name);
// The asset's name; "<undefined>" for anything else (a voice id names its sound).
std::string Audio_GetName(int32_t id);

// audio_create_stream: a stream of an Ogg file of the save area or the program folder.
int32_t Audio_CreateStream(const char* fileName);
// audio_destroy_stream: 1, or -1 for an id that names no stream.
int32_t Audio_DestroyStream(int32_t id);

}  // namespace runner
