// The VARI chunk writer.
#include "wadgen/Code.h"

namespace wadgen
{

namespace
{

void firstUse(ChunkWriter& w, const CodeLayout& layout, const Variable& v)
{
    // A variable without uses gets first-use offset 0, as does one whose first use names an entry
    // the layout has no label for.
    if (v.uses.empty() || v.uses.front().entry >= layout.bytecode.size())
    {
        w.u32(0);
        return;
    }
    // The byte offset within the entry travels as the addend: bytecode starting at file offset
    // 1000 with a use at 12 resolves to 1012.
    w.recordRef(layout.bytecode[v.uses.front().entry], v.uses.front().offset);
}

}  // namespace

void addVariableChunk(DataFile& file, const CodeProgram& program, const CodeLayout& layout,
                      uint8_t formatVersion)
{
    const bool newLayout = formatVersion >= kNewCodeFormat;
    file.addChunk("VARI", [&](ChunkWriter& w) {
        // Only the newer format has these three header words.
        if (newLayout)
        {
            w.u32(program.globalCount);
            w.u32(program.instanceCount);
            w.u32(program.largestLocalCount);
        }
        for (const Variable& v : program.variables)
        {
            w.stringRef(v.name);
            if (newLayout)
            {
                w.i32(v.instanceKind);
                w.i32(v.variableId);
            }
            // Counts all uses, while the next word locates only the first.
            w.u32(static_cast<uint32_t>(v.uses.size()));
            firstUse(w, layout, v);
        }
    });
}

}  // namespace wadgen
