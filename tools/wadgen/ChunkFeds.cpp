#include "wadgen/ChunkFeds.h"

namespace wadgen
{

void writeEffectChunk(ChunkWriter& w, const std::vector<EffectDescriptionData>& effects)
{
    w.u32(0);
    w.u32(static_cast<uint32_t>(effects.size()));
    std::vector<Label> entries;
    for (size_t i = 0; i < effects.size(); ++i)
    {
        entries.push_back(w.file().newLabel());
        w.recordRef(entries.back());
    }
    for (size_t i = 0; i < effects.size(); ++i)
    {
        w.bind(entries[i]);
        w.stringRef(effects[i].name);
        w.stringRef(effects[i].json);
    }
}

void addEffectChunk(DataFile& file, const std::vector<EffectDescriptionData>& effects)
{
    file.addChunk("FEDS", [&](ChunkWriter& w) { writeEffectChunk(w, effects); });
}

}  // namespace wadgen
