// Where the layout rule stands a room's dangers, and the cover by its hunters.
#include "game/core/Creatures.h"
#include "game/core/Objects.h"
#include "game/world/layout/RoomSpread.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>

namespace game::spread
{

namespace dangers_detail
{

// The creatures that roam the whole room once awake and are placed before the other dangers: a
// franken (and the sick franken that wakes into one when the room's flowers are picked) wanders
// up to 1600 pixels to each side of its first spot and leaps at a player within 700 pixels of it.
// It stands in the open, on the free cell nearest the room's middle column, so that no spot of
// the room is out of its way, and out of that sight of the spawn and of the arrivals: three
// columns from either.
const Obj kRoaming[] = {obj_npc_franken, obj_npc_franken_sick};
constexpr int32_t kRoamingKeepOff = kKeepOff + 1;
// The hunters whose sight comes down to the way (kSeesTheWay, and kHuntsAtNight in a room that
// comes to night) stand in the row above the way (kHunterRow): on the floor of that row, a hunter
// is 136 pixels above a player walking the way, within its sight (a fish monster sees 360 pixels
// about it, a rabbit monster notices a player within 620 of its eye, 200 above its feet). A fox
// biter too: its rays reach 1300 pixels, but along a heading that sweeps round once in 240 steps
// and stop at the gates' walls, so that from the top rows they pass over a player crossing its
// part of the room only by chance; from the row above the way its wander takes it onto the floor
// of the way, where it sees a player within 120 pixels whatever its heading. A wall's doorway
// along the floor reaches up to that row's floor (y 704): a biter wandering through it to a goal
// above the floor keeps to its top cells (y 736), 104 pixels above the way line, within that
// reach of a player on the line beneath it but not of one on the lower half of the floor. The
// other creatures stand in the top kCreatureRows rows.
// A saw stands on the floor of its lane's bottom cell, kFloorClearance above the bottom wall.
constexpr int32_t kFloorClearance = 4;
// A saw's body above its foot: its rig's look, the size of its mask.
int32_t SawBody()
{
    return -RoomLookOf(obj_npc_sawTrap.index).top;
}
// A saw that heads across runs along the floor between two posts of a wall box, over the cells of
// kLaneAcross columns to each side of its lane's middle and the kLaneRows rows that its blow (up
// to 169 above its foot) sweeps: a player passes it above, out of the blow's reach, or follows it
// as it runs away. Up to kLaneSaws saws share one such lane, one to a column.
constexpr int32_t kLaneAcross = 1;
constexpr int32_t kLaneRows = 2;
constexpr int32_t kLaneSaws = 2 * kLaneAcross + 1;

// The cover a crouching player hides in, whose hiding volume a hunter does not see the player in,
// and the creatures whose sight comes down to the way: the hunters, and the villagers that hunt
// once their room turns to night (a fish villager, a rabbit villager then hunting as its
// monster). The cover stands on the way beside each.
const Obj kCover[] = {obj_grass_1, obj_grass_flesh_1, obj_npc_grassCrab};
const Obj kSeesTheWay[] = {obj_npc_fishMonster, obj_npc_catBiter, obj_npc_foxBiter,
                           obj_npc_rabbit_monster};
const Obj kHuntsAtNight[] = {obj_npc_fish, obj_npc_rabbit, obj_npc_rabbit_worker,
                             obj_npc_rabbit_crusher};
// The hunters that look for the player's detection volume wherever they stand or roam, and so
// lose a player who crouches in cover: the cat guards (faster than the player), the frankens (and
// the sick ones that wake into frankens), and the fox police and fox witches that a fox spawner
// lets out, for which the spawner stands. Cover stands on the way beside each of them too.
const Obj kLosesTheHidden[] = {obj_npc_catGuard, obj_npc_franken, obj_npc_franken_sick,
                               obj_foxSpowner};
// Of those, the ones that hunt from the start, awake (a sick franken sleeps till the room's flowers
// wake it; a fox spawner lets its monsters out on the player's side of the gates, in the part
// before its lever's). One that stands past a gate that a player opens at its wall (by the levers
// beside it, by a house door's handle) comes through the doorway at the player who has just
// opened it, faster than a player walks (a cat guard) or leaping (a franken), before it reaches
// the cover beside the hunter: cover stands on the way on the player's side of that wall too, in
// one of the kNearTheDoorway columns before it, the nearest first.
const Obj kComesThrough[] = {obj_npc_catGuard, obj_npc_franken};
constexpr int32_t kNearTheDoorway = 2;

bool SeesTheWay(const RoomPlacedInstance* danger, bool night)
{
    const auto is = [&](Obj type) { return danger->object == type.index; };
    return std::any_of(std::begin(kSeesTheWay), std::end(kSeesTheWay), is) ||
           (night && std::any_of(std::begin(kHuntsAtNight), std::end(kHuntsAtNight), is));
}

// A creature that wants cover on the way beside it: one whose sight comes down to the way, or,
// where `hidden`, one that loses a hidden player.
bool WantsCover(const RoomPlacedInstance* danger, bool night, bool hidden)
{
    return SeesTheWay(danger, night) ||
           (hidden &&
            std::any_of(std::begin(kLosesTheHidden), std::end(kLosesTheHidden),
                        [&](Obj type) { return IsRoomObjectOf(danger->object, type.index); }));
}

bool ComesThrough(const RoomPlacedInstance* danger)
{
    return std::any_of(std::begin(kComesThrough), std::end(kComesThrough),
                       [&](Obj type) { return IsRoomObjectOf(danger->object, type.index); });
}

// A gate that a player opens standing at its wall: its levers (or the AND gate of their signs)
// beside it, or its house door's handle; a key gate opens wherever the player picks the flower of
// its count.
bool OpensAtItsWall(const Gate& gate)
{
    return gate.kind == Gate::Kind::House ||
           (gate.kind == Gate::Kind::Switched && !gate.openers.empty());
}

bool IsRoaming(const RoomPlacedInstance* danger)
{
    return std::any_of(std::begin(kRoaming), std::end(kRoaming),
                       [&](Obj type) { return IsRoomObjectOf(danger->object, type.index); });
}

bool IsSaw(const RoomPlacedInstance* danger)
{
    return IsRoomObjectOf(danger->object, obj_npc_sawTrap.index);
}

// A creature that keeps to the top rows: neither roaming nor a saw.
bool KeepsHigh(const RoomPlacedInstance* danger)
{
    return !IsRoaming(danger) && !IsSaw(danger);
}

// A saw that shuttles left and right (else up and down).
bool ShuttlesAcross(const SpreadRoom& room, const RoomPlacedInstance* saw)
{
    const double angle = room.number(*saw, "move_start_angle", 0);
    return std::fmod(std::fabs(angle) + 45.0, 180.0) < 90.0;
}

// A danger's distance in cells from the spawn and the nearest arrival.
int32_t Clearance(int32_t cell, int32_t columns, int32_t entrances)
{
    const int32_t column = ColumnOf(cell);
    const int32_t row = RowOf(cell);
    int32_t d = column + (kSpreadRows - 1 - row);
    for (int32_t k = 0; k < std::max(entrances, 1); ++k)
    {
        d = std::min(d, std::abs(columns - 2 - column) + std::abs(ExitRow(k) - row));
    }
    return d;
}

// The cells a saw's lane takes with the saw on the cell: one heading up or down, the whole column,
// from the top wall to the bottom; the first of those heading across that share a lane, the
// bottom two rows of the cell's column and those on either side of it, its posts at the lane's
// ends (kLaneAcross). None for the others of that lane, whose cells their first one's lane holds,
// and none where the lane would not fit.
std::vector<int32_t> LaneCells(const Dangers& dangers, size_t d, int32_t cell, int32_t columns)
{
    std::vector<int32_t> cells;
    const int32_t column = ColumnOf(cell);
    if (dangers.lanes[d] == Lane::Column)
    {
        for (int32_t r = 0; r < kSpreadRows; ++r)
        {
            cells.push_back(CellOf(column, r));
        }
        return cells;
    }
    if (dangers.lanes[d] != Lane::Floor || dangers.leads[d] != d ||
        RowOf(cell) != kSpreadRows - 1 || column - kLaneAcross < kTrapsFrom ||
        column + kLaneAcross > columns - 3 - kKeepOff)
    {
        return cells;
    }
    for (int32_t c = column - kLaneAcross; c <= column + kLaneAcross; ++c)
    {
        for (int32_t r = kSpreadRows - kLaneRows; r < kSpreadRows; ++r)
        {
            cells.push_back(CellOf(c, r));
        }
    }
    return cells;
}

// The cells beside a lane up and down a column, on either side of it, where a player who has
// crossed it stands clear of its saw and of the next lane's: no other danger stands there, and no
// lane but another such, whose rest it shares.
std::vector<int32_t> RestCells(const Dangers& dangers, size_t d, int32_t cell, int32_t columns)
{
    std::vector<int32_t> cells;
    if (dangers.lanes[d] != Lane::Column)
    {
        return cells;
    }
    for (const int32_t c : {ColumnOf(cell) - 1, ColumnOf(cell) + 1})
    {
        for (int32_t r = 0; r < kSpreadRows && c >= 0 && c < columns; ++r)
        {
            cells.push_back(CellOf(c, r));
        }
    }
    return cells;
}

// Where a saw that shares a floor lane stands: the lane's first saw in its middle column, the
// next on its left, the third on its right.
int32_t LaneOffset(const Dangers& dangers, size_t d)
{
    int32_t before = 0;
    for (size_t o = dangers.leads[d]; o < d; ++o)
    {
        before += dangers.leads[o] == dangers.leads[d] ? 1 : 0;
    }
    return before == 0 ? 0 : before == 1 ? -1 : 1;
}

bool Holds(const std::vector<int32_t>& cells, int32_t cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Whether danger d may stand on the cell, with the others that have a cell in `chosen`; `apart`
// keeps a creature off the cells beside another danger.
bool Fits(const Dangers& dangers, const Cells& kept, const std::vector<int32_t>& chosen, size_t d,
          int32_t cell, bool apart, bool asksHigh)
{
    const RoomPlacedInstance* danger = dangers.pieces[d];
    const int32_t column = ColumnOf(cell);
    const int32_t row = RowOf(cell);
    const int32_t columns = kept.columns;
    // The lanes and rests of the saws standing.
    std::vector<int32_t> lanes;
    std::vector<int32_t> rests;
    for (size_t o = 0; o < dangers.pieces.size(); ++o)
    {
        if (chosen[o] >= 0)
        {
            const std::vector<int32_t> lane = LaneCells(dangers, o, chosen[o], columns);
            const std::vector<int32_t> rest = RestCells(dangers, o, chosen[o], columns);
            lanes.insert(lanes.end(), lane.begin(), lane.end());
            rests.insert(rests.end(), rest.begin(), rest.end());
        }
    }
    if (dangers.lanes[d] == Lane::Floor && dangers.leads[d] != d)
    {
        // In its lane, beside the first saw of it.
        const int32_t lead = chosen[dangers.leads[d]];
        return lead >= 0 && row == kSpreadRows - 1 &&
               column == ColumnOf(lead) + LaneOffset(dangers, d) && !kept.isTaken(cell);
    }
    if (dangers.lanes[d] != Lane::None)
    {
        // The lane: its cells free, no other danger on them, no other lane or rest reaching
        // into them; its rest on no danger and no lane but the rest of one up and down.
        const std::vector<int32_t> lane = LaneCells(dangers, d, cell, columns);
        const std::vector<int32_t> rest = RestCells(dangers, d, cell, columns);
        if (lane.empty() || !Holds(lane, cell))
        {
            return false;
        }
        for (const int32_t c : lane)
        {
            if (kept.isTaken(c) || Holds(lanes, c) || Holds(rests, c) || Holds(chosen, c))
            {
                return false;
            }
        }
        for (const int32_t c : rest)
        {
            if (Holds(lanes, c))
            {
                return false;
            }
            for (size_t o = 0; o < dangers.pieces.size(); ++o)
            {
                if (chosen[o] == c && dangers.lanes[o] == Lane::None)
                {
                    return false;
                }
            }
        }
        return true;
    }
    if (Holds(lanes, cell) || Holds(rests, cell))
    {
        return false;
    }
    if (IsRoaming(danger) && column < kRoamingKeepOff)
    {
        return false;
    }
    // A trader that trades by the way stands in the row above it where a cell is free, its
    // request bubble (400 above its feet) then in the view of a player walking the way below it;
    // one that asks for an item stands else in the row above that, below the top row, where the
    // bubble would lie above the room's top wall.
    const bool asks = dangers.asks(danger);
    const bool above =
        SeesTheWay(danger, dangers.night) || (dangers.tradesByTheWay(danger) && !asksHigh);
    if (KeepsHigh(danger) && (above ? row != kHunterRow : row >= kCreatureRows))
    {
        return false;
    }
    if (!above && row < kCreatureRows - 1 && asks)
    {
        return false;
    }
    // A tall one (a lamp) takes the cells its look reaches into besides.
    const std::vector<int32_t> takes = CellsTakenBy(*danger, cell, columns);
    if (std::any_of(takes.begin(), takes.end(), [&](int32_t c) {
            return kept.isTaken(c) || Holds(lanes, c) || Holds(rests, c);
        }))
    {
        return false;
    }
    for (size_t o = 0; o < dangers.pieces.size(); ++o)
    {
        const int32_t other = chosen[o];
        if (other < 0)
        {
            continue;
        }
        const std::vector<int32_t> taken = CellsTakenBy(*dangers.pieces[o], other, columns);
        if (std::any_of(takes.begin(), takes.end(), [&](int32_t c) { return Holds(taken, c); }))
        {
            return false;
        }
        const int32_t dc = std::abs(ColumnOf(other) - column);
        const int32_t dr = std::abs(RowOf(other) - row);
        if (other == cell || (apart && dc + dr == 1))
        {
            return false;
        }
    }
    return true;
}

// A sleeping franken that the flowers on the way wake at the count its entry gives stands where the
// player who picks the flower of its count is in its sight (700 pixels), from kWakeNear to kWakeFar
// off, on the side of the room the player came from: it leaps after a player who walks on, and one
// who runs on (faster than its 11 pixels a step) leaves it behind, out of its sight, with the doors
// that the same count opens ahead (RoomChain.cpp puts that gate last).
constexpr double kWakeNear = 380;
constexpr double kWakeFar = 620;
constexpr double kWakeBest = 500;
// Where no free cell lies in sight of the flower, one that would stand ahead of the player who
// picks it moves back, out of sight behind. The moves stand only where the roaming creatures still
// reach along the whole room: each wanders up to 1600 pixels to either side of its first spot and
// leaps at a player within 700 of it. None stands within its sight of the spawn or an arrival.
constexpr double kSight = stats::obj_npc_franken.near;
constexpr double kRoamingReach = stats::obj_npc_franken.wanderX + kSight - kWallBox;

struct Waking
{
    const char* counter;  // the franken's count of this colour
    Obj flower;
    Obj bud;  // a piece that opens into such a flower, or the flower again
};
const Waking kWakings[] = {
    {"activate_buttonNumb", obj_nightFlower, obj_nightButton},
    {"activate_flowerNumb", obj_bloodFlower, obj_bloodFlower},
};

// The flowers of a colour that the chain asks for, left to right.
std::vector<const RoomPlacedInstance*> FlowersOnTheWay(const Chain& chain, const Waking& colour)
{
    std::vector<const RoomPlacedInstance*> flowers;
    const auto add = [&](const std::vector<RoomPlacedInstance*>& pieces) {
        for (const RoomPlacedInstance* piece : pieces)
        {
            if (piece->placed && (IsRoomObjectOf(piece->object, colour.flower.index) ||
                                  IsRoomObjectOf(piece->object, colour.bud.index)))
            {
                flowers.push_back(piece);
            }
        }
    };
    for (const Gate& gate : chain.gates)
    {
        add(gate.inputs);
    }
    add(chain.last);
    std::stable_sort(flowers.begin(), flowers.end(), [](const auto* a, const auto* b) {
        return a->x / kSpreadCell < b->x / kSpreadCell ||
               (a->x / kSpreadCell == b->x / kSpreadCell && a->y > b->y);
    });
    return flowers;
}

// The day forms of the villagers that turn into rabbit monsters once the room is at full night. A
// rabbit monster notices a player within 620 pixels of its eye (200 above its feet), walls or not.
const Obj kNightRabbits[] = {obj_npc_rabbit, obj_npc_rabbit_worker, obj_npc_rabbit_crusher};
constexpr double kRabbitNotice = stats::obj_npc_rabbit_monster.near;
constexpr double kRabbitEye = stats::obj_npc_rabbit_monster.eye;

bool IsNightRabbit(const RoomPlacedInstance* danger)
{
    return std::any_of(std::begin(kNightRabbits), std::end(kNightRabbits),
                       [&](Obj type) { return IsRoomObjectOf(danger->object, type.index); });
}

}  // namespace dangers_detail

using namespace dangers_detail;

bool IsCover(int32_t object)
{
    return std::any_of(std::begin(kCover), std::end(kCover),
                       [&](Obj type) { return IsRoomObjectOf(object, type.index); });
}

bool ComesToNight(const SpreadRoom& room)
{
    return FullNight(room) || SwitchedToNight(room) ||
           std::any_of(room.placement.instances.begin(), room.placement.instances.end(),
                       [&](const RoomPlacedInstance& i) {
                           return BringsTheNight(room, i) || OpensIntoTheNight(room, i);
                       });
}

bool SeesTheWay(const RoomPlacedInstance& piece, bool night)
{
    return dangers_detail::SeesTheWay(&piece, night);
}

namespace
{

// Whether the room places no cover of its own: the hunters that lose a hidden player then want
// cover beside them.
bool WantsHiddenCover(const SpreadRoom& room)
{
    return std::none_of(
        room.placement.instances.begin(), room.placement.instances.end(),
        [](const RoomPlacedInstance& i) { return i.entry >= 0 && IsCover(i.object); });
}

}  // namespace

int32_t HuntersSeeingTheWay(const SpreadRoom& room)
{
    const bool hidden = WantsHiddenCover(room);
    const auto hunters = static_cast<int32_t>(std::count_if(
        room.placement.instances.begin(), room.placement.instances.end(),
        [night = ComesToNight(room), hidden](const RoomPlacedInstance& i) {
            return !IsRoomObjectOf(i.object, obj_foxSpowner.index) && WantsCover(&i, night, hidden);
        }));
    if (!hidden)
    {
        return hunters;
    }
    std::vector<RoomPlacedInstance*> pieces;
    for (RoomPlacedInstance& i : room.placement.instances)
    {
        pieces.push_back(&i);
    }
    const Chain chain = ChainOf(room, &pieces);
    // The cover on the near side of a gate that such a hunter comes through: one to each gate
    // opened at its wall, as many as there are such hunters at most (where they stand, each past
    // one gate or none, is laid out after the supplies).
    const auto comers =
        std::count_if(room.placement.instances.begin(), room.placement.instances.end(),
                      [](const RoomPlacedInstance& i) { return ComesThrough(&i); });
    const auto gates = std::count_if(chain.gates.begin(), chain.gates.end(), OpensAtItsWall);
    return hunters + static_cast<int32_t>(SpawnerPlaces(room, chain).size()) +
           static_cast<int32_t>(std::min(comers, gates));
}

std::vector<int32_t> CellsBeside(int32_t column, int32_t columns, bool farther)
{
    // Beyond kKeepOff columns of the spawn and short of the arrivals' column.
    const auto onTheWay = [&](int32_t c) { return c > kKeepOff && c < columns - 2; };
    std::vector<int32_t> cells;
    for (const int32_t c : {column, column - 1, column + 1, column + 2, column - 2})
    {
        if (onTheWay(c) && (farther || std::abs(c - column) <= 1))
        {
            cells.push_back(CellOf(c, kSpreadRows - 1));
        }
    }
    return cells;
}

std::vector<std::vector<int32_t>> CoverCells(
    const std::vector<std::pair<const RoomPlacedInstance*, int32_t>>& standing,
    const Dangers& dangers, const Chain& chain, const Plan& plan)
{
    const int32_t columns = plan.columns;
    const auto onTheWay = [&](int32_t c) { return c > kKeepOff && c < columns - 2; };
    std::vector<int32_t> hunters;
    std::set<size_t> comeThrough;  // the gates that such a hunter comes through
    for (const auto& [piece, cell] : standing)
    {
        if (WantsCover(piece, dangers.night, dangers.hiddenCover))
        {
            hunters.push_back(ColumnOf(cell));
        }
        // The gate before the part it stands in.
        size_t part = 0;
        for (size_t g = 0; g < plan.gateColumns.size(); ++g)
        {
            part += ColumnOf(cell) >= plan.gateColumns[g] + chain.gates[g].columns() ? 1 : 0;
        }
        if (dangers.hiddenCover && ComesThrough(piece) && part > 0 &&
            OpensAtItsWall(chain.gates[part - 1]))
        {
            comeThrough.insert(part - 1);
        }
    }
    std::sort(hunters.begin(), hunters.end());
    std::vector<std::vector<int32_t>> cells;
    for (const int32_t column : hunters)
    {
        cells.push_back(CellsBeside(column, columns, false));
    }
    // By the doorway of each gate they come through, on the spawn's side of its wall, within the
    // part before it.
    for (const size_t g : comeThrough)
    {
        std::vector<int32_t> near;
        for (int32_t c = plan.gateColumns[g] - 1;
             c >= plan.gateColumns[g] - kNearTheDoorway && c >= plan.part(chain, g).first; --c)
        {
            if (onTheWay(c))
            {
                near.push_back(CellOf(c, kSpreadRows - 1));
            }
        }
        if (!near.empty())
        {
            cells.push_back(std::move(near));
        }
    }
    return cells;
}

std::vector<std::pair<RoomPlacedInstance*, int32_t>> WokenOnTheWay(const SpreadRoom& room,
                                                                   const Chain& chain,
                                                                   const Dangers& dangers,
                                                                   const Cells& cells)
{
    std::vector<std::pair<RoomPlacedInstance*, int32_t>> woken;
    double firstWaker = std::numeric_limits<double>::infinity();  // the leftmost waking flower
    Cells free = cells;
    // The spots a franken keeps out of its sight of: the spawn and the arrivals beside the exits.
    std::vector<std::pair<double, double>> arrivals{{kSpreadCell / 2.0, kWayLine}};
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        if (i.placed && room.assigned(i, "target_room") != nullptr)
        {
            arrivals.emplace_back(i.x - kSpreadCell, i.y);
        }
    }
    // Where the roaming creatures stand across the room, as they move.
    std::map<const RoomPlacedInstance*, double> roamers;
    for (const RoomPlacedInstance* piece : dangers.pieces)
    {
        if (IsRoaming(piece))
        {
            roamers[piece] = piece->x;
        }
    }
    const auto stand = [&](RoomPlacedInstance* franken, int32_t cell) {
        for (const int32_t c : CellsTakenBy(*franken, cell, free.columns))
        {
            free.take(c);
        }
        woken.emplace_back(franken, cell);
        roamers[franken] = ColumnOf(cell) * kSpreadCell + kSpreadCell / 2.0;
    };
    // The free cells it may stand on, the spot on each where it stands, and how well each does by
    // `score` (the higher the better; below 0 not at all).
    const auto bestCell = [&](const RoomPlacedInstance* franken,
                              const std::function<double(double, double)>& score) {
        int32_t best = -1;
        double bestScore = 0;
        for (int32_t cell = 0; cell < free.count(); ++cell)
        {
            const int32_t column = ColumnOf(cell);
            const double x = column * kSpreadCell + kSpreadCell / 2.0;
            const double y = (RowOf(cell) + 1) * kSpreadCell - kWallBox / 4.0;
            const std::vector<int32_t> takes = CellsTakenBy(*franken, cell, free.columns);
            if (column < kRoamingKeepOff ||
                std::any_of(takes.begin(), takes.end(),
                            [&](int32_t c) { return free.isTaken(c); }) ||
                std::any_of(arrivals.begin(), arrivals.end(), [&](const auto& a) {
                    return std::hypot(a.first - x, a.second - y) <= kSight + kWallBox;
                }))
            {
                continue;
            }
            const double s = score(x, y);
            if (s >= 0 && (best < 0 || s > bestScore))
            {
                best = cell;
                bestScore = s;
            }
        }
        return best;
    };
    for (RoomPlacedInstance* franken : dangers.pieces)
    {
        if (!IsRoomObjectOf(franken->object, obj_npc_franken_sick.index))
        {
            continue;
        }
        // The flower of its count from the left (of two in a column, the one on the floor, along
        // the way, first).
        const RoomPlacedInstance* waker = nullptr;
        for (const Waking& colour : kWakings)
        {
            const std::vector<const RoomPlacedInstance*> flowers = FlowersOnTheWay(chain, colour);
            const auto count = static_cast<size_t>(room.number(*franken, colour.counter, 3));
            if (waker == nullptr && room.assigned(*franken, colour.counter) != nullptr &&
                count > 0 && count <= flowers.size())
            {
                waker = flowers[count - 1];
            }
        }
        if (waker == nullptr)
        {
            continue;
        }
        // In sight of the flower, on its left best, not right of it.
        int32_t cell = bestCell(franken, [&](double x, double y) {
            const double d = std::hypot(waker->x - x, waker->y - y);
            if (x > waker->x || d < kWakeNear || d > kWakeFar)
            {
                return -1.0;
            }
            return kWakeFar - std::abs(d - kWakeBest) - (x < waker->x ? 0 : kWakeFar / 2);
        });
        // Else, where it stands ahead of the player who wakes it, back on the side it came from,
        // as far from the flower as that side goes: it wakes out of sight behind a player who
        // runs on.
        if (cell < 0 && franken->x > waker->x)
        {
            cell = bestCell(franken, [&](double x, double y) {
                const double d = std::hypot(waker->x - x, waker->y - y);
                return x < waker->x && d > kSight + kWallBox ? d : -1.0;
            });
        }
        if (cell >= 0)
        {
            stand(franken, cell);
            firstWaker = std::min(firstWaker, static_cast<double>(waker->x));
        }
    }
    // The moves stand only where the roaming creatures still reach along the whole room; or, when
    // every one of them has moved to the flower that wakes it and those flowers stand behind the
    // room's first gate, along the room from that gate on: nothing roams awake before the player
    // has left the part where it starts behind.
    std::vector<std::pair<double, double>> spans;
    for (const auto& [piece, x] : roamers)
    {
        spans.emplace_back(x - kRoamingReach, x + kRoamingReach);
    }
    std::sort(spans.begin(), spans.end());
    const auto reaches = [&](double left) {
        double reached = left;
        for (const auto& [from, to] : spans)
        {
            if (from <= reached)
            {
                reached = std::max(reached, to);
            }
        }
        return reached >= cells.columns * kSpreadCell - kSpreadCell / 2.0;
    };
    const double firstGate = chain.gates.empty() || chain.gates.front().doors.empty()
                                 ? std::numeric_limits<double>::infinity()
                                 : chain.gates.front().doors.front()->x;
    if (!reaches(kSpreadCell / 2.0) &&
        !(woken.size() == roamers.size() && firstGate < firstWaker && reaches(firstGate)))
    {
        woken.clear();
    }
    return woken;
}

// A corpse that the room's night or blood flowers arm rises as a saw human once the player comes
// within its 600 pixels, and the saw human, 91 steps after, runs at a player within 660 of it at
// 7 a step. It lies ahead of the player who picks the flower of its count, on the bottom two rows
// between that flower and the exits, a rise's reach and a cell on from the flower best, so that it
// rises and runs at a player who goes on; and farther than its reach from the spawn and the
// arrivals, where a player comes in armed.
constexpr double kRiseReach = stats::obj_npc_deadHuman_parent.near;
constexpr double kRiseAhead = kRiseReach + kSpreadCell;

std::vector<std::pair<RoomPlacedInstance*, int32_t>> RisenOnTheWay(const SpreadRoom& room,
                                                                   const Chain& chain,
                                                                   const Cells& cells)
{
    std::vector<std::pair<RoomPlacedInstance*, int32_t>> risen;
    Cells free = cells;
    std::vector<std::pair<double, double>> arrivals{{kSpreadCell / 2.0, kWayLine}};
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        if (i.placed && room.assigned(i, "target_room") != nullptr)
        {
            arrivals.emplace_back(i.x - kSpreadCell, i.y);
        }
    }
    for (RoomPlacedInstance& corpse : room.placement.instances)
    {
        if (!IsRoomObjectOf(corpse.object, obj_npc_deadHuman_parent.index))
        {
            continue;
        }
        const RoomPlacedInstance* flower = nullptr;
        for (const auto& [colour, counter] : {std::pair{kWakings[0], "activate_buttonNumb"},
                                              std::pair{kWakings[1], "activate_flowerNumb"}})
        {
            const std::vector<const RoomPlacedInstance*> flowers = FlowersOnTheWay(chain, colour);
            const auto count = static_cast<size_t>(room.number(corpse, counter, 1));
            if (flower == nullptr && room.assigned(corpse, counter) != nullptr && count > 0 &&
                count <= flowers.size())
            {
                flower = flowers[count - 1];
            }
        }
        if (flower == nullptr)
        {
            continue;
        }
        int32_t best = -1;
        double bestOff = 0;
        for (int32_t cell = 0; cell < free.count(); ++cell)
        {
            const double x = ColumnOf(cell) * kSpreadCell + kSpreadCell / 2.0;
            const double y = (RowOf(cell) + 1) * kSpreadCell - kWallBox / 4.0;
            const std::vector<int32_t> takes = CellsTakenBy(corpse, cell, free.columns);
            if (RowOf(cell) < kHunterRow || x <= flower->x ||
                std::any_of(takes.begin(), takes.end(),
                            [&](int32_t c) { return free.isTaken(c); }) ||
                std::any_of(arrivals.begin(), arrivals.end(), [&](const auto& a) {
                    return std::hypot(a.first - x, a.second - y) <= kRiseReach + kSpreadCell;
                }))
            {
                continue;
            }
            const double off = std::abs(x - flower->x - kRiseAhead);
            if (best < 0 || off < bestOff)
            {
                best = cell;
                bestOff = off;
            }
        }
        if (best >= 0)
        {
            for (const int32_t c : CellsTakenBy(corpse, best, free.columns))
            {
                free.take(c);
            }
            risen.emplace_back(&corpse, best);
        }
    }
    return risen;
}

