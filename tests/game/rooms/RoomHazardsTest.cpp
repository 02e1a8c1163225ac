// The saws and the frankens of every room as the shipped data file lays it out, with its doors
// open (the key doors gone, the toggle and house doors standing open). The masks are the data
// file's own (read from the shapes wadgen gives them: the player's, the saw trap's body, the saw's
// hit box, the franken's landing), placed at the positions and scales the game gives them. A
// player stands where its mask meets no wall, and reaches the spots a flood over such spots joins
// to the spawn and the arrival spots; it is hit where its hit band, x - 30 .. x + 30,
// y - 80 .. y - 10 about its feet, meets a hit box.
// - A saw's blow (its hit box scaled 1.8 x 2, made about its foot and kept 105 above it, anywhere
//   along the lane that the walls leave its body) of every saw meets a spot a player reaches,
//   between two lanes up and down lies a spot a player reaches that no saw sweeps, and none reaches
//   the spawn or an arrival spot within the 90 frames after the player enters, at its start speed.
//   Each saw can move along its heading.
// - A franken (asleep until the room's flowers wake it) stands in the open on a free cell of the
//   grid it walks (blocked by unbreakable walls), farther than its sight (700) from the spawn and
//   every arrival, and there is no spot a player reaches where no franken of the room would land
//   on it: it runs to the player's feet when their cell is free, else to the corner of the first
//   free cell beside it (left, up, down, right), and its landing (its hit box scaled 7 x 4 about
//   its foot, wherever within 20 of that goal its run ends) meets the player's hit band there;
//   the cell must be one its grid joins to its own, and the spot within its wander box (1600 to
//   each side of its first spot, its goals 200 inside the room) and its sight. The walls of a
//   room with a franken stand on the grid's cells.
// - A franken that the flowers on the way wake sees the player who picks the flower of its count,
//   and the key doors of that count are the room's last doors.
// - A piece that takes every hit box near it and grows whole again after a hit (the flesh wall,
//   within 40 of its box, the flesh chest, within 50) steps after the player wherever a room with
//   a player places it: the steps run by object index, and a piece stepping first would take
//   every blow aimed at a player against it, for good.
#include "game/RoomWalk.h"
#include "game/core/Creatures.h"
#include "game/core/Objects.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"
#include "wadgen/GameMonsterRigs.h"
#include "wadgen/GameSkeletons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace room_hazards_test
{

using namespace game;

constexpr double kBox = 64;  // the wall box
constexpr double kGridCell = 64;
constexpr int32_t kStep = 8;  // the spacing of the spots tried
constexpr int32_t kLaneMax = 4000;

struct Rect
{
    double left, top, right, bottom;
    bool meets(const Rect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // The box grown (or, by a negative margin, shrunk) by margin on every side.
    Rect grown(double margin) const
    {
        return {left - margin, top - margin, right + margin, bottom + margin};
    }
};

// A box sprite of the data file: its size and its origin, as wadgen makes it.
struct Shape
{
    double width = 0, height = 0, originX = 0, originY = 0;

    // The box at (x, y), scaled about the origin.
    Rect at(double x, double y, double xscale = 1, double yscale = 1) const
    {
        return {x - originX * xscale, y - originY * yscale, x + (width - originX) * xscale,
                y + (height - originY) * yscale};
    }
};

Shape ShapeOf(std::string_view sprite)
{
    std::optional<wadgen::SpriteData> data = wadgen::gameMonsterSprite(sprite);
    if (!data)
    {
        data = wadgen::gameSpecialSprite(sprite);
    }
    if (!data)
    {
        ADD_FAILURE() << sprite << " is no shaped box of the data file";
        return {};
    }
    return {static_cast<double>(data->width), static_cast<double>(data->height),
            static_cast<double>(data->originX), static_cast<double>(data->originY)};
}

// The mask of an object type: its own, else its sprite's.
Shape MaskOf(int32_t type)
{
    const ObjectDecl* object = FindObject(type);
    const int32_t sprite = object == nullptr   ? -1
                           : object->mask >= 0 ? object->mask
                                               : object->sprite;
    for (const AssetDecl& asset : AssetTable())
    {
        if (asset.kind == AssetKind::Sprite && asset.index == sprite)
        {
            return ShapeOf(asset.name);
        }
    }
    ADD_FAILURE() << "object " << type << " has no mask of the data file";
    return {};
}

Shape MaskOf(Obj type)
{
    return MaskOf(type.index);
}

// The player's hit band about its feet, where a hit box hurts it.
Rect HitBand(double x, double y)
{
    const Band& band = stats::obj_player.hit;
    return {x - band.half, y - band.top, x + band.half, y - band.low};
}

const Shape& PlayerMask()
{
    static const Shape mask = MaskOf(obj_player);
    return mask;
}

struct Room
{
    const RoomPlacement& placement;
    double width, height;
    std::vector<Rect> walls;
    std::vector<Rect> frankenWalls;  // those that block the grid a franken walks

    explicit Room(const RoomPlacement& p)
        : placement(p), width(p.width > 0 ? p.width : 1920), height(p.height > 0 ? p.height : 1080)
    {
        for (const RoomPlacedInstance& i : p.instances)
        {
            // The room with its doors open: a key door goes once its flowers are picked.
            const bool keyDoor = IsRoomObjectOf(i.object, obj_magicDoor_parent.index) &&
                                 !IsRoomObjectOf(i.object, obj_chest.index);
            if (i.placed && IsRoomObjectOf(i.object, obj_wall.index) && !keyDoor)
            {
                const Rect box{static_cast<double>(i.x), static_cast<double>(i.y),
                               i.x + kBox * i.xscale, i.y + kBox * i.yscale};
                walls.push_back(box);
                for (const Obj type : {obj_wall_unbreakable, obj_water_wall, obj_height_wall})
                {
                    if (IsRoomObjectOf(i.object, type.index))
                    {
                        frankenWalls.push_back(box);
                        break;
                    }
                }
            }
        }
    }

    bool blocked(const Rect& r) const
    {
        for (const Rect& w : walls)
        {
            if (w.meets(r))
            {
                return true;
            }
        }
        return false;
    }
};

// The spots where a player enters the room: the spawn and the arrival from each exit's room.
std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> Arrivals(const Room& room)
{
    std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> spots;
    if (const auto spawn = roomwalk::ArrivalSpot(room.placement.room, -1))
    {
        spots.emplace_back(*spawn, "the spawn");
    }
    for (const roomwalk::Exit& exit : roomwalk::WalkableExits(room.placement.room))
    {
        if (const auto arrival = roomwalk::ArrivalSpot(room.placement.room, exit.target))
        {
            spots.emplace_back(*arrival, "the arrival from room " + std::to_string(exit.target));
        }
    }
    return spots;
}

// A number that a placed instance's entry sets, else the fallback.
double EntryNumber(const RoomPlacedInstance& i, const char* variable, double fallback)
{
    if (i.preCreationCode >= 0)
    {
        const RoomEntryDecl* entry = GameRows()[static_cast<size_t>(i.preCreationCode)].roomEntry;
        for (uint32_t k = 0; entry != nullptr && k < entry->count; ++k)
        {
            if (std::strcmp(entry->assigns[k].var.name(), variable) == 0)
            {
                return entry->assigns[k].number;
            }
        }
    }
    return fallback;
}

// The boxes of a blow that a saw can deal along its lane, within `reach` of its first spot (its
// speed times the frames it runs, turning back where its body meets a wall).
std::vector<Rect> SawBlows(const Room& room, const RoomPlacedInstance& saw, double reach = kLaneMax)
{
    std::vector<Rect> blows;
    const double x0 = saw.x;
    const double y0 = saw.y;
    const double angle = EntryNumber(saw, "move_start_angle", 0);
    const double dx = std::round(std::cos(angle * M_PI / 180));
    const double dy = -std::round(std::sin(angle * M_PI / 180));
    // The trap's body, which the walls stop, and its saw: the hit box it makes about its foot
    // and keeps 105 above it, scaled 1.8 x 2.
    static const Shape body = MaskOf(obj_npc_sawTrap);
    static const Shape blow = ShapeOf(wadgen::kGameSawMask);
    constexpr double kKeptAbove = blows::obj_npc_sawTrap.rise;
    constexpr double kBlowXScale = blows::obj_npc_sawTrap.xscale;
    constexpr double kBlowYScale = blows::obj_npc_sawTrap.yscale;
    EXPECT_FALSE(room.blocked(body.at(x0, y0)))
        << room.placement.room << ": the saw at " << x0 << ", " << y0 << " starts in a wall";
    int32_t moves = 0;
    for (const double way : {1.0, -1.0})
    {
        for (int32_t n = 0; n < kLaneMax && n <= reach; ++n)
        {
            const double x = x0 + way * dx * n;
            const double y = y0 + way * dy * n;
            if (room.blocked(body.at(x, y)))
            {
                break;
            }
            moves += n > 0 ? 1 : 0;
            blows.push_back(blow.at(x, y, kBlowXScale, kBlowYScale));               // as it is made
            blows.push_back(blow.at(x, y - kKeptAbove, kBlowXScale, kBlowYScale));  // as it is kept
        }
    }
    EXPECT_GT(moves, 0) << room.placement.room << ": the saw at " << x0 << ", " << y0
                        << " cannot move along its heading " << angle;
    return blows;
}

// The spots (on a kStep lattice) that a player reaches from the spawn and the arrival spots.
struct Spots
{
    int32_t across = 0, down = 0;
    std::vector<std::pair<int32_t, int32_t>> reached;
};

Spots Reached(const Room& room)
{
    Spots spots;
    spots.across = static_cast<int32_t>(room.width / kStep) + 1;
    spots.down = static_cast<int32_t>(room.height / kStep) + 1;
    const int32_t down = spots.down;
    std::vector<char> state(static_cast<size_t>(spots.across * down), 0);  // 1 free, 2 reached
    for (int32_t c = 0; c < spots.across; ++c)
    {
        for (int32_t r = 0; r < down; ++r)
        {
            state[static_cast<size_t>(c * down + r)] =
                room.blocked(PlayerMask().at(c * kStep, r * kStep)) ? 0 : 1;
        }
    }
    std::deque<int32_t> next;
    const auto seed = [&](std::pair<int32_t, int32_t> spot, const std::string& what) {
        const int32_t c = spot.first / kStep;
        const int32_t r = spot.second / kStep;
        const size_t at = static_cast<size_t>(c * down + r);
        ASSERT_NE(state[at], 0) << room.placement.room << ": " << what << " is in a wall";
        state[at] = 2;
        next.push_back(c * down + r);
    };
    const auto arrivals = Arrivals(room);
    EXPECT_FALSE(arrivals.empty()) << room.placement.room << ": no spawn";
    for (const auto& [spot, what] : arrivals)
    {
        seed(spot, what);
    }
    for (; !next.empty(); next.pop_front())
    {
        const int32_t c = next.front() / down;
        const int32_t r = next.front() % down;
        spots.reached.emplace_back(c * kStep, r * kStep);
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        {
            const int32_t nc = c + dc;
            const int32_t nr = r + dr;
            if (nc >= 0 && nr >= 0 && nc < spots.across && nr < down &&
                state[static_cast<size_t>(nc * down + nr)] == 1)
            {
                state[static_cast<size_t>(nc * down + nr)] = 2;
                next.push_back(nc * down + nr);
            }
        }
    }
    return spots;
}

TEST(RoomHazards, EverySawsLaneMeetsTheWayAndNoSawReachesAnArrivalBeforeItIsSafe)
{
    constexpr double kSafeFrames = 90;
    constexpr double kDefaultSpeed =
        stats::obj_npc_sawTrap.run;  // a saw's start speed where its entry sets none
    int32_t rooms = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        const Room room(placement);
        std::vector<const RoomPlacedInstance*> saws;
        for (const RoomPlacedInstance& i : placement.instances)
        {
            if (i.placed && IsRoomObjectOf(i.object, obj_npc_sawTrap.index))
            {
                saws.push_back(&i);
            }
        }
        if (saws.empty() || !roomwalk::PlacesPlayer(placement.room))
        {
            continue;
        }
        ++rooms;
        const Spots spots = Reached(room);
        std::vector<Rect> swept;        // by every saw's lane
        std::vector<double> upAndDown;  // the lanes of those heading up or down, by x
        for (const RoomPlacedInstance* saw : saws)
        {
            const std::vector<Rect> lane = SawBlows(room, *saw);
            swept.insert(swept.end(), lane.begin(), lane.end());
            if (std::fabs(std::cos(EntryNumber(*saw, "move_start_angle", 0) * M_PI / 180)) < 0.5)
            {
                upAndDown.push_back(saw->x);
            }
            const bool crossed =
                std::any_of(spots.reached.begin(), spots.reached.end(),
                            [&](const std::pair<int32_t, int32_t>& spot) {
                                const Rect band = HitBand(spot.first, spot.second);
                                return std::any_of(lane.begin(), lane.end(),
                                                   [&](const Rect& b) { return b.meets(band); });
                            });
            EXPECT_TRUE(crossed) << placement.room << ": the saw at " << saw->x << ", " << saw->y
                                 << " sweeps no spot a player reaches";
            const double speed = std::fabs(EntryNumber(*saw, "move_start_speed", kDefaultSpeed));
            const std::vector<Rect> early = SawBlows(room, *saw, speed * kSafeFrames);
            for (const auto& [spot, what] : Arrivals(room))
            {
                const Rect band = HitBand(spot.first, spot.second);
                EXPECT_TRUE(std::none_of(early.begin(), early.end(),
                                         [&](const Rect& b) { return b.meets(band); }))
                    << placement.room << ": the saw at " << saw->x << ", " << saw->y << " reaches "
                    << what << " within " << kSafeFrames << " frames";
            }
        }
        // Between two lanes up and down, a spot a player reaches that no saw sweeps: a player
        // crosses one lane at a time.
        std::sort(upAndDown.begin(), upAndDown.end());
        for (size_t k = 1; k < upAndDown.size(); ++k)
        {
            const bool rest =
                std::any_of(spots.reached.begin(), spots.reached.end(),
                            [&](const std::pair<int32_t, int32_t>& spot) {
                                const Rect band = HitBand(spot.first, spot.second);
                                return spot.first > upAndDown[k - 1] && spot.first < upAndDown[k] &&
                                       std::none_of(swept.begin(), swept.end(),
                                                    [&](const Rect& b) { return b.meets(band); });
                            });
            EXPECT_TRUE(rest) << placement.room << ": no rest between the saws' lanes at x "
                              << upAndDown[k - 1] << " and " << upAndDown[k];
        }
    }
    EXPECT_GT(rooms, 0);
}

// A franken of a room: the cells of its grid that it can walk to from its own.
struct Franken
{
    double x = 0, y = 0;
    std::set<std::pair<int32_t, int32_t>> cells;
};

bool FreeCell(const Room& room, int32_t c, int32_t r)
{
    const Rect cell{c * kGridCell, r * kGridCell, (c + 1) * kGridCell - 0.5,
                    (r + 1) * kGridCell - 0.5};
    return c >= 0 && r >= 0 && c < room.width / kGridCell && r < room.height / kGridCell &&
           std::none_of(room.frankenWalls.begin(), room.frankenWalls.end(),
                        [&](const Rect& w) { return w.meets(cell); });
}

Franken Walks(const Room& room, const RoomPlacedInstance& franken)
{
    Franken f{static_cast<double>(franken.x), static_cast<double>(franken.y), {}};
    const std::pair start{static_cast<int32_t>(f.x / kGridCell),
                          static_cast<int32_t>(f.y / kGridCell)};
    if (!FreeCell(room, start.first, start.second))
    {
        return f;
    }
    std::deque<std::pair<int32_t, int32_t>> next = {start};
    f.cells.insert(start);
    for (; !next.empty(); next.pop_front())
    {
        const auto [c, r] = next.front();
        for (int32_t dc = -1; dc <= 1; ++dc)
        {
            for (int32_t dr = -1; dr <= 1; ++dr)
            {
                const std::pair to{c + dc, r + dr};
                if (FreeCell(room, to.first, to.second) && f.cells.insert(to).second)
                {
                    next.push_back(to);
                }
            }
        }
    }
    return f;
}

// Whether the franken lands on a player standing at (x, y).
bool LandsOn(const Room& room, const Franken& franken, double x, double y)
{
    constexpr double kWanderAcross = stats::obj_npc_franken.wanderX;
    constexpr double kSight = stats::obj_npc_franken.near;
    // Its wander goals, clamped 200 inside the room, and its sight around them.
    const double left = std::max(200.0, franken.x - kWanderAcross) - kSight;
    const double right = std::min(room.width - 200, franken.x + kWanderAcross) + kSight;
    if (x < left || x > right)
    {
        return false;
    }
    const auto c = static_cast<int32_t>(std::floor(x / kGridCell));
    const auto r = static_cast<int32_t>(std::floor(y / kGridCell));
    std::pair<double, double> goal{x, y};
    std::pair<int32_t, int32_t> cell{c, r};
    if (!FreeCell(room, c, r))
    {
        bool found = false;
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {0, -1}, {0, 1}, {1, 0}})
        {
            if (!found && FreeCell(room, c + dc, r + dr))
            {
                cell = {c + dc, r + dr};
                goal = {cell.first * kGridCell, cell.second * kGridCell};
                found = true;
            }
        }
        if (!found)
        {
            return false;
        }
    }
    // Its run ends within 20 of the goal on each axis, on whichever side it comes from, and it
    // lands there with its hit box scaled 7 x 4 about its foot.
    static const Shape landing = MaskOf(obj_npc_franken_attack);
    constexpr double kTolerance = 20;
    constexpr double kLandingXScale = boxes::obj_npc_franken_attack.xscale;
    constexpr double kLandingYScale = boxes::obj_npc_franken_attack.yscale;
    return franken.cells.count(cell) != 0 &&
           landing.at(goal.first, goal.second, kLandingXScale, kLandingYScale)
               .grown(-kTolerance)
               .meets(HitBand(x, y));
}

