// The room's walking grid as a walker knows it: the grid manager's walking grid (`nomal_grid`),
// with the cells the walker has learned to be blocked, keeps off or takes as free; and the
// routes over it.
#pragma once

#include "game/walk/Screen.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace roomwalk
{

using Cell = std::pair<int, int>;

// The room's walking grid as the walker knows it, and routes over it.
class WalkGrid
{
public:
    static constexpr double kCell = 64;

    // Reads the grid manager's walking grid and the room's size.
    void Read();
    // Reads the grid's cells again (doors open and close them).
    void Refresh();
    int Across() const { return across_; }
    int Down() const { return down_; }
    // A cell the player may stand in: inside the room, free on the game's grid, not learned to
    // be blocked and not kept off.
    bool Free(Cell cell) const;
    // Free on the game's grid alone.
    bool OpenOnGrid(Cell cell) const;
    void Learn(Cell blocked) { learned_.insert(blocked); }
    void KeepOff(Cell cell) { keptOff_.insert(cell); }
    // Takes a cell that the game's grid blocks as free (a player who minds no thorn flower walks
    // into one).
    void Open(Cell cell) { opened_.insert(cell); }
    static Point Centre(Cell cell);
    static Cell Of(Point p);
    // The free cell nearest the point (the player may stand in a strip that the grid leaves out).
    std::optional<Cell> Nearest(Point p) const;

    // Routes from `start` over free cells, eight ways with no corner cut: the cost of the
    // cheapest route to every cell reached and the cell each is reached from. A step costs 1 and
    // what `cost` adds for the cell stepped into (none when it is empty).
    struct Routes
    {
        std::map<Cell, int> steps;
        std::map<Cell, Cell> from;
        // The cells from `start` to `to`, both included; empty when `to` is not reached.
        std::vector<Cell> To(Cell start, Cell to) const;
    };
    Routes From(Cell start, const std::function<int(Cell)>& cost = {}) const;

private:
    double id_ = -1;
    int across_ = 0;
    int down_ = 0;
    std::vector<bool> open_;  // the game's grid as last read
    std::set<Cell> learned_;  // cells the player got stuck going into
    std::set<Cell> keptOff_;  // cells where the player's body would meet a thorn flower
    std::set<Cell> opened_;   // cells taken as free though the game's grid blocks them
};

}  // namespace roomwalk