namespace
{

// What a lever drives: a darkness adder that lifts the room to full night, a toggle door.
struct LeverDrives
{
    bool night = false;
    bool door = false;
};

LeverDrives DrivenBy(const SpreadRoom& room, const RoomPlacedInstance& lever)
{
    const std::vector<RoomPlacedInstance>& all = room.placement.instances;
    if (!IsRoomObjectOf(lever.object, obj_lever.index) || FullNight(room))
    {
        return {};
    }
    double target = 0;
    for (const RoomPlacedInstance& i : all)
    {
        if (i.object == obj_light_manager.index)
        {
            target = room.number(i, "target_shadow_alpha", 0);
        }
    }
    bool night = false;
    bool door = false;
    for (const char* slot :
         {"activate_inst_0", "activate_inst_1", "activate_inst_2", "activate_inst_3"})
    {
        const RoomAssign* link = room.assigned(lever, slot);
        for (const RoomPlacedInstance& i : all)
        {
            if (link == nullptr || link->form != RoomValueForm::Real ||
                i.id != static_cast<int32_t>(link->number))
            {
                continue;
            }
            night = night || (i.object == obj_shadowAdd.index &&
                              target + room.number(i, "target_shadow_alpha_add", 0.2) >= 1);
            door = door || IsRoomObjectOf(i.object, obj_toggleDoor_h_controller.index) ||
                   IsRoomObjectOf(i.object, obj_toggleDoor_v_controller.index);
        }
    }
    return {night, door};
}

}  // namespace