bool IsFranken(int32_t object)
{
    return IsRoomObjectOf(object, obj_npc_franken.index) ||
           IsRoomObjectOf(object, obj_npc_franken_sick.index);
}

// A sleeping franken that the flowers on the way wake at the count its entry gives stands where
// the player who picks the flower of that count (the flowers taken from the left, of two in a
// column the one on the floor first) is in its sight, 380 to 620 off and not right of it: it leaps
// after a player who walks on, and a runner leaves it behind. The key doors that the same count
// opens are the room's last doors, right of its toggle and house doors, so that no door is left
// to stop at while it follows.
struct WakeCase
{
    const char* room;
    Obj flower;  // the colour it counts
    Obj bud;     // what opens into such a flower, or the flower again
    size_t count;
    bool inSight;  // false: no free cell in sight keeps the room in the frankens' reach
    // Its flower stands behind the room's first gate and it is the room's only franken, so it
    // need reach only from that gate on: the part before it, where the player starts, is left
    // behind when it wakes.
    bool fromFirstGate = false;
};
const WakeCase kWakes[] = {
    {"map_heartLake_8", obj_bloodFlower, obj_bloodFlower, 2, true},
    {"map_foxPolice_5_3", obj_nightFlower, obj_nightButton, 1, false},
    {"map_foxPolice_5_2", obj_bloodFlower, obj_bloodFlower, 2, true, true},
};

