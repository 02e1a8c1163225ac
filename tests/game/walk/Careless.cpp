// The careless pace: straight along the shortest way to each goal, along the floor, never waiting,
// never running.
#include "game/walk/Walker.h"

#include <memory>
#include <optional>

namespace roomwalk
{

namespace
{

class Careless : public Pace
{
public:
    void Look(const WalkGrid&, Point) override {}
    bool Alert() const override { return false; }
    bool Runs(bool) const override { return false; }
    bool KeepsOffThorns() const override { return false; }
    bool TradesWithHunters() const override { return true; }
    // It shows what a room's dangers do to a player who minds none of them, not how a player finds
    // its way: it knows the room as one who has played it before.
    bool KnowsTheRoom() const override { return true; }
    // The shortest way over the grid along the floor: the row of the cell it first set out from
    // (the spawn's, on the way a player walks), which it leaves only where the floor is blocked or
    // to climb to its goal. A step off that row costs as much as one more step, so that of ways as
    // short as each other the one along the floor is taken, not the top row's, and the way comes
    // back down to the floor once past what blocked it.
    Way Plan(const WalkGrid& grid, Cell start, const std::function<bool(Cell)>& goal) const override
    {
        if (!floor_)
        {
            floor_ = start.second;
        }
        const WalkGrid::Routes routes =
            grid.From(start, [&](Cell c) { return c.second == *floor_ ? 0 : 1; });
        std::optional<Cell> best;
        for (const auto& [c, cost] : routes.steps)
        {
            if (goal(c) && (!best || cost < routes.steps.at(*best)))
            {
                best = c;
            }
        }
        Way way;
        if (best)
        {
            way.cells = routes.To(start, *best);
        }
        return way;
    }

private:
    mutable std::optional<int> floor_;  // the row of the floor it walks
};

}  // namespace

std::unique_ptr<Pace> CarelessPace()
{
    return std::make_unique<Careless>();
}

}  // namespace roomwalk