bool BringsTheNight(const SpreadRoom& room, const RoomPlacedInstance& lever)
{
    const LeverDrives drives = DrivenBy(room, lever);
    return drives.night && !drives.door;
}

bool OpensIntoTheNight(const SpreadRoom& room, const RoomPlacedInstance& lever)
{
    const LeverDrives drives = DrivenBy(room, lever);
    return drives.night && drives.door;
}

std::optional<std::pair<RoomPlacedInstance*, int32_t>> ByTheNightLever(
    const SpreadRoom& room, const Dangers& dangers, const RoomPlacedInstance& lever,
    const std::vector<RoomPlacedInstance*>& moved,
    const std::function<bool(const RoomPlacedInstance*, int32_t)>& fits, int32_t columns)
{
    const auto rabbit = std::find_if(dangers.pieces.begin(), dangers.pieces.end(), [&](auto* d) {
        return IsNightRabbit(d) && std::find(moved.begin(), moved.end(), d) == moved.end();
    });
    if (rabbit == dangers.pieces.end())
    {
        return std::nullopt;
    }
    // The spots it keeps out of its notice of: the spawn and the arrivals beside the exits.
    std::vector<std::pair<double, double>> arrivals{{kSpreadCell / 2.0, kWayLine}};
    for (const RoomPlacedInstance& i : room.placement.instances)
    {
        if (i.placed && room.assigned(i, "target_room") != nullptr)
        {
            arrivals.emplace_back(i.x - kSpreadCell, i.y);
        }
    }
    int32_t best = -1;
    double bestDistance = 0;
    for (int32_t cell = 0; cell < columns * kSpreadRows; ++cell)
    {
        const double x = ColumnOf(cell) * kSpreadCell + kSpreadCell / 2.0;
        const double eye = (RowOf(cell) + 1) * kSpreadCell - kWallBox / 4.0 - kRabbitEye;
        const double d = std::hypot(lever.x - x, lever.y - eye);
        if (RowOf(cell) == kSpreadRows - 1 || kWayLine - eye > kRabbitNotice - kWallBox ||
            d > kRabbitNotice - kWallBox || !fits(*rabbit, cell) ||
            std::any_of(arrivals.begin(), arrivals.end(), [&](const auto& a) {
                return std::hypot(a.first - x, a.second - eye) <= kRabbitNotice + kSpreadCell;
            }))
        {
            continue;
        }
        // The row above the way first, where it sees the way beyond the lever too.
        const double score = d + (RowOf(cell) == kHunterRow ? 0 : kWindowWidth);
        if (best < 0 || score < bestDistance)
        {
            best = cell;
            bestDistance = score;
        }
    }
    if (best < 0)
    {
        return std::nullopt;
    }
    return std::pair{*rabbit, best};
}

