// ChunkSond: the sound chunks "SOND" (the sound table), "AGRP" (the audio groups) and "AUDO"
// (the wave data), and the audio-group files "audiogroup%d.dat".
//
// "SOND": u32 count, count u32 entry offsets (0 = empty slot); an entry is 36 bytes: name
// offset, kind, an unread word, file-name offset, an unread word, f32 gain, an unread word,
// i32 audio group, i32 wave index. Kinds: 0 plain WAV in memory, 1-100 streamed Ogg file,
// 101 WAV in memory, 102 Ogg in memory decoded while playing, 103 Ogg decoded when loaded.
// "AGRP": u32 count, count u32 offsets of entries of one u32 name offset each.
// "AUDO": u32 count, count u32 offsets of wave entries (0 = none), each a u32 byte length and the
// bytes, offsets counted from the start of the containing file.
// An audio-group file: 8 unread bytes, "AUDO", a u32 length (not 0), then the same list with
// offsets counted from byte 0 of the group file.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

constexpr uint32_t kSoundWav = 101;
constexpr uint32_t kSoundStreamed = 100;
constexpr uint32_t kSoundCompressed = 102;
constexpr uint32_t kSoundDecompressOnLoad = 103;

struct SoundEntry
{
    std::string name;
    uint32_t kind = kSoundWav;
    std::string fileName;
    float gain = 1.0f;
    int32_t group = 0;
    int32_t waveIndex = 0;
};

void addSoundChunk(DataFile& file, const std::vector<std::optional<SoundEntry>>& sounds);
void addAudioGroupChunk(DataFile& file, const std::vector<std::string>& names);
void addAudioDataChunk(DataFile& file, const std::vector<std::optional<Bytes>>& waves);
// The bytes of an audio-group file holding these waves.
Bytes makeAudioGroupFile(const std::vector<std::optional<Bytes>>& waves);

}  // namespace wadgen
