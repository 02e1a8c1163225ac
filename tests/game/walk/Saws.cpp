// The saws in view: the cells their blows sweep while a player goes there, and a blow that
// comes over a player standing still.
#include "game/walk/Evade.h"

#include "game/core/RoomLinks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace roomwalk::detail
{

std::vector<SawSeen> SawsInView(const Screen& screen)
{
    std::vector<SawSeen> saws;
    for (const Shown& saw : screen.Of(obj_npc_sawTrap))
    {
        // A step too small to be one (a saw running straight down a lane beside a wall) is none:
        // the saw would seem to meet the wall with its side.
        const auto step = [](double v) { return std::abs(v) < kSawNoStep ? 0.0 : v; };
        saws.push_back({saw.at, step(saw.step.x), step(saw.step.y)});
    }
    return saws;
}

bool SawBlocked(const WalkGrid& grid, Point at, double vx, double vy)
{
    static const RoomLook body = RoomLookOf(obj_npc_sawTrap.index);
    const double halfWide = body.right;
    const double tall = -body.top;
    const Point ahead{at.x + (vx > 0   ? halfWide
                              : vx < 0 ? -halfWide
                                       : 0),
                      vy > 0   ? at.y - 0.5
                      : vy < 0 ? at.y - tall
                               : at.y - tall / 2};
    return !grid.OpenOnGrid(WalkGrid::Of(ahead));
}

namespace
{

// The blow's middle, frame by frame, over `frames` frames: the saw turns back where it meets a
// wall.
std::vector<Point> BlowRun(const WalkGrid& grid, const SawSeen& saw, int frames = kSawAhead)
{
    std::vector<Point> run;
    Point at = saw.at;
    double vx = saw.vx;
    double vy = saw.vy;
    for (int t = 0; t <= frames; ++t)
    {
        run.push_back({at.x, at.y - kBlowRise});
        const Point next{at.x + vx, at.y + vy};
        if (SawBlocked(grid, next, vx, vy))
        {
            vx = -vx;
            vy = -vy;
        }
        else
        {
            at = next;
        }
    }
    return run;
}

// The box the blow's middle keeps to over its run.
Area RunBounds(const std::vector<Point>& run)
{
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const Point& p : run)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right, bottom};
}

// Whether the blow meets a player's body (its feet at `feet`, the middle of its band at `bandMid`)
// from a little before a player running there could reach the cell, `steps` steps along its
// route, to a little after it would have left it.
bool SweptWhileThere(const std::vector<Point>& run, Point feet, double bandMid, int steps,
                     double reachX, double reachY)
{
    // A step may be a diagonal one.
    const double d = steps * kCell * kStepStretch;
    const int from = std::max(0, static_cast<int>((d - kCell) / kRunSpeed) - kSawMargin);
    const int to = std::min(kSawAhead, static_cast<int>((d + 2 * kCell) / kRunSpeed) + kSawMargin);
    for (int t = from; t <= to; ++t)
    {
        if (std::abs(run[static_cast<size_t>(t)].x - feet.x) < reachX &&
            std::abs(run[static_cast<size_t>(t)].y - bandMid) < reachY)
        {
            return true;
        }
    }
    return false;
}

// Into `swept`, the cells the blow's run sweeps, and those it sweeps while a player is there.
void SweepCells(const WalkGrid& grid, const std::vector<Point>& run,
                const std::map<Cell, int>& steps, Swept* swept)
{
    const Area bounds = RunBounds(run);
    const double reachX = kBodyHalf + kBlowHalfWide + kSawSlack;
    const double reachY = (kBodyRise - kBodyLow) / 2 + kBlowHalfTall + kSawSlack;
    for (int r = 0; r < grid.Down(); ++r)
    {
        for (int c = 0; c < grid.Across(); ++c)
        {
            const Point feet = WalkGrid::Centre({c, r});
            const double bandMid = feet.y - (kBodyRise + kBodyLow) / 2;
            if (feet.x < bounds.left - reachX || feet.x > bounds.right + reachX ||
                bandMid < bounds.top - reachY || bandMid > bounds.bottom + reachY)
            {
                continue;
            }
            swept->lanes.insert({c, r});
            const auto route = steps.find({c, r});
            if (route != steps.end() &&
                SweptWhileThere(run, feet, bandMid, route->second, reachX, reachY))
            {
                swept->soon.insert({c, r});
            }
        }
    }
}

}  // namespace

Swept SawSwept(const WalkGrid& grid, const std::vector<SawSeen>& saws,
               const std::map<Cell, int>& steps)
{
    Swept swept;
    for (const SawSeen& saw : saws)
    {
        SweepCells(grid, BlowRun(grid, saw), steps, &swept);
    }
    return swept;
}

bool Careful::SawComes(Point me) const
{
    if (lookedGrid_ == nullptr)
    {
        return false;
    }
    const double reachX = kBodyHalf + kBlowHalfWide + kSawSlack;
    const double reachY = (kBodyRise - kBodyLow) / 2 + kBlowHalfTall + kSawSlack;
    const double bandMid = me.y - (kBodyRise + kBodyLow) / 2;
    const int leave = static_cast<int>(reachX / kRunSpeed) + 2 * kSawMargin;
    const std::vector<SawSeen> saws = SawsInView(screen_);
    return std::any_of(saws.begin(), saws.end(), [&](const SawSeen& saw) {
        const std::vector<Point> run = BlowRun(*lookedGrid_, saw, leave);
        return std::any_of(run.begin(), run.end(), [&](Point p) {
            return std::abs(p.x - me.x) < reachX && std::abs(p.y - bandMid) < reachY;
        });
    });
}

}  // namespace roomwalk::detail
