// The SCPT chunk writer.
#include "wadgen/Scripts.h"

namespace wadgen
{

// Writes the count, one offset per script slot, then a name reference and code index for each
// filled slot.
void addScriptChunk(DataFile& file, const std::vector<std::optional<ScriptEntry>>& scripts)
{
    file.addChunk("SCPT", [&](ChunkWriter& w) {
        w.u32(static_cast<uint32_t>(scripts.size()));
        std::vector<Label> entries;
        for (const auto& script : scripts)
        {
            // An empty slot gets a label too, never recorded or bound, so that entries[i] belongs
            // to scripts[i] in the loop below.
            entries.push_back(file.newLabel());
            if (script)
            {
                w.recordRef(entries.back());
            }
            else
            {
                w.nullRef();
            }
        }
        for (size_t i = 0; i < scripts.size(); ++i)
        {
            if (scripts[i])
            {
                w.bind(entries[i]);
                w.stringRef(scripts[i]->name);
                w.u32(scripts[i]->codeIndex);
            }
        }
    });
}

}  // namespace wadgen