bool IsKeyDoor(int32_t object)
{
    return IsRoomObjectOf(object, obj_magicDoor_parent.index) && object != obj_chest.index;
}

bool IsOtherDoor(int32_t object)
{
    return IsRoomObjectOf(object, obj_door_parent.index) ||
           IsRoomObjectOf(object, obj_toggleDoor_h_controller.index);
}

// Where the room's first gate stands: its leftmost closed door.
double FirstGateOf(const RoomPlacement& placement)
{
    double first = std::numeric_limits<double>::infinity();
    for (const RoomPlacedInstance& i : placement.instances)
    {
        if (i.placed && (IsKeyDoor(i.object) || IsOtherDoor(i.object)))
        {
            first = std::min(first, static_cast<double>(i.x));
        }
    }
    return first;
}

TEST(RoomHazards, AFrankenStandsOutOfSightOfTheArrivalsAndLandsOnAPlayerAnywhere)
{
    int32_t rooms = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        const Room room(placement);
        std::vector<Franken> frankens;
        for (const RoomPlacedInstance& i : placement.instances)
        {
            if (i.placed && IsFranken(i.object))
            {
                frankens.push_back(Walks(room, i));
                EXPECT_FALSE(frankens.back().cells.empty())
                    << placement.room << ": the franken at " << i.x << ", " << i.y
                    << " stands on a blocked cell";
            }
        }
        if (frankens.empty() || !roomwalk::PlacesPlayer(placement.room))
        {
            continue;
        }
        ++rooms;
        // A piece off the grid's cells would block cells past its box, where a player beside it
        // stands on a blocked cell and the franken aims elsewhere.
        for (const Rect& w : room.frankenWalls)
        {
            EXPECT_TRUE(std::fmod(w.left, kGridCell) == 0 && std::fmod(w.top, kGridCell) == 0)
                << placement.room << ": the wall piece at " << w.left << ", " << w.top
                << " stands off the grid's cells";
        }
        for (const Franken& f : frankens)
        {
            for (const auto& [spot, what] : Arrivals(room))
            {
                EXPECT_GT(std::hypot(f.x - spot.first, f.y - spot.second),
                          stats::obj_npc_franken.near)
                    << placement.room << ": the franken at " << f.x << ", " << f.y << " sees "
                    << what << " at " << spot.first << ", " << spot.second;
            }
        }
        const auto woken = std::find_if(std::begin(kWakes), std::end(kWakes), [&](const auto& c) {
            return c.fromFirstGate && std::strcmp(c.room, placement.room) == 0;
        });
        const double judgedFrom = woken == std::end(kWakes)
                                      ? -std::numeric_limits<double>::infinity()
                                      : FirstGateOf(placement);
        int32_t faults = 0;
        for (const auto& [x, y] : Reached(room).reached)
        {
            if (x < judgedFrom)
            {
                continue;
            }
            const bool landed =
                std::any_of(frankens.begin(), frankens.end(),
                            [&](const Franken& f) { return LandsOn(room, f, x, y); });
            if (!landed && faults++ < 3)
            {
                ADD_FAILURE() << placement.room << ": no franken lands on a player at " << x << ", "
                              << y;
            }
        }
    }
    EXPECT_GT(rooms, 0);
}

