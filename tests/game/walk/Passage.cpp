// The way through the room's closed pieces: the pieces that stand between the player and a goal.
#include "game/walk/Puzzle.h"

#include "game/walk/Search.h"

#include <algorithm>
#include <map>
#include <vector>

namespace roomwalk::detail
{

std::map<Cell, size_t> Puzzle::BlockerCells() const
{
    std::map<Cell, size_t> at;
    for (size_t i = 0; i < sight_.blockers.size(); ++i)
    {
        for (const Cell& c : sight_.blockers[i].cells)
        {
            if (sight_.walls.count(c) == 0)
            {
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

Puzzle::Passage Puzzle::Across(const std::function<bool(Cell)>& goal,
                               const std::map<double, bool>* toggles,
                               std::optional<Cell> from) const
{
    const std::map<Cell, size_t>& pieceAt = pieceAt_;
    const auto closed = [&](const Blocker& b) {
        if (b.kind == Kind::ToggleDoor && toggles != nullptr)
        {
            const auto t = toggles->find(b.id.real());
            return t != toggles->end() && t->second;
        }
        return b.closed;
    };
    const Cell start = from.value_or(start_);
    const Search s = Cheapest(
        grid_->Across(), grid_->Down(), start,
        [&](Cell c) {
            const auto p = pieceAt.find(c);
            if (p != pieceAt.end())
            {
                const Blocker& b = sight_.blockers[p->second];
                if (closed(b))
                {
                    return PassCost(b);
                }
                // An open piece: its cells free unless the grid has not caught up.
                return grid_->OpenOnGrid(c) || b.kind == Kind::ToggleDoor ? 0 : kPassDoor;
            }
            return grid_->Free(c) ? 0 : -1;
        },
        goal);
    Passage passage;
    if (!s.goal)
    {
        return passage;
    }
    passage.cost = s.To(*s.goal);
    for (const Cell& c : s.Way(start))
    {
        const auto p = pieceAt.find(c);
        if (p != pieceAt.end() && closed(sight_.blockers[p->second]) &&
            (passage.pieces.empty() || passage.pieces.back() != p->second))
        {
            passage.pieces.push_back(p->second);
        }
    }
    return passage;
}

std::function<bool(Cell)> Puzzle::Reaches(const std::vector<Target>& targets) const
{
    return [targets](Cell c) {
        return std::any_of(targets.begin(), targets.end(),
                           [&](const Target& t) { return GoalCell(t, WalkGrid::Centre(c)); });
    };
}

}  // namespace roomwalk::detail
