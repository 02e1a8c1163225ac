// The way through the room's closed pieces: the pieces that stand between the player and a goal.
#include "game/walk/Puzzle.h"

#include "game/walk/Search.h"

#include <algorithm>
#include <map>
#include <vector>

namespace roomwalk::detail
{

// Finds the cheapest way to a goal when closed pieces can be passed at a price, and names the
// pieces that stand in it. StepCost prices a cell by the piece pieceAt_ puts there, through Closed
// and PassCost, or by the grid where there is none. Across searches with those prices, and
// NearestOnTheWay runs them back from wayEnd_ to choose among targets. Passing toggles asks about
// a modelled state of the switches instead of the one seen.
std::map<Cell, size_t> Puzzle::BlockerCells() const
{
    std::map<Cell, size_t> at;
    for (size_t i = 0; i < sight_.blockers.size(); ++i)
    {
        for (const Cell& c : sight_.blockers[i].cells)
        {
            if (sight_.walls.count(c) == 0)
            {
                // Where two pieces overlap, emplace keeps the first in the list.
                at.emplace(c, i);
            }
        }
    }
    return at;
}

int Puzzle::PassCost(const Blocker& b) const
{
    switch (b.kind)
    {
        case Kind::HouseDoor:
            return b.locked ? kPassLocked : kPassDoor;
        case Kind::ToggleDoor:
            return kPassSwitched;
        case Kind::KeyDoor:
            return kPassLocked;
        case Kind::Box:
            return kPassBox;
    }
    return kPassLocked;
}

// The piece is looked up before the grid, so a closed one has a price even on cells the grid holds
// blocked. An open toggle door costs nothing whatever the grid says, since toggles may describe a
// state the room is not in.
int Puzzle::StepCost(Cell c, const std::map<double, bool>* toggles) const
{
    const auto p = pieceAt_.find(c);
    if (p == pieceAt_.end())
    {
        return grid_->Free(c) ? 0 : -1;
    }
    const Blocker& b = sight_.blockers[p->second];
    if (Closed(b, toggles))
    {
        return PassCost(b);
    }
    // An open piece: its cells free unless the grid has not caught up.
    return grid_->OpenOnGrid(c) || b.kind == Kind::ToggleDoor ? 0 : kPassDoor;
}

bool Puzzle::Closed(const Blocker& b, const std::map<double, bool>* toggles)
{
    if (b.kind == Kind::ToggleDoor && toggles != nullptr)
    {
        const auto t = toggles->find(b.id.real());
        return t != toggles->end() && t->second;
    }
    return b.closed;
}

Puzzle::Passage Puzzle::Across(const std::function<bool(Cell)>& goal,
                               const std::map<double, bool>* toggles,
                               std::optional<Cell> from) const
{
    const Cell start = from.value_or(start_);
    const Search s = Cheapest(
        grid_->Across(), grid_->Down(), start, [&](Cell c) { return StepCost(c, toggles); }, goal);
    Passage passage;
    if (!s.goal)
    {
        return passage;
    }
    passage.cost = s.To(*s.goal);
    passage.end = s.goal;
    for (const Cell& c : s.Way(start))
    {
        const auto p = pieceAt_.find(c);
        // Neighbouring cells of one piece list it once, but coming back to it after another lists
        // it again: cells of pieces 2, 2, 5, 2 give 2, 5, 2.
        if (p != pieceAt_.end() && Closed(sight_.blockers[p->second], toggles) &&
            (passage.pieces.empty() || passage.pieces.back() != p->second))
        {
            passage.pieces.push_back(p->second);
        }
    }
    return passage;
}

std::optional<Target> Puzzle::NearestOnTheWay(const std::vector<Target>& targets)
{
    if (!wayEnd_)
    {
        return Nearest(targets);
    }
    // The cost from every cell on to the end of the way, through the closed pieces as the way
    // passes them.
    const Search back = Cheapest(
        grid_->Across(), grid_->Down(), *wayEnd_, [&](Cell c) { return StepCost(c, nullptr); }, {},
        true);
    std::optional<Target> best;
    std::pair<int, int> bestCost;  // the way on from the target, then the steps to it
    for (const Target& t : targets)
    {
        if (Settled(t.id))
        {
            continue;
        }
        std::optional<std::pair<int, int>> cost;
        for (const auto& [c, n] : reach_.steps)
        {
            const int on = back.To(c);
            if (on >= 0 && GoalCell(t, WalkGrid::Centre(c)))
            {
                // The whole way comes first and the steps to the target break ties: 5 steps with
                // 10 to go (15) beats 3 steps with 14 to go (17).
                const std::pair<int, int> here{n + on, n};
                cost = cost ? std::min(*cost, here) : here;
            }
        }
        if (!cost)
        {
            NoRoute(t);
        }
        else if (!best || *cost < bestCost)
        {
            best = t;
            bestCost = *cost;
        }
    }
    return best;
}

std::function<bool(Cell)> Puzzle::Reaches(const std::vector<Target>& targets) const
{
    // The targets are captured by copy because the function outlives the argument; ToTrader passes
    // a temporary list. An empty list gives a goal that no cell meets.
    return [targets](Cell c) {
        return std::any_of(targets.begin(), targets.end(),
                           [&](const Target& t) { return GoalCell(t, WalkGrid::Centre(c)); });
    };
}

}  // namespace roomwalk::detail
