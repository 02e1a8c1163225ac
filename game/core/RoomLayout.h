// The layouts of the game's rooms: what the data file places in a room of the table besides the
// instances of its creation entries. A layout is data in the room's own file, beside its entries:
//
//   GAME_ROOM_LAYOUT(map_humanHouse_myRoom_1, kPlayRoom, 960, 760)
//       the room's size (one screen unless GAME_ROOM_LAYOUT_SIZE gives another), the pieces of
//       the kit it gets (managers, player, HUD) and where the player starts
//   GAME_ROOM_LAYOUT_ENTRY(map_demoLanguageSelect, 2, 480, 620)
//       where the instance of entry 2 stands (the others stand on a grid from the top left)
//   GAME_ROOM_LAYOUT_PLACE(map_endingCredits, back, demo_title, 960, 540, "Instances_obj") {...}
//       an instance of the layout's own; the body runs on it after its PreCreate and before its
//       Create, as an entry does ("kfl_RoomLayout_<room>_<tag>")
//
// A room's instances are made in this order: the game manager, the checkpoint guard, the camera
// manager and the depth sorter (the kit's managers, so that the globals and the camera are there
// before anything else is made), the instances of the entries and their link targets, the player
// and its hand, the HUD and the cursor, the walls and the switches of the room jumps, then the
// layout's own instances and last the grid manager (its Create builds the navigation grids from
// the walls that stand by then).
//
// Thread: registration before main; the bodies run on the main thread inside the room start.
#pragma once

#include "game/core/Access.h"
#include "game/core/Register.h"
#include "game/core/RoomEntry.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace game
{

// The pieces a room's kit is made of.
enum RoomPiece : uint32_t
{
    kRoomGameManager = 1u << 0,   // the one persistent game manager, made in the first room
    kRoomNoCheckpoint = 1u << 1,  // holds the game manager off this room's start: no checkpoint
    kRoomCamera = 1u << 2,        // the camera manager and the depth sorter
    kRoomPlayer = 1u << 3,        // the player, at the spawn, and its hand
    kRoomHud = 1u << 4,           // hearts, stamina bar, inventory bar and the GUI frame
    kRoomCursor = 1u << 5,        // the game's own mouse cursor
    kRoomWalls = 1u << 6,         // walls along the room's four edges, so no one walks out of it
    kRoomGrids = 1u << 7,         // the grid manager, made last so that its grids see every wall
};

// The kits of the rooms: a room that only shows itself, a room of the way to the start menu
// (none of them is a checkpoint), a menu, a room the player plays in. The game manager comes
// into the game in its first room, the title, and is carried from room to room from there.
inline constexpr uint32_t kSceneRoom = kRoomCamera;
inline constexpr uint32_t kStartRoom = kRoomNoCheckpoint | kRoomCamera;
inline constexpr uint32_t kMenuRoom = kRoomCamera | kRoomCursor;
inline constexpr uint32_t kPlayRoom =
    kRoomCamera | kRoomPlayer | kRoomHud | kRoomCursor | kRoomWalls | kRoomGrids;

// The rows of the kit that every playing room shares (GAME_ROOM_KIT_ROW):
// - the player's and its hand's entrance: the player arriving from a room that an exit of this
//   room leads back to stands beside that exit (else where the layout starts it);
// - the exit's switch: a trigger box that the layout stands on a room jump (obj_map_jumper) whose
//   switch nothing in the room would throw, so that the player's walking into it throws it.
inline constexpr const char* kRoomEntranceRow = "kfl_RoomLayout_entrance";
// A room jump's switch covers the exit's outline, 128 x 128 about the jump, and reaches 56 below
// it (8 above it, to keep within the walls of a bottom row the box of 192 that the data file's
// box, 64 x 64 from its top left, stretched 2 by 3 gives): a player whose body (140 high on its
// feet) stands with more than 64 of its height in the outline has the mask at its feet (20 high)
// in the switch.
inline constexpr int32_t kRoomBox = 64;
inline constexpr int32_t kRoomExitSwitchSize = 128;
inline constexpr int32_t kRoomExitSwitchXScale = 2;
inline constexpr int32_t kRoomExitSwitchYScale = 3;
// The switch's top from the jump.
inline constexpr int32_t kRoomExitSwitchTop = -kRoomExitSwitchSize / 2 - 8;
inline constexpr const char* kRoomExitSwitchRow = "kfl_RoomLayout_exitSwitch";

struct RoomLayoutDecl
{
    const char* room;
    uint32_t pieces;
    int32_t spawnX;
    int32_t spawnY;
};

struct RoomSizeDecl
{
    const char* room;
    int32_t width;
    int32_t height;
};

struct RoomEntrySpotDecl
{
    const char* room;
    int32_t entry;
    int32_t x;
    int32_t y;
};

struct RoomLayoutPlaceDecl
{
    const char* room;
    const char* name;  // its row's name
    int32_t object;
    int32_t x;
    int32_t y;
    const char* layer;
};

struct RoomLayoutRegistrar
{
    explicit RoomLayoutRegistrar(const RoomLayoutDecl& layout);
    explicit RoomLayoutRegistrar(const RoomSizeDecl& size);
    explicit RoomLayoutRegistrar(const RoomEntrySpotDecl& spot);
    explicit RoomLayoutRegistrar(const RoomLayoutPlaceDecl& place);
};

// A laid-out room as the data file makes it.
struct RoomLayout
{
    const char* room = nullptr;
    uint32_t pieces = 0;
    int32_t width = 0;  // 0: the game's window size
    int32_t height = 0;
    int32_t spawnX = 0;
    int32_t spawnY = 0;
    std::vector<RoomEntrySpotDecl> spots;
    std::vector<RoomLayoutPlaceDecl> places;  // in the order of their rows
};

// The layout of a room by name; null for a room with none.
const RoomLayout* FindRoomLayout(const char* room);

// The rule that lays out every playing room without a layout of its own: the game's world gives it
// (GAME_ROOM_SPREAD_RULE). RoomPlacements calls it once for each such room, once the room's
// entries and links have their instances; it places them, the linked instances by their hosts
// and the pieces near the room's entries among them, adds what it needs with `make`, and returns
// the room's size, kit and spawn, which the kit is put around.
struct RoomSpreadServices
{
    std::span<const RowDecl> rows;  // the game's rows, of which the instances' entries are
    // A new instance of the room at (x, y) of the layer, with the next id that no entry names.
    std::function<RoomPlacedInstance(Obj object, int32_t x, int32_t y, const char* layer)> make;
};
using RoomSpreadRule = RoomLayout (*)(const RoomSpreadServices& services, RoomPlacement* room);

struct RoomSpreadRegistrar
{
    explicit RoomSpreadRegistrar(RoomSpreadRule rule);
};

// The rule given, or null.
RoomSpreadRule FindRoomSpreadRule();

}  // namespace game

