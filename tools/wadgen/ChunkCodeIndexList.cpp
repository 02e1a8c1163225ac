// The GLOB and KFEN chunk writer: a u32 count and the code indices.
#include "wadgen/Scripts.h"

namespace wadgen
{

void addCodeIndexChunk(DataFile& file, std::string_view tag, const std::vector<uint32_t>& indices)
{
    file.addChunk(tag, [&](ChunkWriter& w) {
        w.u32(static_cast<uint32_t>(indices.size()));
        for (const uint32_t index : indices)
        {
            w.u32(index);
        }
    });
}

}  // namespace wadgen