// A fox spawner lets its monster out with its foot 90 below its own, where the monster stands on
// open floor that the player walks: its mask in no wall, and a spot that a player reaches within
// a step of its foot.
TEST(RoomHazards, AFoxSpawnerLetsItsMonsterOutOntoTheFloorThePlayerWalks)
{
    constexpr double kReleasedBelow = 90;
    int32_t spawners = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        if (!roomwalk::PlacesPlayer(placement.room))
        {
            continue;
        }
        const Room room(placement);
        std::optional<Spots> spots;
        for (const RoomPlacedInstance& i : placement.instances)
        {
            if (!i.placed || !IsRoomObjectOf(i.object, obj_foxSpowner.index))
            {
                continue;
            }
            ++spawners;
            spots = spots ? spots : Reached(room);
            const int32_t monster = static_cast<int32_t>(
                EntryNumber(i, "obj_npc_index", static_cast<double>(obj_npc_foxPolice.index)));
            const double x = i.x;
            const double y = i.y + kReleasedBelow;
            const Rect body = MaskOf(monster).at(x, y);
            EXPECT_FALSE(room.blocked(body)) << placement.room << ": the spawner at " << i.x << ", "
                                             << i.y << " lets its monster out into a wall";
            const bool met =
                std::any_of(spots->reached.begin(), spots->reached.end(), [&](const auto& spot) {
                    return std::abs(spot.first - x) <= kStep && std::abs(spot.second - y) <= kStep;
                });
            EXPECT_TRUE(met) << placement.room << ": the spawner at " << i.x << ", " << i.y
                             << " lets its monster out at " << x << ", " << y
                             << ", where no player stands";
        }
    }
    EXPECT_GT(spawners, 0);
}