#define GAME_ROOM_SPREAD_RULE(rule) \
    static const ::game::RoomSpreadRegistrar GameRoomSpreadRule_##rule(&rule)

#define GAME_ROOM_LAYOUT(room, pieces, spawnX, spawnY)              \
    static const ::game::RoomLayoutRegistrar GameRoomLayout_##room( \
        ::game::RoomLayoutDecl{#room, pieces, spawnX, spawnY})

#define GAME_ROOM_LAYOUT_SIZE(room, width, height)                \
    static const ::game::RoomLayoutRegistrar GameRoomSize_##room( \
        ::game::RoomSizeDecl{#room, width, height})

#define GAME_ROOM_LAYOUT_ENTRY(room, n, x, y)                           \
    static const ::game::RoomLayoutRegistrar GameRoomSpot_##room##_##n( \
        ::game::RoomEntrySpotDecl{#room, n, x, y})

// A row of the kit, run as the pre-creation code of the instances that the layouts give it.
#define GAME_ROOM_KIT_ROW(tag, object)                                                     \
    static void GameKitBody_##tag(::game::Inst self);                                      \
    static void GameKitRow_##tag(::game::Object* s, ::game::Object* o)                     \
    {                                                                                      \
        ::game::ContextFrame frame("kfl_RoomLayout_" #tag, s, o);                          \
        GameKitBody_##tag(::game::Inst(s));                                                \
    }                                                                                      \
    static const ::game::RowRegistrar GameKitReg_##tag{                                    \
        {"kfl_RoomLayout_" #tag, reinterpret_cast<::game::RowFunction>(&GameKitRow_##tag), \
         ::game::RowKind::RoomLayout, ::game::object.index, ::game::events::PreCreate, -1, \
         nullptr}};                                                                        \
    static void GameKitBody_##tag([[maybe_unused]] ::game::Inst self)

#define GAME_ROOM_LAYOUT_PLACE(room, tag, object, x, y, layer)                                     \
    static void GameLayoutBody_##room##_##tag(::game::Inst self);                                  \
    static void GameLayoutRow_##room##_##tag(::game::Object* s, ::game::Object* o)                 \
    {                                                                                              \
        ::game::ContextFrame frame("kfl_RoomLayout_" #room "_" #tag, s, o);                        \
        GameLayoutBody_##room##_##tag(::game::Inst(s));                                            \
    }                                                                                              \
    static const ::game::RowRegistrar GameLayoutReg_##room##_##tag{                                \
        {"kfl_RoomLayout_" #room "_" #tag,                                                         \
         reinterpret_cast<::game::RowFunction>(&GameLayoutRow_##room##_##tag),                     \
         ::game::RowKind::RoomLayout, ::game::object.index, ::game::events::PreCreate, -1,         \
         #room}};                                                                                  \
    static const ::game::RoomLayoutRegistrar GameLayoutPlace_##room##_##tag(                       \
        ::game::RoomLayoutPlaceDecl{#room, "kfl_RoomLayout_" #room "_" #tag, ::game::object.index, \
                                    x, y, layer});                                                 \
    static void GameLayoutBody_##room##_##tag([[maybe_unused]] ::game::Inst self)
