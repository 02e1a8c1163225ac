/*
 * Expands the lists in game/table into constant arrays at compile time and hands them out as spans
 * over those arrays, so callers share one copy that lasts as long as the program.
 */
#include "game/core/Table.h"

#include "game/core/Objects.h"

namespace game
{

namespace
{

// A parent is written as an object constant and its index is read here, so an unknown parent name
// fails to compile.
constexpr ObjectDecl kObjects[] = {
#define GAME_OBJECT(at, name, parent, sprite, mask, depth, visible, solid, persistent) \
    {at, #name, parent.index, sprite, mask, depth, visible, solid, persistent},
#include "game/table/Objects.def"
#undef GAME_OBJECT
};

constexpr RoomDecl kRooms[] = {
#define GAME_ROOM(index, name) {index, #name},
#include "game/table/Rooms.def"
#undef GAME_ROOM
};

// Both row forms come from a single include, which keeps each file row and script row in listed
// order.
constexpr ScriptDecl kScripts[] = {
#define GAME_SCRIPT_FILE_ROW(file) {#file, nullptr},
#define GAME_SCRIPT_ROW(file, script) {#file, #script},
#include "game/table/Scripts.def"
#undef GAME_SCRIPT_FILE_ROW
#undef GAME_SCRIPT_ROW
};

constexpr AssetDecl kAssets[] = {
#define GAME_ASSET(kind, index, name) {AssetKind::kind, index, name},
#include "game/table/Assets.def"
#undef GAME_ASSET
};

}  // namespace

std::span<const ObjectDecl> ObjectTable()
{
    return kObjects;
}

std::span<const RoomDecl> RoomTable()
{
    return kRooms;
}

std::span<const ScriptDecl> ScriptTable()
{
    return kScripts;
}

std::span<const AssetDecl> AssetTable()
{
    return kAssets;
}

const ObjectDecl* FindObject(int32_t index)
{
    // Matches the stored index, not the position in the array, so gaps or reordered rows do no
    // harm.
    for (const ObjectDecl& object : kObjects)
    {
        if (object.index == index)
        {
            return &object;
        }
    }
    return nullptr;
}

}  // namespace game