// The ids that a placed instance's entry links.
std::vector<int32_t> LinksOf(const RoomPlacedInstance& i)
{
    std::vector<int32_t> ids;
    const RoomEntryDecl* entry = i.preCreationCode >= 0
                                     ? GameRows()[static_cast<size_t>(i.preCreationCode)].roomEntry
                                     : nullptr;
    for (uint32_t k = 0; entry != nullptr && k < entry->count; ++k)
    {
        if (IsRoomLinkVariable(entry->assigns[k].var.name()))
        {
            ids.push_back(static_cast<int32_t>(entry->assigns[k].number));
        }
    }
    return ids;
}

// A lever on the way that stands in the room's first part, left of every door, lets a fox
// spawner's monster out behind the player who has walked there from the spawn: nearer the spawn
// than the lever, and more than a hand's reach (200, from 100 above the feet) off every spot from
// which the player pulls the lever, so that a runner keeps ahead of it.
TEST(RoomHazards, AFoxSpawnerOfALeverOfTheFirstPartLetsItsMonsterOutBehindThePuller)
{
    constexpr double kReleasedBelow = 90;
    constexpr double kHandRange = stats::obj_player.hand;
    int32_t levers = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        const auto spawn = roomwalk::ArrivalSpot(placement.room, -1);
        if (!roomwalk::PlacesPlayer(placement.room) || !spawn)
        {
            continue;
        }
        const auto isDoor = [](const RoomPlacedInstance& i) {
            return IsRoomObjectOf(i.object, obj_toggleDoor_h_controller.index) ||
                   IsRoomObjectOf(i.object, obj_toggleDoor_v_controller.index) ||
                   IsRoomObjectOf(i.object, obj_door_parent.index) ||
                   (IsRoomObjectOf(i.object, obj_magicDoor_parent.index) &&
                    !IsRoomObjectOf(i.object, obj_chest.index));
        };
        int32_t firstDoor = std::numeric_limits<int32_t>::max();
        std::map<int32_t, const RoomPlacedInstance*> byId;
        for (const RoomPlacedInstance& i : placement.instances)
        {
            byId[i.id] = &i;
            if (i.placed && isDoor(i))
            {
                firstDoor = std::min(firstDoor, i.x);
            }
        }
        for (const RoomPlacedInstance& lever : placement.instances)
        {
            if (!lever.placed || !IsRoomObjectOf(lever.object, obj_lever.index) ||
                lever.x >= firstDoor)
            {
                continue;
            }
            std::vector<const RoomPlacedInstance*> spawners;
            bool opens = false;
            for (const int32_t id : LinksOf(lever))
            {
                const auto found = byId.find(id);
                if (found == byId.end() || !found->second->placed)
                {
                    continue;
                }
                opens |= isDoor(*found->second);
                if (IsRoomObjectOf(found->second->object, obj_foxSpowner.index))
                {
                    spawners.push_back(found->second);
                }
            }
            if (!opens || spawners.empty())
            {
                continue;
            }
            ++levers;
            const double leverFromSpawn =
                std::hypot(lever.x - spawn->first, lever.y - spawn->second);
            for (const RoomPlacedInstance* s : spawners)
            {
                const double x = s->x;
                const double y = s->y + kReleasedBelow;
                EXPECT_LT(std::hypot(x - spawn->first, y - spawn->second), leverFromSpawn)
                    << placement.room << ": the spawner at " << s->x << ", " << s->y
                    << " lets its monster out past its lever at " << lever.x << ", " << lever.y;
                EXPECT_GT(std::hypot(x - lever.x, y - lever.y), 2 * kHandRange)
                    << placement.room << ": the spawner at " << s->x << ", " << s->y
                    << " lets its monster out within a hand's reach of the player who pulls its "
                    << "lever at " << lever.x << ", " << lever.y;
            }
        }
    }
    EXPECT_GT(levers, 0);
}

