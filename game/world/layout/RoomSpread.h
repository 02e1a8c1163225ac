// The layout rule of the playing rooms that have no layout of their own, the face of
// game/world/layout: SpreadLayout, given to the data file through game/core's RoomSpreadRule, and
// the cells, the roles and the room being laid out that the rule's files share
// (game/world/README.md). Thread: the main thread, once, when the data file's rooms are first
// asked for.
#pragma once

#include "game/core/Creatures.h"
#include "game/core/RoomLayout.h"
#include "game/core/RoomLinks.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace game::spread
{

// The game's window, the size of one screen of a room.
inline constexpr int32_t kWindowWidth = 1920;
inline constexpr int32_t kWindowHeight = 1080;
inline constexpr int32_t kWallBox = kRoomBox;
inline constexpr int32_t kSpreadCell = 240;
inline constexpr int32_t kSpreadColumns = kWindowWidth / kSpreadCell;  // 8
inline constexpr int32_t kSpreadRows = kWindowHeight / kSpreadCell;    // 4
inline constexpr int32_t kKeepOff = 2;  // columns between the spawn or an arrival and any danger
// The first column that a trap on the way along the floor (a thorn flower, a saw's lane) reaches
// into: a player who walks on from the spawn, about 7 pixels a frame, meets none in its first 90
// frames in the room.
inline constexpr int32_t kTrapsFrom = kKeepOff + 2;
// The creatures but the roaming stand in the top rows, out of sight of the way along the bottom,
// and the hunters in the row above the way, where their sight comes down to it (RoomDangers.cpp).
inline constexpr int32_t kCreatureRows = 2;
inline constexpr int32_t kHunterRow = kSpreadRows - 2;

// A room being laid out: its instances and the entries they carry.
struct SpreadRoom
{
    const RoomSpreadServices& services;
    RoomPlacement& placement;

    const RoomAssign* assigned(const RoomPlacedInstance& instance, const char* variable) const
    {
        return RoomAssignOf(services.rows, instance, variable);
    }
    double number(const RoomPlacedInstance& instance, const char* variable, double fallback) const
    {
        return RoomNumberOf(services.rows, instance, variable, fallback);
    }
};

// The way along the floor: the line the spawn, the arrivals and the exits of the bottom row stand
// on, the middle of the bottom row of cells.
inline constexpr int32_t kWayLine = (kSpreadRows - 1) * kSpreadCell + kSpreadCell / 2;

// The exits stand in the right-hand column from the bottom row up, a row left free between two,
// the k-th in the middle of the cell of row ExitRow(k), and the player who arrives by one stands
// in the cell left of it, on the way along the floor for the first. The player's detection volume,
// which a night gate meets, reaches 300 above its feet: at an exit it would reach into the cell
// above, and touch a gate standing there. The top row holds none, where an arriving player's body
// would reach into the top wall.
inline constexpr int32_t kExitsInAColumn = kSpreadRows / 2;
inline int32_t ExitRow(int32_t k)
{
    return kSpreadRows - 1 - 2 * k;
}

// Cells are numbered down each column, the columns from the left.
inline int32_t CellOf(int32_t column, int32_t row)
{
    return column * kSpreadRows + row;
}
inline int32_t ColumnOf(int32_t cell)
{
    return cell / kSpreadRows;
}
inline int32_t RowOf(int32_t cell)
{
    return cell % kSpreadRows;
}

// The cells of a room of some columns, and which of them a piece or a way keeps.
struct Cells
{
    int32_t columns = 0;
    std::vector<bool> taken;

    explicit Cells(int32_t columnCount)
        : columns(columnCount), taken(static_cast<size_t>(columnCount * kSpreadRows), false)
    {}
    int32_t count() const { return columns * kSpreadRows; }
    bool inside(int32_t column, int32_t row) const
    {
        return column >= 0 && column < columns && row >= 0 && row < kSpreadRows;
    }
    bool isTaken(int32_t cell) const { return taken[static_cast<size_t>(cell)]; }
    void take(int32_t cell) { taken[static_cast<size_t>(cell)] = true; }
    void release(int32_t cell) { taken[static_cast<size_t>(cell)] = false; }
};

// The lane a danger runs in: none (a creature), a column from the top wall to the bottom (a saw
// heading up or down), or the floor between two posts (a saw heading across).
enum class Lane : uint8_t
{
    None,
    Column,
    Floor,
};

// The dangers of a room, placed before any other piece: the creatures (the villagers that turn
// into hunters at night among them) and the moving hazards.
struct Dangers
{
    bool night = false;  // the room comes to night: its villagers hunt
    // The hunters that lose a hidden player want cover beside them: the room places none of its
    // own (its own, a grass crab that walks with its hiding volume, stands where the room has it).
    bool hiddenCover = false;
    std::vector<RoomPlacedInstance*> pieces;  // the roaming creatures first, then a saw
    std::vector<Lane> lanes;                  // the lane of each piece
    // Of a saw on the floor, the first of those sharing its lane (the piece itself for the first);
    // of the others, the piece itself.
    std::vector<size_t> leads;
    // The traders among them that ask for an item in a request bubble (AsksInABubble), and of
    // those the ones that stand by the way where they can (TradesByTheWay).
    std::vector<const RoomPlacedInstance*> asking;
    std::vector<const RoomPlacedInstance*> byTheWay;

    bool asks(const RoomPlacedInstance* piece) const
    {
        return std::find(asking.begin(), asking.end(), piece) != asking.end();
    }
    bool tradesByTheWay(const RoomPlacedInstance* piece) const
    {
        return std::find(byTheWay.begin(), byTheWay.end(), piece) != byTheWay.end();
    }

    // The cells that the saws' lanes take, besides the saws' own.
    int32_t laneCells() const;
    // Those of them in the bottom row.
    int32_t floorCells() const;
};

// Sorts the roaming creatures to the front of the dangers, a saw next (the first heading up or
// down), the saws that share a lane one after the other, and gives each its lane.
Dangers DangersOf(const SpreadRoom& room, std::vector<RoomPlacedInstance*> pieces);

// The dangers' cells in a room whose cells `kept` keeps (the spawn's, the exits' and the
// arrivals'), and `keptFromTraders` from a trader by the way that hunts nobody, with `entrances`
// arrivals in its next-to-last column, one per danger of `dangers.pieces`; empty when the room has
// too few.
std::vector<int32_t> DangerCells(const SpreadRoom& room, const Dangers& dangers, const Cells& kept,
                                 const Cells& keptFromTraders, int32_t entrances);

// Keeps the cells of the saws' lanes free.
void KeepClearOfDangers(const SpreadRoom& room, const Dangers& dangers,
                        const std::vector<int32_t>& at, Cells* cells);

// Each saw moved to its start in its lane (those up and down their columns timed to a player
// walking on from the spawn), and the posts of the lanes along the floor.
void LaneTheSaws(const SpreadRoom& room, const Dangers& dangers, const std::vector<int32_t>& at,
                 std::vector<RoomPlacedInstance>* walls);

// True for a creature that asks for an item in a request bubble (a trader), which it draws 400
// above its feet, in the cell above its own.
bool AsksInABubble(const SpreadRoom& room, const RoomPlacedInstance& piece);
// True for a trader that stands in the row above the way where a cell is left there, its bubble
// then in the view of a player walking the way below it: one that asks in a bubble, but a fish in
// a room with a thorn snail, which hunts the nearest fish before the player and would be drawn off
// the way by a fish beside it.
bool TradesByTheWay(const SpreadRoom& room, const RoomPlacedInstance& piece);
// Keeps the cell above `cell`, where the bubble of a trader standing on it lies, free.
void KeepTheBubbleClear(int32_t cell, Cells* cells);

// True for a piece of cover that a crouching player hides in (RoomDangers.cpp, kCover).
bool IsCover(int32_t object);

// True for a room that comes to night as a player plays it: its own light, its switches or a
// lever bring it to full night.
bool ComesToNight(const SpreadRoom& room);

// Calls `link` with each instance of the room and each number its entries give a link variable,
// in creation order, until `link` returns false.
void ForEachLink(const SpreadRoom& room,
                 const std::function<bool(const RoomPlacedInstance&, double)>& link);

// True for a creature whose sight comes down to the way from the row above it: a hunter, or a
// villager that hunts at night in a room that comes to `night`; cover stands beside it.
bool SeesTheWay(const RoomPlacedInstance& piece, bool night);

// How many of the room's creatures want cover beside them: those that see the way from where
// they stand, and those that lose a hidden player (the monsters of the fox spawners count once
// to each part of the room they come out in, SpawnerPlaces).
int32_t HuntersSeeingTheWay(const SpreadRoom& room);

// Adds to the room, unplaced, what its puzzles lack (kSupplyRules).
void Supply(const SpreadRoom& room);

// True for a room that comes to full night, where the buds open by themselves.
bool FullNight(const SpreadRoom& room);

// True for a room that starts short of full night and that its own switches bring to it: the
// toggle flowers that its levers, floor buttons or one-shot boxes switch off deepen its darkness
// target to full night.
bool SwitchedToNight(const SpreadRoom& room);

// What a locked house door takes, the item and how many; nothing for an unlocked one or another.
std::optional<std::pair<int32_t, int32_t>> DoorTakes(const SpreadRoom& room,
                                                     const RoomPlacedInstance& door);

// What a locked fish-house door takes besides once a player has switched its room to full night
// (SwitchedToNight): its night item, where that is not its day item; nothing otherwise.
std::optional<std::pair<int32_t, int32_t>> DoorTakesAtNight(const SpreadRoom& room,
                                                            const RoomPlacedInstance& door);

// What gives a count of an item in a room (RoomSupplies.cpp): the pieces used, loose items of it
// or its makers and what they take, the blood flowers its chests open at, and what nothing gives.
struct Gathered
{
    std::vector<RoomPlacedInstance*> pieces;
    int32_t bloodFlowers = 0;
    bool weapon = false;  // a wood box among the makers, which a thrown weapon breaks
    std::vector<std::pair<int32_t, int32_t>> lacking;  // an item, a count
};

// Gathers `count` of `item` (an object type; obj_nightFlower for any that counts as one) from
// `pieces`, taking what it uses out of them; how many it found.
int32_t Gather(const SpreadRoom& room, int32_t item, int32_t count,
               std::vector<RoomPlacedInstance*>* pieces, Gathered* out);

// A gate of a room's chain (RoomChain.cpp): a wall across the room whose doorways its doors fill,
// and the pieces that open them.
struct Gate
{
    enum class Kind : uint8_t
    {
        Switched,  // toggle doors that levers, or an AND gate of signs that levers turn, open
        Key,       // key doors that go at a count of flowers of their colour
        House,     // a house door, opened by its handle once it has taken the items it asks for
    };
    Kind kind = Kind::Switched;
    std::vector<RoomPlacedInstance*> doors;    // in its doorways, top to bottom from the floor
    std::vector<RoomPlacedInstance*> openers;  // before the wall, next to it: levers, AND gates
    std::vector<RoomPlacedInstance*> inputs;   // before the wall: the flowers and items it takes
    std::vector<RoomPlacedInstance*> behind;   // after the wall: levers that would shut it again

    // The columns its wall takes.
    int32_t columns() const { return kind == Kind::House ? 2 : 1; }
};

// The gates of a room in the order a player opens them, and the flowers that the exits ask for
// besides, which stand behind the last.
struct Chain
{
    std::vector<Gate> gates;
    std::vector<RoomPlacedInstance*> last;

    // The pieces that stand in the room's part before gate k (k == gates.size(): behind the last
    // gate).
    std::vector<RoomPlacedInstance*> piecesBefore(size_t k) const;
};

// The gates up to the last house gate, whose doors take what the room's villagers trade: the
// part of the room past them, which a player reaches with those trades made (0 with no house
// gate). The night comes no sooner: the villagers turn monsters at full night and trade no more.
size_t PastTheTrades(const std::vector<Gate>& gates);

// The chain of the room: its gates, and the pieces that open each, taken out of `pieces` (every
// instance of the room that the rule has still to place).
Chain ChainOf(const SpreadRoom& room, std::vector<RoomPlacedInstance*>* pieces);

// The sleeping frankens that a flower on the way wakes (the flower of their count among those the
// chain's gates and exits ask for, left to right), each with the free cell of `cells` where it
// stands within sight of that flower, on its spawn side (RoomDangers.cpp). A franken with no such
// cell is left out.
std::vector<std::pair<RoomPlacedInstance*, int32_t>> WokenOnTheWay(const SpreadRoom& room,
                                                                   const Chain& chain,
                                                                   const Dangers& dangers,
                                                                   const Cells& cells);

// The corpses that the flowers on the way raise as saw humans, each moved ahead of the player
// who picks the flower of its count, between it and the exits, to a free cell of `cells`.
std::vector<std::pair<RoomPlacedInstance*, int32_t>> RisenOnTheWay(const SpreadRoom& room,
                                                                   const Chain& chain,
                                                                   const Cells& cells);

// True for a lever that brings the room's night and opens nothing: it drives a darkness adder
// that lifts the room's darkness target to full night, and no door, in a room that its own light
// leaves short of full night.
bool BringsTheNight(const SpreadRoom& room, const RoomPlacedInstance& lever);

// True for a lever that opens a door and brings the room's night with it: it drives a toggle door
// and a darkness adder that lifts the room's darkness target to full night.
bool OpensIntoTheNight(const SpreadRoom& room, const RoomPlacedInstance& lever);

// The first villager of the room's dangers (but those `moved`) that turns into a rabbit monster
// at night, with the cell nearest the lever that brings the night (standing) on which it `fits`:
// above the way along the floor, its notice reaching the way and the lever, out of its notice of
// the spawn and the arrivals by a cell (RoomDangers.cpp). Nothing where no villager or no cell is
// left.
std::optional<std::pair<RoomPlacedInstance*, int32_t>> ByTheNightLever(
    const SpreadRoom& room, const Dangers& dangers, const RoomPlacedInstance& lever,
    const std::vector<RoomPlacedInstance*>& moved,
    const std::function<bool(const RoomPlacedInstance*, int32_t)>& fits, int32_t columns);

// A wall box of the rule's walls: a wall of the room's walls type, stretched.
struct WallBox
{
    int32_t x, y, xscale, yscale;
};

// The walls of a gate whose wall takes the columns from `column` on, and where its doors stand in
// their doorways (the doors' x and y are set).
std::vector<WallBox> BuildGate(const Gate& gate, int32_t column);

// True for a spot of the room past the wall of the gate whose wall takes the columns from
// `column` on.
bool PastGate(const Gate& gate, int32_t column, int32_t x, int32_t y);

// Where the parts of a room lie: the columns of its gates' walls, the parts before, between and
// behind them, and the cells the dangers and the chain's pieces take.
struct Plan
{
    int32_t columns = 0;
    int32_t entrances = 0;
    std::vector<int32_t> gateColumns;  // the first column of each gate's wall
    std::vector<int32_t> dangerAt;
    std::vector<std::vector<int32_t>> chainAt;  // by part, a cell to each of its pieces
    std::vector<int32_t> coverHeld;             // the cells of the cover beside the chain's hunters

    // The columns of part k, from the first to the one after the last.
    std::pair<int32_t, int32_t> part(const Chain& chain, size_t k) const
    {
        const int32_t first = k == 0 ? 0 : gateColumns[k - 1] + chain.gates[k - 1].columns();
        const int32_t end = k < gateColumns.size() ? gateColumns[k] : columns;
        return {first, end};
    }
    // The part a spot lies in: the number of gates' walls it is past.
    size_t partOf(const Chain& chain, int32_t x, int32_t y) const
    {
        size_t part = 0;
        for (size_t g = 0; g < gateColumns.size(); ++g)
        {
            part += PastGate(chain.gates[g], gateColumns[g], x, y) ? 1 : 0;
        }
        return part;
    }
};

// The cells of the way (the bottom row) beside a hunter standing in `column`, best first: its own
// column, then a column to the spawn's side, then one to the other, and with `farther` then the
// next column on and the next back; beyond kKeepOff columns of the spawn and short of the
// arrivals' column, in a room `columns` wide.
std::vector<int32_t> CellsBeside(int32_t column, int32_t columns, bool farther);

// The cells of the way along the floor where the room's cover stands: for each of the `standing`
// pieces (each on its cell) whose sight comes down to the way, or that loses a player hidden in
// cover (a cat guard, a franken, a fox spawner's police or witch; where `dangers` says so), left
// to right, the cells beside it best first (its own column, then the spawn's side, then the
// other); then, for each gate of the plan opened at its wall that an awake one of those (a cat
// guard, a franken) stands past, the cells on the spawn's side of its wall, the nearest first;
// none in a room without such a hunter.
std::vector<std::vector<int32_t>> CoverCells(
    const std::vector<std::pair<const RoomPlacedInstance*, int32_t>>& standing,
    const Dangers& dangers, const Chain& chain, const Plan& plan);

// A piece's look as the rule stands it (RoomLookOf), with what a lamp or a sack draws above it.
RoomLook SpreadLookOf(int32_t object);

// The ways a player walks on from where it enters a room: along the line through the middle of
// the spawn's two cells of the bottom row and, for each arrival, of its cell and the one left of
// it, on its exit's row. A piece that stops a player (a wall piece: a box, a stone, a stove, a
// chest, a flesh wall) standing at (x, y) with its look across one of them would hold a player
// who walks on from there, where a danger that comes after it finds it standing: such a piece
// stands off the line.
bool StopsOnAnEntrysWay(const Plan& plan, int32_t object, int32_t x, int32_t y);

// The cells a piece standing in the cell takes, of a room of so many columns: the cell, and those
// of its column that its look reaches into.
std::vector<int32_t> CellsTakenBy(const RoomPlacedInstance& piece, int32_t cell, int32_t columns);

// A player's hand reaches this far from its origin, where the handle nearest it is the one its E
// uses and every item within it is taken: no two handles stand nearer each other.
inline constexpr auto kHandReach = static_cast<int32_t>(stats::obj_player.hand);

// Where the handle of a piece that stays where it stands (an item, a lever, a door, a flower, a
// text) lies above its origin; nothing for one without a handle or one that walks about.
std::optional<int32_t> HandleRise(int32_t object);

// Stands each instance that another links, and the rule leaves out of its cells, next to the
// first that links it, in the order of their ids, among the room's placed pieces and `walls`
// (RoomNear.cpp).
void PlaceLinked(const SpreadRoom& room, const Chain& chain, const Plan& plan,
                 const std::vector<RoomPlacedInstance*>& linked,
                 const std::vector<RoomPlacedInstance>& walls);

// The places where the room's fox spawners let their monsters out: the parts they stand in
// (PlaceLinked: the part before their lever's, else the first), each with the first spawner there.
std::vector<std::pair<const RoomPlacedInstance*, size_t>> SpawnerPlaces(const SpreadRoom& room,
                                                                        const Chain& chain);

// Those places as cells of the bottom row, for the cover beside them (CoverCells): the middle
// column of the part, in the first part (where they stand above the spawn or beside their lever)
// the first column past kKeepOff columns of the spawn; none where the room's hunters that lose a
// hidden player want no cover (`dangers`).
std::vector<std::pair<const RoomPlacedInstance*, int32_t>> SpawnersStanding(const SpreadRoom& room,
                                                                            const Chain& chain,
                                                                            const Plan& plan,
                                                                            const Dangers& dangers);

// Adds the pieces that the room's file places near its entries (GAME_ROOM_PLACE_NEAR), each at
// its offset from its entry or as near there as it stands on nothing (RoomNear.cpp).
void PlaceNearEntries(const SpreadRoom& room, const Chain& chain, const Plan& plan);

}  // namespace game::spread
