// The pieces that stand by others once the cells are laid out.
#include "game/core/Creatures.h"
#include "game/core/Objects.h"
#include "game/world/layout/RoomSpread.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace game::spread
{

namespace near_detail
{

// The handles of the pieces that stay where they stand, by how far above its origin each lifts
// its handle (a child type takes the first row it fits).
struct HandleDecl
{
    Obj owner;
    int32_t rise;
};
const HandleDecl kHandles[] = {
    {obj_item_sack, -180},
    {obj_nightButton, -180},
    {obj_item_parent, 0},
    {obj_lever, -100},
    {obj_lever_stupid, -100},
    {obj_door_parent, -100},
    {obj_nightFlower, -100},
    {obj_nightFlower_dead, -100},  // the flower it opens into
    {obj_bloodFlower, -100},
    {obj_heart, -100},
    {obj_protectedFlower, -100},
    {obj_carrot_inSoil, -100},
    {obj_contextHandle_parent, 0},
    {obj_sign_stone_parent, 0},
    {obj_rabbitHouse_bookShelf_1, -50},
    {obj_humanHouse_shrine_meat, -50},
    {obj_humanHouse_shrine_skull, -50},
    {obj_humanHouse_shrine_meat_text, -50},
    {obj_npc_humanDoor, 0},
};

constexpr int32_t kPieceReach = 96;
constexpr int32_t kDoorLeafReach = 120 + kRoomBox;
// A fox spawner draws nothing but its marker, a box of 16 a side, above its origin, and lets its
// monster out with the monster's foot below its origin (its row of the creatures' table): the
// body there, 100 x 200 on its foot as a creature's rig stands, takes the floor that the spawner
// covers.
constexpr RoomLook kFoxSpawnerCover{-50, -static_cast<int32_t>(stats::obj_foxSpowner.marker), 50,
                                    static_cast<int32_t>(stats::obj_foxSpowner.release)};
constexpr int32_t kBodyHeight = 200;  // a player's body, on its feet

// What a piece's look covers for another to stand off, and stands inside the walls: a toggle
// door's controller stands at the left of the body it puts in its doorway (the horizontal door's
// two boxes about it, the vertical door's four from it down), and no piece may lie where it waits
// for a free doorway before it puts the body there.
RoomLook CoverOf(int32_t object)
{
    if (IsRoomObjectOf(object, obj_toggleDoor_h_controller.index))
    {
        return {-kRoomBox, -kRoomBox, 2 * kRoomBox, 2 * kRoomBox};
    }
    if (IsRoomObjectOf(object, obj_toggleDoor_v_controller.index))
    {
        return {-kRoomBox, -kRoomBox, 2 * kRoomBox, 4 * kRoomBox};
    }
    // A trigger box shows only while the player stands in it, all of which it lies within.
    if (IsRoomObjectOf(object, obj_trigerBox.index))
    {
        return {0, 0, kRoomBox, kRoomBox};
    }
    if (IsRoomObjectOf(object, obj_foxSpowner.index))
    {
        return kFoxSpawnerCover;
    }
    return SpreadLookOf(object);
}

bool Overlap(const RoomLook& a, int32_t ax, int32_t ay, const RoomLook& b, int32_t bx, int32_t by)
{
    return ax + a.left < bx + b.right && bx + b.left < ax + a.right && ay + a.top < by + b.bottom &&
           by + b.top < ay + a.bottom;
}

// Whether the piece may stand at (x, y) in the room's part `part`, beside `host`.
class Spots
{
public:
    Spots(const SpreadRoom& room, const Chain& chain, const Plan& plan,
          const std::vector<RoomPlacedInstance>& walls)
        : room_(room),
          chain_(chain),
          plan_(plan),
          walls_(walls),
          inside_(RoomInsideOf(plan.columns * kSpreadCell, kWindowHeight))
    {}

    bool free(const RoomPlacedInstance& piece, const RoomPlacedInstance* host, int32_t x, int32_t y,
              size_t part) const
    {
        const int32_t width = plan_.columns * kSpreadCell;
        if (x < kRoomBox || y < kRoomBox || x >= width - kRoomBox || y >= kWindowHeight - kRoomBox)
        {
            return false;
        }
        const RoomLook look = CoverOf(piece.object);
        const RoomLook point = look.empty() ? RoomLook{0, 0, 1, 1} : look;
        if (!look.empty() && (x + look.left < inside_.left || y + look.top < inside_.top ||
                              x + look.right > inside_.right || y + look.bottom > inside_.bottom))
        {
            return false;
        }
        if (plan_.partOf(chain_, x, y) != part || StopsOnAnEntrysWay(plan_, piece.object, x, y))
        {
            return false;
        }
        // Off the spawn, where the player's body (100 wide on its feet) stands.
        const RoomLook player{-50, -kBodyHeight, 50, 0};
        if (Overlap(point, x, y, player, kSpreadCell / 2, kWayLine))
        {
            return false;
        }
        const auto inWall = [&](const RoomPlacedInstance& wall) {
            const RoomLook box{0, 0, wall.xscale * kRoomBox, wall.yscale * kRoomBox};
            return IsRoomObjectOf(wall.object, obj_wall.index) &&
                   Overlap(point, x, y, box, wall.x, wall.y);
        };
        if (std::any_of(walls_.begin(), walls_.end(), inWall))
        {
            return false;
        }
        const std::optional<int32_t> rise = HandleRise(piece.object);
        for (const RoomPlacedInstance& other : room_.placement.instances)
        {
            if (&other == &piece || !other.placed)
            {
                continue;
            }
            if (other.xscale != 1 || other.yscale != 1)
            {
                // A wall, or a key door stretched over its doorway.
                const RoomLook stretched = RoomLookOf(other);
                if (inWall(other) || (!look.empty() && !stretched.empty() &&
                                      Overlap(look, x, y, stretched, other.x, other.y)))
                {
                    return false;
                }
                continue;
            }
            const RoomLook seen = CoverOf(other.object);
            if (!look.empty() && !seen.empty() && Overlap(look, x, y, seen, other.x, other.y))
            {
                return false;
            }
            const std::optional<int32_t> otherRise = HandleRise(other.object);
            if (rise && otherRise &&
                std::hypot(other.x - x, other.y + *otherRise - y - *rise) < kHandReach)
            {
                return false;
            }
            // A pool is floor, not a handle: what lives in the water stands in it.
            if (&other == host || IsRoomObjectOf(other.object, obj_water_slowCollition.index))
            {
                continue;
            }
            const bool door = IsRoomObjectOf(other.object, obj_door_parent.index);
            const int32_t reach = door ? kDoorLeafReach : kPieceReach;
            if (std::abs(other.x - x) < reach && std::abs(other.y - y) < kPieceReach)
            {
                return false;
            }
        }
        return true;
    }

private:
    const SpreadRoom& room_;
    const Chain& chain_;
    const Plan& plan_;
    const std::vector<RoomPlacedInstance>& walls_;
    RoomInside inside_;
};

// The first instance of the room whose entries link the id.
const RoomPlacedInstance* HostOf(const SpreadRoom& room, int32_t id)
{
    const RoomPlacedInstance* host = nullptr;
    ForEachLink(room, [&](const RoomPlacedInstance& instance, double number) {
        host = static_cast<int32_t>(number) == id ? &instance : nullptr;
        return host == nullptr;
    });
    return host;
}

// Whether the piece is what opens one of the chain's gates, a lever on the way.
bool OpensAGate(const Chain& chain, const RoomPlacedInstance* piece)
{
    return std::any_of(chain.gates.begin(), chain.gates.end(), [&](const Gate& gate) {
        return std::find(gate.openers.begin(), gate.openers.end(), piece) != gate.openers.end();
    });
}

// A fox spawner whose lever opens a gate from the room's first part, which has no part before it,
// stands above the spawn, on the free spot of that part left of the lever nearest to the one from
// which it lets its monster out at the head of a player standing on the spawn (spots a quarter of
// a box apart): the monster comes out behind the player who has walked from the spawn to the lever,
// level enough with the way to see the player run on. False where no spot there is free.
bool PlaceAboveTheSpawn(const Spots& spots, RoomPlacedInstance* piece,
                        const RoomPlacedInstance& lever)
{
    constexpr int32_t kSpotStep = kWallBox / 4;
    const int32_t aimX = kSpreadCell / 2;
    const int32_t aimY = kWayLine - kBodyHeight - kFoxSpawnerCover.bottom;
    std::optional<std::pair<int32_t, int32_t>> best;
    double nearest = 0;
    for (int32_t x = kRoomBox; x < lever.x; x += kSpotStep)
    {
        for (int32_t y = kRoomBox; y < kWindowHeight; y += kSpotStep)
        {
            const double off = std::hypot(x - aimX, y - aimY);
            if ((!best || off < nearest) && spots.free(*piece, &lever, x, y, 0))
            {
                best = {x, y};
                nearest = off;
            }
        }
    }
    if (best)
    {
        piece->placed = true;
        piece->x = best->first;
        piece->y = best->second;
    }
    return best.has_value();
}

}  // namespace near_detail

using namespace near_detail;

std::optional<int32_t> HandleRise(int32_t object)
{
    for (const HandleDecl& decl : kHandles)
    {
        if (IsRoomObjectOf(object, decl.owner.index))
        {
            return decl.rise;
        }
    }
    return std::nullopt;
}

void PlaceLinked(const SpreadRoom& room, const Chain& chain, const Plan& plan,
                 const std::vector<RoomPlacedInstance*>& linked,
                 const std::vector<RoomPlacedInstance>& walls)
{
    std::vector<RoomPlacedInstance*> byId = linked;
    std::sort(
        byId.begin(), byId.end(),
        [](const RoomPlacedInstance* a, const RoomPlacedInstance* b) { return a->id < b->id; });
    const Spots spots(room, chain, plan, walls);
    std::map<const RoomPlacedInstance*, int32_t> around;  // pieces stood by each host so far
    for (RoomPlacedInstance* piece : byId)
    {
        const RoomPlacedInstance* host = HostOf(room, piece->id);
        if (host == nullptr || !host->placed)
        {
            continue;
        }
        if (RoomCoverJumpWithItsSwitch(*host, piece))
        {
            continue;
        }
        // Beside its host; a fox spawner in the part of the room before its lever's, the part
        // that a player who pulls the lever has passed, so that the monster it lets out comes
        // after the player by the doors the player came through, not out onto the player at the
        // lever (beside the lever where that part holds no spot for it, or where there is none).
        // One whose lever opens a gate from the first part stands above the spawn.
        const size_t own = plan.partOf(chain, host->x, host->y);
        if (IsRoomObjectOf(piece->object, obj_foxSpowner.index) && own == 0 &&
            OpensAGate(chain, host) && PlaceAboveTheSpawn(spots, piece, *host))
        {
            continue;
        }
        struct From
        {
            int32_t x;
            size_t part;
        };
        std::vector<From> froms{{host->x, own}};
        if (IsRoomObjectOf(piece->object, obj_foxSpowner.index) && own > 0)
        {
            const auto [first, end] = plan.part(chain, own - 1);
            froms.insert(froms.begin(), From{(first + end) * kSpreadCell / 2, own - 1});
        }
        int32_t hx = host->x;
        const int32_t hy = host->y;
        int32_t dx = 0;
        int32_t dy = 0;
        bool found = false;
        for (size_t f = 0; f < froms.size() && !found; ++f)
        {
            hx = froms[f].x;
            for (int32_t k = 0; k < kRoomNearTries && !found; ++k)
            {
                // The pieces that stand by one host take the rings' spots in turn.
                RoomNearOffset(f + 1 == froms.size() ? around[host]++ : k, &dx, &dy);
                found = spots.free(*piece, host, hx + dx, hy + dy, froms[f].part);
            }
        }
        piece->placed = true;
        piece->x = hx + dx;
        piece->y = hy + dy;
    }
}

std::vector<std::pair<const RoomPlacedInstance*, size_t>> SpawnerPlaces(const SpreadRoom& room,
                                                                        const Chain& chain)
{
    std::vector<std::pair<const RoomPlacedInstance*, size_t>> places;
    for (const RoomPlacedInstance& spawner : room.placement.instances)
    {
        const RoomPlacedInstance* host = IsRoomObjectOf(spawner.object, obj_foxSpowner.index)
                                             ? HostOf(room, spawner.id)
                                             : nullptr;
        if (host == nullptr)
        {
            continue;
        }
        // The part its host stands in: the chain's part of it; a piece off the chain fills the
        // free cells from the left, in the first part. The spawner stands in the part before
        // (PlaceLinked), or in the first part, above the spawn or beside its host.
        size_t own = 0;
        for (size_t k = 0; k <= chain.gates.size(); ++k)
        {
            const std::vector<RoomPlacedInstance*> pieces = chain.piecesBefore(k);
            own = std::find(pieces.begin(), pieces.end(), host) != pieces.end() ? k : own;
        }
        const size_t part = own > 0 ? own - 1 : 0;
        if (std::none_of(places.begin(), places.end(),
                         [&](const auto& p) { return p.second == part; }))
        {
            places.emplace_back(&spawner, part);
        }
    }
    return places;
}

std::vector<std::pair<const RoomPlacedInstance*, int32_t>> SpawnersStanding(const SpreadRoom& room,
                                                                            const Chain& chain,
                                                                            const Plan& plan,
                                                                            const Dangers& dangers)
{
    std::vector<std::pair<const RoomPlacedInstance*, int32_t>> standing;
    if (!dangers.hiddenCover)
    {
        return standing;
    }
    for (const auto& [spawner, part] : SpawnerPlaces(room, chain))
    {
        const auto [first, end] = plan.part(chain, part);
        const int32_t column = part == 0 ? kKeepOff + 1 : std::max((first + end) / 2, kKeepOff + 1);
        standing.emplace_back(spawner, CellOf(column, kSpreadRows - 1));
    }
    return standing;
}

void PlaceNearEntries(const SpreadRoom& room, const Chain& chain, const Plan& plan)
{
    const std::vector<RoomPlacedInstance> noWalls;
    for (const RoomNearDecl& decl : RoomPiecesNearOf(room.placement.room))
    {
        RoomPlacedInstance piece = room.services.make(Obj{decl.object}, 0, 0, "Instances_obj");
        piece.placed = false;
        const auto by =
            std::find_if(room.placement.instances.begin(), room.placement.instances.end(),
                         [&](const RoomPlacedInstance& i) { return i.entry == decl.entry; });
        if (by != room.placement.instances.end() && by->placed)
        {
            // At its offset, or the first spot of the rings around it that no piece stands on.
            const Spots spots(room, chain, plan, noWalls);
            const int32_t x = by->x + decl.dx;
            const int32_t y = by->y + decl.dy;
            const size_t part = plan.partOf(chain, x, y);
            int32_t dx = 0;
            int32_t dy = 0;
            for (int32_t k = 0;
                 k < kRoomNearTries && !spots.free(piece, &*by, x + dx, y + dy, part); ++k)
            {
                RoomNearOffset(k, &dx, &dy);
            }
            piece.placed = true;
            piece.x = x + dx;
            piece.y = y + dy;
        }
        room.placement.instances.push_back(piece);
    }
}

}  // namespace game::spread
