// The creation entries of the game's rooms: per placed instance, a list of constants that the
// runner assigns to it between its PreCreate and Create events (an override) or right after its
// Create event (a creation code). Entries are data: each is a row of the game function table
// whose function runs one shared loop over the entry's list, in order.
//
//   GAME_ROOM_OVERRIDE(map_title, 1, obj_light_preset,
//                      {"image_blend"_v, RoomColour{0xFFFF4C5E}}, {"toggle_duration"_v, 4})
//       "kfl_RoomCC_map_title_1_PreCreate": the override of a placed obj_light_preset
//   GAME_ROOM_CREATION_CODE(map_to_alice, 0, 1, {"shadow_alpha"_v, 1})
//       "kfl_RoomCC_map_to_alice_0_Create": runs on the instance that carries override 1
//   GAME_ROOM_NAMES_ELSEWHERE(map_foxPolice_7_1, 100347, 100367)
//       ids that the room's entries name but that belong to another room: placed there only, so
//       that here they link nothing
//
// Values: reals and ints are reals, texts strings, true and false bools, RoomColour a 64-bit
// integer colour 0xAABBGGRR, an object type its index as a real, RoomGlobal the value that a
// global variable holds when the entry runs. A built-in variable (image_blend) is written through
// its setter. Each room's file holds its entries; the data file places one instance of the
// override's object type per override, and gives each instance id that an entry links to an
// instance of the room (RoomPlacements, RoomLinks.h).
//
// Thread: registration before main; entries run on the main thread inside the room start.
#pragma once

#include "game/core/Access.h"
#include "game/core/Names.h"
#include "game/core/Register.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace game
{

enum class RoomValueForm : uint8_t
{
    Real,
    String,
    Bool,
    Colour,
    Global,
};

// A colour as stored: 0xAABBGGRR, zero-extended to 64 bits.
struct RoomColour
{
    uint64_t bits;
};

// The global variable whose value an assignment copies.
struct RoomGlobal
{
    Var var;
};

// One assignment of an entry: a variable of self and its value.
struct RoomAssign
{
    constexpr RoomAssign(Var v, double x) : var(v), number(x) {}
    constexpr RoomAssign(Var v, int x) : var(v), number(x) {}
    constexpr RoomAssign(Var v, bool x) : var(v), number(x ? 1.0 : 0.0), form(RoomValueForm::Bool)
    {}
    constexpr RoomAssign(Var v, const char* x) : var(v), text(x), form(RoomValueForm::String) {}
    constexpr RoomAssign(Var v, Obj x) : var(v), number(x.index) {}
    constexpr RoomAssign(Var v, RoomColour x)
        : var(v), bits(static_cast<int64_t>(x.bits)), form(RoomValueForm::Colour)
    {}
    constexpr RoomAssign(Var v, RoomGlobal x) : var(v), from(x.var), form(RoomValueForm::Global) {}

    Var var;
    Var from{nullptr};
    const char* text = nullptr;
    double number = 0;
    int64_t bits = 0;
    RoomValueForm form = RoomValueForm::Real;
};

struct RoomEntryDecl
{
    const char* name;  // the row's name, also the call frame's
    const char* room;
    int32_t entry;      // n of the name
    bool creationCode;  // "_Create" (after the Create event) rather than "_PreCreate"
    int32_t object;     // overrides: the object type of the placed instance
    int32_t host;       // creation codes: the override whose instance runs it
    const RoomAssign* assigns;
    uint32_t count;
};

// Runs an entry on self: links its call frame, then assigns in order.
void RunRoomEntry(const RoomEntryDecl& entry, Object* self, Object* other);

// Registers the ids a room's entries name that are placed instances of another room.
struct RoomElsewhereRegistrar
{
    RoomElsewhereRegistrar(const char* room, std::initializer_list<int32_t> ids);
};

// The object type of the instance placed for a linked id whose instance the room does not tell:
// a plain target with its own `activate`.
int32_t RoomLinkTargetObject();

// True when the variable holds an instance id in the entries that write it as a real of 100000
// and up (triger_inst, activate_inst_0, input_inst_2, target_id, ...).
bool IsRoomLinkVariable(const char* name);

struct RoomPlacedInstance;

// The assignment that the instance's override makes to the variable, or null.
const RoomAssign* RoomAssignOf(std::span<const RowDecl> rows, const RoomPlacedInstance& instance,
                               const char* variable);
// The number that the instance's override gives the variable, else `fallback`.
double RoomNumberOf(std::span<const RowDecl> rows, const RoomPlacedInstance& instance,
                    const char* variable, double fallback);

// One placed instance of a room of the table, as the data file places it.
struct RoomPlacedInstance
{
    int32_t object = -1;
    int32_t id = -1;
    int32_t entry = -1;  // the override it carries; -1 for a link target
    int32_t preCreationCode = -1;
    int32_t creationCode = -1;
    // Where the room's layout puts it (RoomLayout.h); unplaced instances stand on a grid.
    bool placed = false;
    int32_t x = 0;
    int32_t y = 0;
    const char* layer = "Instances_obj";
    // The stretch of its sprite (and mask): a wall of the layout spans several of its boxes.
    int32_t xscale = 1;
    int32_t yscale = 1;
};

struct RoomPlacement
{
    const char* room;
    int32_t width = 0;  // the layout's size; 0: the game's window
    int32_t height = 0;
    std::vector<RoomPlacedInstance> instances;  // in creation order
};

// The placed instances of every room that has entries or a layout, rooms in the table's order: one
// per override, in the order of n, with the creation codes that name it, then the instances that
// the room's linked ids ask for and the entries leave out (RoomLinks.h: the ids the room does not
// mark as elsewhere, ascending); the room's layout (RoomLayout.h) puts its kit around them and may
// place them, and the linked instances it does not place stand next to their hosts. Ids of
// overrides count up from 100001, passing over every id that any entry names; the layouts' own
// instances take the ids after those of every room's entries.
const std::vector<RoomPlacement>& RoomPlacements();

}  // namespace game

