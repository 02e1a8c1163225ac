// The bites that come soon (a cat guard's slash, a fish monster's bite): where and when they
// meet a player, and the dash out of them.
#include "game/walk/Evade.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace roomwalk::detail
{

// Without `far`, p counts within half a cell of a bite's box, whenever that bite comes. With
// `far`, the length of the run to p, it counts within a whole cell, but only if the bite lives
// while the player may be there: the run taken a cell short to two cells long, with kLookFrames
// more at either end.
bool Careful::InSoonBite(Point p, std::optional<double> far) const
{
    return std::any_of(soon_.begin(), soon_.end(), [&](const SoonBite& bite) {
        return bite.feet.Grown(far ? kCell : kCell / 2).Holds(p) &&
               (!far || ((*far - kCell) / kRunSpeed - kLookFrames <= bite.to &&
                         (*far + 2 * kCell) / kRunSpeed + kLookFrames >= bite.from));
    });
}

double Careful::SoonLate(Point from, Point to) const
{
    double late = 0;
    for (const SoonBite& bite : soon_)
    {
        double out = 0;  // how far along the run it is out for good
        DashAlong(from, to, [&](Point p, double d) {
            if (bite.feet.Holds(p))
            {
                // Overwritten at each sample inside the box, so it ends one sample past the last
                // of them; a dash that never enters the box leaves it 0.
                out = d + kSawSlack / 4;
            }
            return true;
        });
        if (out > 0)
        {
            late = std::max(late, out / kRunSpeed + kLookFrames - bite.from);
        }
    }
    return std::max(late, 0.0);
}

void Careful::RunAlong(const std::vector<Point>& line,
                       const std::function<bool(Point, double)>& see)
{
    double along = 0;
    for (size_t i = 1; i < line.size(); ++i)
    {
        const Point a = line[i - 1];
        const Point b = line[i];
        const double leg = Distance(a, b);
        // A leg of no length takes no sample, so nothing is divided by zero. A corner is seen as
        // the start of the next leg; the line's very last point is not seen.
        for (double d = 0; d < leg; d += kSawSlack / 4)
        {
            if (!see({a.x + (b.x - a.x) * d / leg, a.y + (b.y - a.y) * d / leg}, along + d))
            {
                return;
            }
        }
        along += leg;
    }
}

void Careful::DashAlong(Point from, Point to, const std::function<bool(Point, double)>& see)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double slant = std::min(std::abs(dx), std::abs(dy));
    // Slantwise first, then straight along the longer axis: from 0,0 to 100,-30 it turns at 30,-30
    // and runs the other 70 across.
    RunAlong({from, {from.x + std::copysign(slant, dx), from.y + std::copysign(slant, dy)}, to},
             see);
}

bool Careful::DashOpen(const WalkGrid& grid, Point from, Point to, const std::set<Cell>& watched)
{
    bool open = true;
    DashAlong(from, to, [&](Point p, double) {
        open = grid.OpenOnGrid(WalkGrid::Of(p)) && watched.count(WalkGrid::Of(p)) == 0;
        return open;
    });
    return open;
}

bool Careful::SoonMeets(const std::vector<Cell>& cells) const
{
    double last = 0;
    for (const SoonBite& bite : soon_)
    {
        last = std::max(last, bite.to + kLookFrames);
    }
    // The run starts where the player stands, so cells[0], the start cell, is left out below.
    std::vector<Point> line = {lookedFrom_};
    for (size_t i = 1; i < cells.size(); ++i)
    {
        line.push_back(WalkGrid::Centre(cells[i]));
    }
    bool meets = false;
    RunAlong(line, [&](Point p, double far) {
        const double t = far / kRunSpeed;
        meets = std::any_of(soon_.begin(), soon_.end(), [&](const SoonBite& bite) {
            return t >= bite.from - kLookFrames && t <= bite.to + kLookFrames &&
                   bite.feet.Grown(kSawSlack).Holds(p);
        });
        // Stopping at the first meeting keeps `meets` true; after `last` every bite has gone.
        return !meets && t <= last;
    });
    return meets;
}

}  // namespace roomwalk::detail