int32_t Dangers::laneCells() const
{
    int32_t cells = 0;
    for (size_t d = 0; d < pieces.size(); ++d)
    {
        // A column's lane; a floor lane's cells less its saws' own.
        cells += lanes[d] == Lane::Column  ? kSpreadRows - 1
                 : lanes[d] != Lane::Floor ? 0
                 : leads[d] == d           ? (2 * kLaneAcross + 1) * kLaneRows - 1
                                           : -1;
    }
    return cells;
}

int32_t Dangers::floorCells() const
{
    int32_t cells = 0;
    for (size_t d = 0; d < pieces.size(); ++d)
    {
        cells += lanes[d] != Lane::Floor ? 0 : leads[d] == d ? 2 * kLaneAcross : -1;
    }
    return cells;
}

Dangers DangersOf(const SpreadRoom& room, std::vector<RoomPlacedInstance*> pieces)
{
    // The roaming creatures first, then the first saw heading up or down (else the first saw),
    // then the rest as they come, the saws across that share a lane one after the other.
    const auto across = [&](const RoomPlacedInstance* d) {
        return IsSaw(d) && ShuttlesAcross(room, d);
    };
    const auto first = std::find_if(pieces.begin(), pieces.end(),
                                    [&](const auto* d) { return IsSaw(d) && !across(d); });
    const RoomPlacedInstance* lead =
        first != pieces.end() ? *first
        : std::find_if(pieces.begin(), pieces.end(), IsSaw) != pieces.end()
            ? *std::find_if(pieces.begin(), pieces.end(), IsSaw)
            : nullptr;
    std::stable_partition(pieces.begin(), pieces.end(),
                          [&](const RoomPlacedInstance* d) { return IsRoaming(d) || d == lead; });
    Dangers dangers;
    dangers.night = ComesToNight(room);
    dangers.hiddenCover = WantsHiddenCover(room);
    for (const RoomPlacedInstance* piece : pieces)
    {
        if (AsksInABubble(room, *piece))
        {
            dangers.asking.push_back(piece);
        }
        if (TradesByTheWay(room, *piece))
        {
            dangers.byTheWay.push_back(piece);
        }
    }
    std::vector<RoomPlacedInstance*> left = std::move(pieces);
    while (!left.empty())
    {
        RoomPlacedInstance* piece = left.front();
        left.erase(left.begin());
        if (!across(piece))
        {
            dangers.pieces.push_back(piece);
            dangers.lanes.push_back(IsSaw(piece) ? Lane::Column : Lane::None);
            dangers.leads.push_back(dangers.pieces.size() - 1);
            continue;
        }
        // A lane along the floor, and the next saws across that share it.
        const size_t at = dangers.pieces.size();
        for (int32_t n = 0; n < kLaneSaws && piece != nullptr; ++n)
        {
            dangers.pieces.push_back(piece);
            dangers.lanes.push_back(Lane::Floor);
            dangers.leads.push_back(at);
            const auto next = std::find_if(left.begin(), left.end(), across);
            piece = next != left.end() ? *next : nullptr;
            if (piece != nullptr && n + 1 < kLaneSaws)
            {
                left.erase(next);
            }
        }
    }
    return dangers;
}

