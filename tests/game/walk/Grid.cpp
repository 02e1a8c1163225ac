// The walking grid read from the game, and the cheapest ways over cells.
#include "game/walk/Grid.h"

#include "game/walk/Common.h"
#include "game/walk/Search.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <queue>

namespace roomwalk::detail
{

namespace
{

// The step costs of a search's cells, each asked of `step` once: -1 for a cell off the grid.
class StepCosts
{
public:
    StepCosts(const Search& s, const std::function<int(Cell)>& step)
        : s_(s), step_(step), known_(s.cost.size(), INT32_MIN)
    {}

    int Of(Cell c)
    {
        if (!s_.In(c))
        {
            return -1;
        }
        int& known = known_[static_cast<size_t>(s_.Index(c))];
        if (known == INT32_MIN)
        {
            known = step_(c);
        }
        return known;
    }

private:
    const Search& s_;
    const std::function<int(Cell)>& step_;
    std::vector<int> known_;  // INT32_MIN: not asked yet
};

using Entry = std::pair<int, int>;  // the cost of the way to a cell, and the cell's index
using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;

// The cells beside the cell `at` (by index), reached at `cost`, eight ways with no corner cut: each
// that is reached more cheaply through it than before, with its cost and the cell it is reached
// from, and into `next`.
void StepFrom(int at, int cost, StepCosts* steps, Search* s, Queue* next)
{
    const Cell cell = s->CellAt(at);
    for (int dr = -1; dr <= 1; ++dr)
    {
        for (int dc = -1; dc <= 1; ++dc)
        {
            const Cell to{cell.first + dc, cell.second + dr};
            if (dc == 0 && dr == 0)
            {
                continue;
            }
            const int add = steps->Of(to);
            if (add < 0 || (dc != 0 && dr != 0 &&
                            (steps->Of({to.first, cell.second}) < 0 ||
                             steps->Of({cell.first, to.second}) < 0)))
            {
                continue;
            }
            const int toCost = cost + 1 + add;
            int& known = s->cost[static_cast<size_t>(s->Index(to))];
            if (known < 0 || toCost < known)
            {
                known = toCost;
                s->from[static_cast<size_t>(s->Index(to))] = at;
                next->push({toCost, s->Index(to)});
            }
        }
    }
}

// Into the search's goal: the cheapest of the cells reached where `goal` holds, the first of
// those that cost as little.
void CheapestGoal(const std::function<bool(Cell)>& goal, Search* s)
{
    s->ForEach([&](Cell c, int n) {
        if (goal(c) && (!s->goal || n < s->To(*s->goal)))
        {
            s->goal = c;
        }
    });
}

}  // namespace

Search Cheapest(int across, int down, Cell start, const std::function<int(Cell)>& step,
                const std::function<bool(Cell)>& goal, bool whole)
{
    Search s;
    s.across = across;
    s.down = down;
    s.cost.assign(static_cast<size_t>(std::max(0, across * down)), -1);
    s.from.assign(s.cost.size(), -1);
    if (!s.In(start))
    {
        return s;
    }
    StepCosts steps(s, step);
    s.cost[static_cast<size_t>(s.Index(start))] = 0;
    Queue next;
    for (next.push({0, s.Index(start)}); !next.empty();)
    {
        const auto [cost, at] = next.top();
        next.pop();
        if (cost > s.cost[static_cast<size_t>(at)])
        {
            continue;
        }
        const Cell cell = s.CellAt(at);
        if (!whole && goal && goal(cell))
        {
            s.goal = cell;
            return s;
        }
        StepFrom(at, cost, &steps, &s, &next);
    }
    if (whole && goal)
    {
        CheapestGoal(goal, &s);
    }
    return s;
}

}  // namespace roomwalk::detail

namespace roomwalk
{

using namespace detail;

void WalkGrid::Read()
{
    const GridCells grid = Seen().Grid();
    id_ = grid.id;
    across_ = grid.across;
    down_ = grid.down;
    Refresh();
}

void WalkGrid::Refresh()
{
    open_ = Seen().OpenCells({id_, across_, down_, {}});
}

bool WalkGrid::OpenOnGrid(Cell cell) const
{
    return cell.first >= 0 && cell.second >= 0 && cell.first < across_ && cell.second < down_ &&
           (open_[static_cast<size_t>(cell.second * across_ + cell.first)] ||
            opened_.count(cell) != 0);
}

bool WalkGrid::Free(Cell cell) const
{
    return OpenOnGrid(cell) && learned_.count(cell) == 0 && keptOff_.count(cell) == 0;
}

Point WalkGrid::Centre(Cell cell)
{
    return {cell.first * kCell + kCell / 2, cell.second * kCell + kCell / 2};
}

Cell WalkGrid::Of(Point p)
{
    return {static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell))};
}

std::optional<Cell> WalkGrid::Nearest(Point p) const
{
    const Cell at = Of(p);
    std::optional<Cell> best;
    for (int r = at.second - 2; r <= at.second + 2; ++r)
    {
        for (int c = at.first - 2; c <= at.first + 2; ++c)
        {
            if (Free({c, r}) && (!best || Distance(Centre({c, r}), p) < Distance(Centre(*best), p)))
            {
                best = Cell{c, r};
            }
        }
    }
    return best;
}

std::vector<Cell> WalkGrid::Routes::To(Cell start, Cell to) const
{
    std::vector<Cell> way;
    if (steps.count(to) == 0)
    {
        return way;
    }
    for (Cell c = to; c != start; c = from.at(c))
    {
        way.push_back(c);
    }
    way.push_back(start);
    std::reverse(way.begin(), way.end());
    return way;
}

WalkGrid::Routes WalkGrid::From(Cell start, const std::function<int(Cell)>& cost) const
{
    const Search s = Cheapest(
        across_, down_, start, [&](Cell c) { return !Free(c) ? -1
                                                    : cost   ? cost(c)
                                                             : 0; }, {},
        true);
    Routes routes;
    s.ForEach([&](Cell c, int n) {
        routes.steps[c] = n;
        if (c != start)
        {
            routes.from[c] = s.CellAt(s.from[static_cast<size_t>(s.Index(c))]);
        }
    });
    return routes;
}

}  // namespace roomwalk
