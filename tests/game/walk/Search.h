// The cheapest way over a grid of cells: what routes over the walking grid and the puzzle's
// passages through closed pieces are found with.
#pragma once

#include "game/walk/Grid.h"

#include <functional>
#include <optional>
#include <vector>

namespace roomwalk::detail
{

// The first cheapest way from `start` over the cells of an `across` by `down` grid that `step`
// lets in (its cost, -1: not passable) to a cell where `goal` holds, eight ways with no corner
// cut; with `whole`, every cell reached, and the cheapest where `goal` holds.
struct Search
{
    int across = 0;
    int down = 0;
    std::vector<int> cost;  // -1: not reached
    std::vector<int> from;
    std::optional<Cell> goal;

    bool In(Cell c) const
    {
        return c.first >= 0 && c.second >= 0 && c.first < across && c.second < down;
    }
    int Index(Cell c) const { return c.second * across + c.first; }
    Cell CellAt(int i) const { return {i % across, i / across}; }
    // The cost of the way to `c`, or -1.
    int To(Cell c) const { return In(c) ? cost[static_cast<size_t>(Index(c))] : -1; }
    template <typename F>
    void ForEach(F f) const
    {
        for (size_t i = 0; i < cost.size(); ++i)
        {
            if (cost[i] >= 0)
            {
                f(CellAt(static_cast<int>(i)), cost[i]);
            }
        }
    }
    std::vector<Cell> Way(Cell start, std::optional<Cell> to = std::nullopt) const
    {
        std::vector<Cell> way;
        const std::optional<Cell> end = to ? to : goal;
        if (!end || To(*end) < 0)
        {
            return way;
        }
        for (int i = Index(*end); i != Index(start); i = from[static_cast<size_t>(i)])
        {
            way.push_back(CellAt(i));
        }
        way.push_back(start);
        std::reverse(way.begin(), way.end());
        return way;
    }
};

Search Cheapest(int across, int down, Cell start, const std::function<int(Cell)>& step,
                const std::function<bool(Cell)>& goal, bool whole = false);

}  // namespace roomwalk::detail
