/*
 * Writes the sound table, the audio groups and the wave data as chunks, and builds separate
 * audio-group files in memory. The chunk writers first emit a count and a list of references to
 * new labels, then bind each label where its entry begins. The group file is made without a
 * ChunkWriter, so its offsets are reserved as zeros and patched once the positions are known.
 */
#include "wadgen/ChunkSond.h"

#include <cstring>

namespace wadgen
{

namespace
{

void PutU32(Bytes& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
    }
}

void PatchU32(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

void addSoundChunk(DataFile& file, const std::vector<std::optional<SoundEntry>>& sounds)
{
    file.addChunk("SOND", [&](ChunkWriter& w) {
        std::vector<Label> entries;
        w.u32(static_cast<uint32_t>(sounds.size()));
        for (const auto& sound : sounds)
        {
            if (sound)
            {
                entries.push_back(w.file().newLabel());
                w.recordRef(entries.back());
            }
            else
            {
                w.nullRef();
            }
        }
        // Labels exist for filled slots alone, so a separate cursor pairs them up in the same
        // order: for {A, empty, C} the second label belongs to C, although its slot index is 2.
        size_t next = 0;
        for (const auto& sound : sounds)
        {
            if (!sound)
            {
                continue;
            }
            w.bind(entries[next++]);
            w.stringRef(sound->name);
            w.u32(sound->kind);
            w.u32(0);
            w.stringRef(sound->fileName);
            w.u32(0);
            w.f32(sound->gain);
            w.u32(0);
            w.i32(sound->group);
            w.i32(sound->waveIndex);
        }
    });
}

void addAudioGroupChunk(DataFile& file, const std::vector<std::string>& names)
{
    file.addChunk("AGRP", [&](ChunkWriter& w) {
        std::vector<Label> entries;
        w.u32(static_cast<uint32_t>(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
        {
            entries.push_back(w.file().newLabel());
            w.recordRef(entries.back());
        }
        for (size_t i = 0; i < names.size(); ++i)
        {
            w.bind(entries[i]);
            w.stringRef(names[i]);
        }
    });
}

void addAudioDataChunk(DataFile& file, const std::vector<std::optional<Bytes>>& waves)
{
    file.addChunk("AUDO", [&](ChunkWriter& w) {
        std::vector<Label> entries;
        w.u32(static_cast<uint32_t>(waves.size()));
        for (const auto& wave : waves)
        {
            if (wave)
            {
                entries.push_back(w.file().newLabel());
                w.recordRef(entries.back());
            }
            else
            {
                w.nullRef();
            }
        }
        size_t next = 0;
        for (const auto& wave : waves)
        {
            if (!wave)
            {
                continue;
            }
            w.bind(entries[next++]);
            // A wave that is present but has no bytes still gets an entry, with length 0, unlike
            // an empty slot, which has no entry at all.
            w.u32(static_cast<uint32_t>(wave->size()));
            w.bytes(*wave);
        }
    });
}

Bytes makeAudioGroupFile(const std::vector<std::optional<Bytes>>& waves)
{
    Bytes out;
    // The explicit length 12 keeps the embedded zero bytes; without it the string would end after
    // FORM.
    for (char c : std::string("FORM\0\0\0\0AUDO", 12))
    {
        out.push_back(static_cast<std::byte>(c));
    }
    const size_t lengthAt = out.size();
    PutU32(out, 0);
    const size_t listAt = out.size();
    PutU32(out, static_cast<uint32_t>(waves.size()));
    const size_t offsetsAt = out.size();
    for (size_t i = 0; i < waves.size(); ++i)
    {
        // A slot without a wave keeps this 0 as its offset.
        PutU32(out, 0);
    }
    for (size_t i = 0; i < waves.size(); ++i)
    {
        if (!waves[i])
        {
            continue;
        }
        PatchU32(out, offsetsAt + 4 * i, static_cast<uint32_t>(out.size()));
        PutU32(out, static_cast<uint32_t>(waves[i]->size()));
        out.insert(out.end(), waves[i]->begin(), waves[i]->end());
    }
    // Counts from the wave count to the end, so it is at least 4 even without waves. For {empty, 3
    // bytes} the record starts at 28 and the file ends at 35, which gives 19 here and 27 at byte
    // 4.
    PatchU32(out, lengthAt, static_cast<uint32_t>(out.size() - listAt));
    PatchU32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

}  // namespace wadgen