#define GAME_ROOM_DETAIL_ROW(room, n, type, creation, object, host, ...)                           \
    static const ::game::RoomAssign GameRoomAssigns_##room##_##n##_##type[] = {__VA_ARGS__};       \
    static const ::game::RoomEntryDecl GameRoomEntry_##room##_##n##_##type = {                     \
        "kfl_RoomCC_" #room "_" #n "_" #type,                                                      \
        #room,                                                                                     \
        n,                                                                                         \
        creation,                                                                                  \
        object,                                                                                    \
        host,                                                                                      \
        GameRoomAssigns_##room##_##n##_##type,                                                     \
        sizeof(GameRoomAssigns_##room##_##n##_##type) / sizeof(::game::RoomAssign)};               \
    static void GameRoomRow_##room##_##n##_##type(::game::Object* s, ::game::Object* o)            \
    {                                                                                              \
        ::game::RunRoomEntry(GameRoomEntry_##room##_##n##_##type, s, o);                           \
    }                                                                                              \
    static const ::game::RowRegistrar GameRoomReg_##room##_##n##_##type(                           \
        ::game::RowDecl{"kfl_RoomCC_" #room "_" #n "_" #type,                                      \
                        reinterpret_cast<::game::RowFunction>(&GameRoomRow_##room##_##n##_##type), \
                        ::game::RowKind::RoomEntry, object, ::game::events::type, -1, #room, n,    \
                        &GameRoomEntry_##room##_##n##_##type})

// Override n of a room: its placed instance is an instance of object type `object`.
#define GAME_ROOM_OVERRIDE(room, n, object, ...) \
    GAME_ROOM_DETAIL_ROW(room, n, PreCreate, false, ::game::object.index, -1, __VA_ARGS__)

// Creation code n of a room, run on the placed instance of override `host`.
#define GAME_ROOM_CREATION_CODE(room, n, host, ...) \
    GAME_ROOM_DETAIL_ROW(room, n, Create, true, -1, host, __VA_ARGS__)

// Ids that a room's entries name but that are placed instances of another room.
#define GAME_ROOM_NAMES_ELSEWHERE(room, ...) \
    static const ::game::RoomElsewhereRegistrar GameRoomElsewhere_##room(#room, {__VA_ARGS__})
