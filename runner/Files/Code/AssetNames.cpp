#include "Files/Code/AssetNames.h"

#include "Files/Code/GameFormat.h"

namespace runner
{

namespace
{

// The table in use and the runner's own row of each kind, filled as the program starts.
const AssetNameTable* g_tables[kAssetKindCount] = {};
const AssetNameTable* g_ownTables[kAssetKindCount] = {};

// Kinds 4 and 9 share the background and tileset table; it is kept under kind 4.
int TableSlot(int kind)
{
    return kind == kAssetTileset ? kAssetBackground : kind;
}

// The search order of Asset_FindByName; the background step answers kind 9 when the game header
// has the version-2 flag (major version 2 or more), else 4.
constexpr int kSearchOrder[] = {kAssetObject, kAssetSprite, kAssetSound,    kAssetBackground,
                                kAssetPath,   kAssetFont,   kAssetTimeline, kAssetScript,
                                kAssetRoom,   kAssetShader, kAssetSequence, kAssetAnimCurve};

}  // namespace

void SetAssetNameTable(int kind, const AssetNameTable* table)
{
    if (kind < 0 || kind >= kAssetKindCount)
    {
        return;
    }
    const int slot = TableSlot(kind);
    g_tables[slot] = table != nullptr ? table : g_ownTables[slot];
}

void SetOwnAssetNameTable(int kind, const AssetNameTable* table)
{
    if (kind < 0 || kind >= kAssetKindCount)
    {
        return;
    }
    const int slot = TableSlot(kind);
    if (g_tables[slot] == g_ownTables[slot])
    {
        g_tables[slot] = table;
    }
    g_ownTables[slot] = table;
}

const char* Asset_GetName(int index, int kind)
{
    if (kind < 0 || kind >= kAssetKindCount || kind == kAssetSound)
    {
        return nullptr;
    }
    const AssetNameTable* table = g_tables[TableSlot(kind)];
    if (table == nullptr || table->getName == nullptr)
    {
        return nullptr;
    }
    return table->getName(index);
}

int Asset_FindByName(const char* name, int* kind)
{
    *kind = -1;
    if (name == nullptr)
    {
        return -1;
    }
    for (int step : kSearchOrder)
    {
        const AssetNameTable* table = g_tables[step];
        if (table == nullptr || table->findIndex == nullptr)
        {
            continue;
        }
        const int index = table->findIndex(name);
        if (index < 0)
        {
            continue;
        }
        if (step == kAssetBackground)
        {
            *kind = g_version2 ? kAssetTileset : kAssetBackground;
        }
        else
        {
            *kind = step;
        }
        return index;
    }
    return -1;
}

}  // namespace runner
