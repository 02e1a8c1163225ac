// The links between a room's placed instances. An entry that links (a lever's activate_inst_0, a
// light's triger_inst, a human door's exit_inst, ...) names an instance of the same room by id; the
// id becomes the id of the room's own instance of the kind that the link asks for:
//
//   1. a free entry instance of that kind (one that holds no linked id yet and links nothing
//      itself) takes the id in place of its own, the kind's object types in their order of
//      preference, then the entries in their order;
//   2. with none, a new instance of the kind's own object type is placed under the id (a toggle
//      door for a lever, a trigger box for a light, a human door exit for a human door);
//   3. where the kind places nothing, or the room's file marks the id as unspecified, a plain
//      `dummyActivate` stands under it.
//
// An id linked by several entries asks for an instance that fits each of them (a toggle sign for
// an id that a lever drives and an AND gate reads). After the layout, a linked instance that the
// room's layout does not place by hand stands next to its first host.
//
//   GAME_ROOM_LINKS_UNSPECIFIED(map_stage2_end, 110115)
//       ids whose instance the room's data does not tell: each stays a `dummyActivate`
//   GAME_ROOM_PLACE_NEAR(map_heartLake_2_1, flower, obj_nightFlower, 6, -240, 0)
//       a piece of a puzzle that the room's entries leave out (no entry customises it), placed at
//       that offset from the instance of entry 6 once the layout has placed it
//
// Thread: registration before main; resolution once, on first use of RoomPlacements.
#pragma once

#include "game/core/RoomEntry.h"

#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <vector>

namespace game
{

// The instance a link asks for: object types that can take the id, in order of preference (a
// child type of one of them fits too), and the one placed where the room has none (-1: none).
struct RoomLinkKind
{
    std::vector<int32_t> objects;
    int32_t placed = -1;
};

// The kind of instance that an instance of object type `host` asks for in `variable`.
RoomLinkKind RoomLinkKindOf(int32_t host, const char* variable);

// True when `object` is `ancestor` or one of its child types.
bool IsRoomObjectOf(int32_t object, int32_t ancestor);

// True when the room's file marks the id as unspecified.
bool IsRoomLinkUnspecified(const char* room, int32_t id);

// Registers the ids a room's entries link to whose instance the room's data does not tell.
struct RoomUnspecifiedLinkRegistrar
{
    RoomUnspecifiedLinkRegistrar(const char* room, std::initializer_list<int32_t> ids);
};

// A linked instance of a room and the instance that links it first.
struct RoomLinked
{
    int32_t id;
    int32_t host;
    bool placedByLayout;  // its own entry has a spot in the room's hand layout
};

// Gives the room's linked ids to its instances (the rules above): renames free entry instances,
// appends new instances and dummies. `elsewhere` holds the ids that belong to another room.
std::vector<RoomLinked> ResolveRoomLinks(std::span<const RowDecl> rows,
                                         const std::set<int32_t>& elsewhere,
                                         RoomPlacement* placement);

// Stands each linked instance next to its host, once the layout has placed the host.
void PlaceLinkedNearHosts(std::span<const RoomLinked> linked, RoomPlacement* placement);

// Where a piece's look lies about its origin, as the data file draws it: its sprite's box, with
// what it draws of its own about itself (a night flower's crystal, a room jump's exit outline)
// and the prompt of the handle it lifts; empty for a piece that draws nothing. The layouts stand
// each piece so that its look lies inside the room's edge walls and on no other piece's.
struct RoomLook
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // from the origin

    bool empty() const { return right <= left || bottom <= top; }
};
RoomLook RoomLookOf(int32_t object);
// The look of a placed instance: its type's, stretched as the instance is (a key door over a
// doorway of several boxes).
RoomLook RoomLookOf(const RoomPlacedInstance& piece);

// The box inside a room's edge walls (kRoomBox thick, the right and bottom ones on the last
// whole box inside the room).
struct RoomInside
{
    int32_t left, top, right, bottom;
};
RoomInside RoomInsideOf(int32_t width, int32_t height);

// Where a piece whose look is `look` stands in the area from (left, top) to (right, bottom) of
// a room's inside: at (*x, *y) when all its look lies within the area there; else moved just so
// far that it does, and a look larger than the area across or down in the area's middle that way,
// kept inside the walls.
void StandWithin(const RoomLook& look, const RoomInside& inside, int32_t left, int32_t top,
                 int32_t right, int32_t bottom, int32_t* x, int32_t* y);

struct RoomNearDecl
{
    const char* room;
    int32_t object;
    int32_t entry;  // the instance it stands by
    int32_t dx;
    int32_t dy;
};

struct RoomNearRegistrar
{
    explicit RoomNearRegistrar(const RoomNearDecl& decl);
};

// Where the k-th piece stood near a host stands from it: rings around it, kept off the
// interaction handle above the host. The rings are tried out to the kRoomNearTries-th, some 1800
// pixels out: a crowd of creatures in the top rows leaves no free spot among the first rings
// around one of them.
void RoomNearOffset(int32_t k, int32_t* dx, int32_t* dy);
// A room jump's switch made for it (a trigger box that carries no entry) covers the jump, as the
// layout's own switch of a jump does: the player walking into the jump stands in it. False, and
// the piece left as it was, for any other piece.
bool RoomCoverJumpWithItsSwitch(const RoomPlacedInstance& host, RoomPlacedInstance* piece);
inline constexpr int32_t kRoomNearTries = 140;

// The room's pieces placed near its entries, in the order of their registration.
std::vector<RoomNearDecl> RoomPiecesNearOf(const char* room);

// Appends the room's pieces placed near its entries (GAME_ROOM_PLACE_NEAR), with the next ids
// that no entry names; a piece whose entry the layout leaves unplaced stands on the grid.
void PlaceRoomPiecesNear(const std::set<int32_t>& named, int32_t* nextId, RoomPlacement* placement);

}  // namespace game

// Ids that a room's entries link to whose instance the room's data does not tell.
#define GAME_ROOM_LINKS_UNSPECIFIED(room, ...)                                          \
    static const ::game::RoomUnspecifiedLinkRegistrar GameRoomUnspecified_##room(#room, \
                                                                                 {__VA_ARGS__})

// An instance of `object` that the room's entries leave out, at (dx, dy) from entry n's; the tag
// names it within the room.
#define GAME_ROOM_PLACE_NEAR(room, tag, object, n, dx, dy)              \
    static const ::game::RoomNearRegistrar GameRoomNear_##room##_##tag( \
        ::game::RoomNearDecl{#room, ::game::object.index, n, dx, dy})