// A lane is wider or taller than its cell: no other danger stands on one.
std::vector<int32_t> DangerCells(const SpreadRoom&, const Dangers& dangers, const Cells& kept,
                                 const Cells& keptFromTraders, int32_t entrances)
{
    const int32_t columns = kept.columns;
    const int32_t arrivalColumn = columns - 2;
    std::vector<int32_t> far;
    for (int32_t cell = 0; cell < kept.count(); ++cell)
    {
        const int32_t column = ColumnOf(cell);
        if (!keptFromTraders.isTaken(cell) && column >= kKeepOff &&
            column <= arrivalColumn - kKeepOff - 1)
        {
            far.push_back(cell);
        }
    }
    std::stable_sort(far.begin(), far.end(), [&](int32_t a, int32_t b) {
        return Clearance(a, columns, entrances) > Clearance(b, columns, entrances);
    });
    // The roaming creatures' cells: nearest the room's middle column first, from which their
    // wander reaches both ends of the room; of several, each nearest the middle of its share of
    // the room's width, so that together they reach along a room wider than one's wander.
    const auto roaming = static_cast<int32_t>(
        std::count_if(dangers.pieces.begin(), dangers.pieces.end(), IsRoaming));
    std::vector<std::vector<int32_t>> shares;
    for (int32_t r = 0; r < roaming; ++r)
    {
        std::vector<int32_t>& order = shares.emplace_back(far);
        const auto offMiddle = [&](int32_t cell) {
            return std::abs((2 * ColumnOf(cell) + 1) * roaming - (2 * r + 1) * columns);
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return offMiddle(a) < offMiddle(b); });
    }
    // A saw heading up or down crosses the way along the floor in its column: it stands from
    // kTrapsFrom on, out of the way a player walks from the spawn in its first 90 frames.
    const auto offTheWay = [&](size_t d, int32_t cell) {
        return dangers.lanes[d] != Lane::Column || ColumnOf(cell) >= kTrapsFrom;
    };
    std::vector<int32_t> chosen(dangers.pieces.size(), -1);
    for (const bool apart : {true, false})
    {
        // A trader by the way that hunts nobody and finds no cell in the row above the way takes
        // one there beside a gate's wall, before it goes up a row.
        for (const int32_t pass : {0, 1, 2})
        {
            const bool asksHigh = pass == 2;
            for (size_t d = 0; d < dangers.pieces.size(); ++d)
            {
                // The roaming creatures stand first, in the order of their shares.
                const std::vector<int32_t>& order = IsRoaming(dangers.pieces[d]) ? shares[d] : far;
                const bool byTheWalls = pass == 1 && dangers.tradesByTheWay(dangers.pieces[d]) &&
                                        !SeesTheWay(dangers.pieces[d], dangers.night);
                if (pass == 1 && !byTheWalls)
                {
                    continue;  // as the first pass tried it
                }
                const Cells& keeps = byTheWalls ? keptFromTraders : kept;
                for (size_t c = 0; c < order.size() && chosen[d] < 0; ++c)
                {
                    if (!keeps.isTaken(order[c]) && offTheWay(d, order[c]) &&
                        Fits(dangers, keeps, chosen, d, order[c], apart, asksHigh))
                    {
                        chosen[d] = order[c];
                    }
                }
            }
        }
    }
    if (std::find(chosen.begin(), chosen.end(), -1) != chosen.end())
    {
        chosen.clear();
    }
    return chosen;
}

