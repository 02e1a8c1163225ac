// ChunkTable: the tags the chunk pass knows, the reader each is handed to, and the order rules
// between chunks that the readers rely on.
//
// A reader gets the loader state, the binder and log, the whole file block, the chunk's data and
// its ChunkRef. It returns an error naming the chunk when the data is bad; the pass then stops.
// Readers of subsystems that are not built yet accept their chunk and do nothing.
#pragma once

#include "Files/Code/LoadBinder.h"
#include "Platform/GameFile.h"
#include "Platform/Result.h"

#include <span>
#include <string_view>
#include <vector>

namespace runner
{

struct LoaderState;

struct ChunkContext
{
    LoaderState& state;
    LoadBinder& binder;
    LoadLog& log;
    std::span<std::byte> file;  // the whole file block
    std::span<std::byte> data;  // this chunk's data
    const ChunkRef& chunk;
};

using ChunkReader = Result<void> (*)(ChunkContext& context);

struct ChunkTableRow
{
    std::string_view tag;
    ChunkReader reader = nullptr;
};

// Every tag of the chunk pass with its reader.
std::span<const ChunkTableRow> ChunkTable();

// The row of a tag in a table, or null.
const ChunkTableRow* FindChunkRow(std::span<const ChunkTableRow> table, std::string_view tag);

// Checks the rules the readers rely on (chunks of length 0 are ignored): exactly one game header
// chunk ("GEN8", "GEN7" or "GENL") exists and comes before every chunk whose layout depends on the
// format version; "TPAG" and "TGIN" come before "TXTR"; "TPAG" comes before "EMBI"; "OPTN"
// comes before "AGRP".
Result<void> CheckChunkOrder(const std::vector<ChunkRef>& chunks);

// True for the game header tags.
bool IsHeaderTag(std::string_view tag);

}  // namespace runner
