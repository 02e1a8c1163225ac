#include "Files/Function/AssetNames.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameData.h"
#include "Files/Script/Script_Main.h"

namespace runner
{

namespace
{

// The rows of the tables that exist: object types, scripts and rooms. A script's asset index is
// its script id; a plain table index names the same script.
const char* ObjectAssetName(int index)
{
    return Object_Exists(index) ? Object_GetName(index) : nullptr;
}

const char* ScriptAssetName(int index)
{
    const int slot = index >= kScriptIdBase ? index - kScriptIdBase : index;
    return Script_Get(slot) != nullptr ? Script_GetName(index) : nullptr;
}

// A room's name lives in the room table; an absent or nameless room has none.
const char* RoomAssetName(int index)
{
    const std::string* name = Room_NameOf(Room_Table(), index);
    return name != nullptr ? name->c_str() : nullptr;
}

int RoomAssetIndex(const char* name)
{
    return Room_FindIndex(name != nullptr ? name : "");
}

const AssetNameTable kObjectTable{ObjectAssetName, Object_FindIndex};
const AssetNameTable kScriptTable{ScriptAssetName, Script_FindId};
const AssetNameTable kRoomTable{RoomAssetName, RoomAssetIndex};

const AssetNameTable* BuiltInTable(int kind)
{
    switch (kind)
    {
        case kAssetObject:
            return &kObjectTable;
        case kAssetScript:
            return &kScriptTable;
        case kAssetRoom:
            return &kRoomTable;
        default:
            return nullptr;
    }
}

const AssetNameTable* g_tables[kAssetKindCount] = {
    &kObjectTable, nullptr, nullptr, &kRoomTable, nullptr, nullptr, &kScriptTable};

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
    g_tables[slot] = table != nullptr ? table : BuiltInTable(slot);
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
            *kind = GameData().header.version2 ? kAssetTileset : kAssetBackground;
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