void KeepClearOfDangers(const SpreadRoom&, const Dangers& dangers, const std::vector<int32_t>& at,
                        Cells* cells)
{
    for (size_t d = 0; d < dangers.pieces.size(); ++d)
    {
        for (const int32_t cell : LaneCells(dangers, d, at[d], cells->columns))
        {
            cells->take(cell);
        }
        if (at[d] >= 0 && dangers.asks(dangers.pieces[d]))
        {
            KeepTheBubbleClear(at[d], cells);
        }
    }
}

// Where a saw up and down its column starts so that its run is at the floor as a player who walks
// on from the spawn, never stopping, reaches the middle of the column `lane`: the frames that
// player takes to get there, walked back along the run from the floor. A saw whose heading cannot
// be there then starts at the end of its run nearer to it (the floor or the top). The run goes
// from the foot just under the top wall (`top`) to the foot on the floor (`floor`); where the next
// step would meet a wall the saw stands a step and turns.
int32_t SawStart(const SpreadRoom& room, const RoomPlacedInstance& saw, double speed, int32_t lane,
                 int32_t top, int32_t floor)
{
    const double pace = stats::obj_player.walk - stats::obj_player.friction;
    const double frames = lane * kSpreadCell / pace;  // the spawn stands in column 0's middle
    const double run = floor - top + speed;           // a turn stands a step
    const double back = std::fmod(frames * speed, 2 * run);
    // Walked back from the floor, the saw rises for a run and falls for the next: at the first
    // frame it is heading down over the first run, up over the second.
    const double heading = room.number(saw, "move_start_angle", 0);
    const bool headsUp = std::sin(heading * std::numbers::pi / 180) > 0;
    if (headsUp == (back > run))
    {
        return headsUp ? top + static_cast<int32_t>(back - run)
                       : floor - static_cast<int32_t>(back);
    }
    const double toFloor = headsUp ? back : 2 * run - back;
    return toFloor < run / 2 ? floor : top;
}

