// The FUNC chunk writer, with the code-locals list of the newer format.
#include "wadgen/Code.h"

namespace wadgen
{

void addFunctionChunk(DataFile& file, const CodeProgram& program, const CodeLayout& layout,
                      uint8_t formatVersion)
{
    const bool newLayout = formatVersion >= kNewCodeFormat;
    file.addChunk("FUNC", [&](ChunkWriter& w) {
        if (newLayout)
        {
            w.u32(static_cast<uint32_t>(program.functions.size()));
        }
        for (const Function& f : program.functions)
        {
            w.stringRef(f.name);
            w.u32(static_cast<uint32_t>(f.uses.size()));
            if (f.uses.empty() || f.uses.front().entry >= layout.bytecode.size())
            {
                w.u32(0);
            }
            else
            {
                w.recordRef(layout.bytecode[f.uses.front().entry], f.uses.front().offset);
            }
        }
        if (!newLayout)
        {
            return;
        }
        w.u32(static_cast<uint32_t>(program.codeLocals.size()));
        for (const CodeLocalsRow& row : program.codeLocals)
        {
            w.i32(static_cast<int32_t>(row.localNames.size()));
            w.stringRefOrNull(row.codeName);
            for (const auto& local : row.localNames)
            {
                w.i32(0);
                w.stringRefOrNull(local);
            }
        }
    });
}

}  // namespace wadgen
