// The path table: the paths of the PATH chunk and those made at run time (path_add,
// path_duplicate), each at its index with its name. An empty slot is an absent path; paths made
// at run time are named "__newpath<index>".
//
// The table is emptied before the chunk pass, filled from the chunk's entries, and freed with the
// game data. It names the paths for asset lookups (asset_get_index and the tag store).
//
// Thread: main thread.
#pragma once

#include "Files/Path/PathChunk.h"

#include <cstdint>
#include <optional>
#include <span>

namespace runner
{

// The table gets one slot per entry; each present entry becomes a path with a copy of its name.
bool Path_Load(std::span<const std::optional<PathChunkEntry>> entries);
// Deletes every path; the table is empty (before the chunk pass, and when the game data is
// freed).
void Path_FreeAll();
void Path_Free();

CPath* Path_Get(int32_t index);
bool Path_Exists(int32_t index);
// The name, or "<undefined>" for an absent path.
const char* Path_GetName(int32_t index);
// The lowest index of a path with exactly that name, -1 when none.
int32_t Path_FindIndex(const char* name);
// Number of slots, present or not.
int32_t Path_TableLength();
// Number of paths in use.
int32_t Path_Count();

// path_add: a new empty path at a new index.
int32_t Path_Add();
// path_duplicate: a copy at a new index, -1 when the source is absent.
int32_t Path_Duplicate(int32_t index);
// path_assign: false when the source is absent or the destination is outside the table, and
// with the error "ERROR: Can not assign a path to itself!" when both are one path.
bool Path_Assign(int32_t destination, int32_t source);
// path_delete: false when the path is absent.
bool Path_Delete(int32_t index);

}  // namespace runner
