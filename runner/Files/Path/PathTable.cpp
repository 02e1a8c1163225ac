/*
 * Keeps the paths in one vector whose positions are the path indices. Deleting empties a slot
 * instead of erasing it, and new paths go at the end, so an index keeps its meaning until the
 * table is reloaded or freed. Loading and freeing both register the name callbacks, which read the
 * live table.
 */
#include "Files/Path/PathTable.h"

#include "Files/Code/AssetNames.h"
#include "Files/Code/RuntimeError.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace runner
{
namespace
{

struct PathSlot
{
    // Null marks an absent path. The path has its own allocation, so a pointer from Path_Get
    // survives growth of the table, but not deletion of the path or a reload.
    std::unique_ptr<CPath> path;
    std::string name;
};

std::vector<PathSlot> g_paths;

bool InTable(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < g_paths.size();
}

std::string NewPathName(size_t index)
{
    char name[256];
    std::snprintf(name, sizeof(name), "__newpath%zu", index);
    return name;
}

int32_t AppendSlot(std::unique_ptr<CPath> path)
{
    // Taken before the push, so that the name and the returned index agree: with 12 slots present,
    // the new path is "__newpath12" at index 12.
    const size_t index = g_paths.size();
    g_paths.push_back(PathSlot{std::move(path), NewPathName(index)});
    return static_cast<int32_t>(index);
}

// Gives null for an absent path, where Path_GetName gives a placeholder text.
const char* AssetName(int index)
{
    return Path_Exists(index) ? g_paths[static_cast<size_t>(index)].name.c_str() : nullptr;
}

int AssetIndex(const char* name)
{
    return Path_FindIndex(name);
}

const AssetNameTable kPathNames{&AssetName, &AssetIndex};

}  // namespace

bool Path_Load(std::span<const std::optional<PathChunkEntry>> entries)
{
    Path_FreeAll();
    g_paths.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (!entries[i])
        {
            continue;
        }
        g_paths[i].path = std::make_unique<CPath>();
        // The entries are read-only here, so the path is copied and the table does not depend on
        // them afterwards.
        g_paths[i].path->Assign(entries[i]->path);
        g_paths[i].name = entries[i]->name;
    }
    SetAssetNameTable(kAssetPath, &kPathNames);
    return true;
}

void Path_FreeAll()
{
    g_paths.clear();
    // clear() keeps the capacity; this asks for the memory to be released too.
    g_paths.shrink_to_fit();
    SetAssetNameTable(kAssetPath, &kPathNames);
}

void Path_Free()
{
    Path_FreeAll();
}

CPath* Path_Get(int32_t index)
{
    return InTable(index) ? g_paths[static_cast<size_t>(index)].path.get() : nullptr;
}

bool Path_Exists(int32_t index)
{
    return Path_Get(index) != nullptr;
}

// The text belongs to the slot, so use or copy it before the table is changed.
const char* Path_GetName(int32_t index)
{
    return Path_Exists(index) ? g_paths[static_cast<size_t>(index)].name.c_str() : "<undefined>";
}

int32_t Path_FindIndex(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < g_paths.size(); ++i)
    {
        // The path check comes first so that a deleted slot, whose name is empty, cannot match an
        // empty search name.
        if (g_paths[i].path && g_paths[i].name == name)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t Path_TableLength()
{
    return static_cast<int32_t>(g_paths.size());
}

int32_t Path_Count()
{
    int32_t count = 0;
    for (const PathSlot& slot : g_paths)
    {
        count += slot.path ? 1 : 0;
    }
    return count;
}

int32_t Path_Add()
{
    return AppendSlot(std::make_unique<CPath>());
}

int32_t Path_Duplicate(int32_t index)
{
    const CPath* source = Path_Get(index);
    if (source == nullptr)
    {
        return -1;
    }
    auto copy = std::make_unique<CPath>();
    copy->Assign(*source);
    return AppendSlot(std::move(copy));
}

bool Path_Assign(int32_t destination, int32_t source)
{
    const CPath* from = Path_Get(source);
    // The destination need only lie inside the table; an empty slot there is given a new path
    // below.
    if (from == nullptr || !InTable(destination))
    {
        return false;
    }
    // Tested after the source check, so assigning an absent path to itself returns false without
    // the error.
    if (destination == source)
    {
        ReportRuntimeError("ERROR: Can not assign a path to itself!");
        return false;
    }
    PathSlot& slot = g_paths[static_cast<size_t>(destination)];
    if (!slot.path)
    {
        slot.path = std::make_unique<CPath>();
    }
    slot.path->Assign(*from);
    return true;
}

bool Path_Delete(int32_t index)
{
    if (!Path_Exists(index))
    {
        return false;
    }
    PathSlot& slot = g_paths[static_cast<size_t>(index)];
    slot.path.reset();
    slot.name.clear();
    return true;
}

}  // namespace runner