// The saws up and down their columns that run at the rig's own pace or slower start where SawStart
// says for the room's first lane, so that they run in step, past the room's gates too; a faster one
// halfway along its run (it sweeps its lane over and again while a player crosses the floor by
// it). A saw across stands on the floor, between the posts of its lane.
void LaneTheSaws(const SpreadRoom& room, const Dangers& dangers, const std::vector<int32_t>& at,
                 std::vector<RoomPlacedInstance>* walls)
{
    const int32_t bottomWall = (kWindowHeight / kWallBox - 1) * kWallBox;
    int32_t firstLane = std::numeric_limits<int32_t>::max();
    for (size_t d = 0; d < dangers.pieces.size(); ++d)
    {
        if (dangers.lanes[d] == Lane::Column)
        {
            firstLane = std::min(firstLane, ColumnOf(at[d]));
        }
    }
    for (size_t d = 0; d < dangers.pieces.size(); ++d)
    {
        RoomPlacedInstance* saw = dangers.pieces[d];
        const int32_t column = ColumnOf(at[d]);
        if (dangers.lanes[d] == Lane::None)
        {
            continue;
        }
        saw->x = column * kSpreadCell + kSpreadCell / 2;
        if (dangers.lanes[d] == Lane::Column)
        {
            // Its body (200 above its foot) clear of the top wall.
            const int32_t top = kWallBox + SawBody();
            const int32_t floor = bottomWall - kFloorClearance;
            const double speed = room.number(*saw, "move_start_speed", stats::obj_npc_sawTrap.run);
            saw->y = speed <= stats::obj_npc_sawTrap.run
                         ? SawStart(room, *saw, speed, firstLane, top, floor)
                         : (top + bottomWall) / 2;
            continue;
        }
        saw->y = bottomWall - kFloorClearance;
        if (dangers.leads[d] != d)
        {
            continue;
        }
        for (const int32_t x : {(column - kLaneAcross) * kSpreadCell,
                                (column + kLaneAcross + 1) * kSpreadCell - kWallBox})
        {
            walls->push_back(room.services.make(obj_wall_unbreakable, x, bottomWall - kWallBox,
                                                "Instances_obj"));
        }
    }
}

}  // namespace game::spread
