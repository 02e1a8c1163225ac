// The layout rule of the playing rooms that have no layout of their own (the game's content, given
// to the data file through game/core's RoomSpreadRule). A room's instances spread over cells of
// kSpreadCell pixels, kSpreadColumns by kSpreadRows to a screen, as many screens side by side as
// they need; what an instance is tells where it stands (RoomSpread.cpp). This header is the
// rule's own: its parts share the cells, the roles and the room being laid out.
//
//   RoomSpread.cpp    the rule: the roles, the room's size, the order in which pieces stand
//   RoomSupplies.cpp  what the rule adds where a room's puzzles lack their pieces (kSupplyRules)
//   RoomDangers.cpp   where the creatures and moving hazards stand (kPens, kRoaming,
//                     kCreatureRows)
//
// Thread: the main thread, once, when the data file's rooms are first asked for.
#pragma once

#include "game/core/RoomLayout.h"
#include "game/core/RoomLinks.h"

#include <cstdint>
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
};

// The dangers of a room, placed before any other piece: the creatures (the villagers that turn
// into hunters at night among them) and the moving hazards.
struct Dangers
{
    std::vector<RoomPlacedInstance*> pieces;  // the roaming creatures first

    int32_t pens() const;
};

// Sorts the roaming creatures to the front of the dangers.
Dangers DangersOf(const SpreadRoom& room, std::vector<RoomPlacedInstance*> pieces);

// The dangers' cells in a room whose cells `kept` keeps (the spawn's, the exits' and the
// arrivals'), with `entrances` arrivals in its next-to-last column, one per danger of
// `dangers.pieces`; empty when the room has too few.
std::vector<int32_t> DangerCells(const SpreadRoom& room, const Dangers& dangers, const Cells& kept,
                                 int32_t entrances);

// Keeps the cells that the dangers' neighbours need free: those beside a saw along its heading,
// and those its pen reaches into.
void KeepClearOfDangers(const SpreadRoom& room, const Dangers& dangers,
                        const std::vector<int32_t>& at, Cells* cells);

// The walls of the dangers' pens, each creature moved to the bottom of its lane.
void PenTheDangers(const SpreadRoom& room, const Dangers& dangers, const std::vector<int32_t>& at,
                   int32_t columns, std::vector<RoomPlacedInstance>* walls);

// Adds to the room, unplaced, what its puzzles lack (kSupplyRules).
void Supply(const SpreadRoom& room);

}  // namespace game::spread