TEST(RoomHazards, AFrankenThatTheWaysFlowersWakeSeesThePlayerWhoPicksTheFlowerOfItsCount)
{
    for (const WakeCase& c : kWakes)
    {
        SCOPED_TRACE(c.room);
        const auto placement =
            std::find_if(RoomPlacements().begin(), RoomPlacements().end(),
                         [&](const RoomPlacement& p) { return std::strcmp(p.room, c.room) == 0; });
        ASSERT_NE(placement, RoomPlacements().end());
        std::vector<const RoomPlacedInstance*> flowers, frankens, keyDoors, otherDoors;
        for (const RoomPlacedInstance& i : placement->instances)
        {
            if (!i.placed)
            {
                continue;
            }
            if (i.object == c.flower.index || i.object == c.bud.index)
            {
                flowers.push_back(&i);
            }
            if (i.object == obj_npc_franken_sick.index)
            {
                frankens.push_back(&i);
            }
            if (IsKeyDoor(i.object))
            {
                keyDoors.push_back(&i);
            }
            if (IsOtherDoor(i.object))
            {
                otherDoors.push_back(&i);
            }
        }
        std::stable_sort(flowers.begin(), flowers.end(), [](const auto* a, const auto* b) {
            return a->x / 240 < b->x / 240 || (a->x / 240 == b->x / 240 && a->y > b->y);
        });
        ASSERT_GE(flowers.size(), c.count);
        ASSERT_FALSE(frankens.empty());
        const RoomPlacedInstance& flower = *flowers[c.count - 1];
        const bool seen = std::any_of(frankens.begin(), frankens.end(), [&](const auto* f) {
            const double d = std::hypot(f->x - flower.x, f->y - flower.y);
            return d >= 380 && d <= 620 && f->x <= flower.x;
        });
        EXPECT_TRUE(seen || !c.inSight)
            << "the flower of its count at " << flower.x << ", " << flower.y << ", the franken at "
            << frankens.front()->x << ", " << frankens.front()->y;
        if (c.fromFirstGate)
        {
            EXPECT_GT(flower.x, FirstGateOf(*placement));
            EXPECT_EQ(std::count_if(placement->instances.begin(), placement->instances.end(),
                                    [](const auto& i) { return i.placed && IsFranken(i.object); }),
                      1);
        }
        for (const RoomPlacedInstance* key : keyDoors)
        {
            for (const RoomPlacedInstance* door : otherDoors)
            {
                EXPECT_GT(key->x, door->x)
                    << "a key door at " << key->x << " before the door at " << door->x;
            }
        }
    }
}

