// The table of the game: its object types, rooms, script files and the assets its code names,
// as plain rows (game/table/*.def). The data file is written from it and the runner is checked
// against it.
#pragma once

#include <cstdint>
#include <span>

namespace game
{

struct ObjectDecl
{
    int32_t index;
    const char* name;
    int32_t parent;  // -1: none
    int32_t sprite;  // -1: none
    int32_t mask;    // -1: the sprite's
    int32_t depth;
    bool visible;
    bool solid;
    bool persistent;
};

struct RoomDecl
{
    int32_t index;
    const char* name;
};

// A script file (script null) or one of the scripts it binds, in binding order.
struct ScriptDecl
{
    const char* file;
    const char* script;
};

enum class AssetKind : uint8_t
{
    Sprite,
    Sound,
    Shader,
    Sequence,
    Curve,
};

struct AssetDecl
{
    AssetKind kind;
    int32_t index;
    const char* name;  // "" when the game's code gives none
};

std::span<const ObjectDecl> ObjectTable();
std::span<const RoomDecl> RoomTable();
std::span<const ScriptDecl> ScriptTable();
std::span<const AssetDecl> AssetTable();

// The row of an object type by index, null when none.
const ObjectDecl* FindObject(int32_t index);

}  // namespace game
