// The careless pace: straight along the shortest way to each goal, never waiting, never running.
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
    // The shortest way over the grid.
    Way Plan(const WalkGrid& grid, Cell start, const std::function<bool(Cell)>& goal) const override
    {
        const WalkGrid::Routes routes = grid.From(start);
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
};

}  // namespace

std::unique_ptr<Pace> CarelessPace()
{
    return std::make_unique<Careless>();
}

}  // namespace roomwalk