TEST(RoomHazards, APieceThatGrowsWholeAgainStepsAfterThePlayerWhereverARoomPlacesIt)
{
    for (const Obj piece : {obj_fleshWall, obj_chest_flesh})
    {
        for (const RoomPlacement& placement : RoomPlacements())
        {
            const bool placed =
                std::any_of(placement.instances.begin(), placement.instances.end(),
                            [&](const RoomPlacedInstance& i) {
                                return i.placed && IsRoomObjectOf(i.object, piece.index);
                            });
            if (placed && roomwalk::PlacesPlayer(placement.room))
            {
                EXPECT_GT(piece.index, obj_player.index)
                    << placement.room << " places object " << piece.index
                    << ", which steps before the player";
            }
        }
    }
}

// Cover stands on the way by the hunters that see it: in a room with a fish that comes to full
// night (where the fish hunt) or with a cat biter, each grass, flesh grass or grass crab stands on
// the floor of the bottom row, farther than two cells from the spawn, about the first hunter's
// column (no farther from it than there are pieces of cover) and short of the last hunter's, with a
// spot a player reaches under it; one stands in that column or on the spawn's side of it.
TEST(RoomHazards, CoverStandsOnTheWayWithinTheSightOfTheHuntersThatSeeIt)
{
    constexpr int32_t kCell = 240;
    constexpr int32_t kKeepOff = 2;
    int32_t rooms = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        std::vector<const RoomPlacedInstance*> cover;
        const bool night =
            std::any_of(placement.instances.begin(), placement.instances.end(), [](const auto& i) {
                return i.object == obj_light_manager.index &&
                       EntryNumber(i, "target_shadow_alpha", 0) >= 1;
            });
        int32_t first = 1 << 30;
        int32_t last = -1;
        // Cover of a kind that the room's own file places by its entries (pieces no entry
        // customises) stands where the file says: on the way beyond the layout rule's columns.
        const std::vector<RoomNearDecl> own = RoomPiecesNearOf(placement.room);
        const auto byFile = [&](const RoomPlacedInstance* piece) {
            return piece->entry < 0 && std::any_of(own.begin(), own.end(), [&](const auto& d) {
                       return d.object == piece->object;
                   });
        };
        for (const RoomPlacedInstance& i : placement.instances)
        {
            if (!i.placed)
            {
                continue;
            }
            for (const Obj type : {obj_npc_fish, obj_npc_fishMonster, obj_npc_catBiter})
            {
                if (IsRoomObjectOf(i.object, type.index) && (type != obj_npc_fish || night))
                {
                    first = std::min(first, i.x / kCell);
                    last = std::max(last, i.x / kCell);
                }
            }
            for (const Obj type : {obj_grass_1, obj_grass_flesh_1, obj_npc_grassCrab})
            {
                if (IsRoomObjectOf(i.object, type.index))
                {
                    cover.push_back(&i);
                }
            }
        }
        if (cover.empty() || last < 0 || !roomwalk::PlacesPlayer(placement.room))
        {
            continue;
        }
        ++rooms;
        const Spots spots = Reached(Room(placement));
        const auto count = static_cast<int32_t>(cover.size());
        for (const RoomPlacedInstance* piece : cover)
        {
            const int32_t column = piece->x / kCell;
            SCOPED_TRACE(std::string(placement.room) + ": the cover at " +
                         std::to_string(piece->x) + ", " + std::to_string(piece->y));
            EXPECT_EQ(piece->y / kCell, 3);
            EXPECT_GT(column, kKeepOff);
            if (!byFile(piece))
            {
                EXPECT_LE(std::abs(column - first), count);
                EXPECT_LE(column, last);
            }
            EXPECT_TRUE(std::any_of(spots.reached.begin(), spots.reached.end(), [&](const auto& s) {
                return std::abs(s.first - piece->x) <= kStep && s.second / kCell == 3;
            }));
        }
        const auto leftmost = std::min_element(
            cover.begin(), cover.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
        EXPECT_LE((*leftmost)->x / kCell, first) << placement.room;
    }
    EXPECT_GT(rooms, 0);
}

}  // namespace room_hazards_test
