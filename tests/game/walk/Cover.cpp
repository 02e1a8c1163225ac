// Cover: the hiding volumes a careful player crouches in while a hunter looks, and waits in.
#include "game/walk/Evade.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace roomwalk::detail
{

std::optional<Point> Careful::Cover(const WalkGrid& grid, Point me, bool wayClear, Point goal)
{
    if (HopsOn(me))
    {
        cover_ = -1;
        return std::nullopt;
    }
    const double clearance = Clearance(me);
    // Cover chosen to wait in while a patrol keeps the way shut, or hidden in while one is in
    // view, is kept to till the way opens.
    const bool waitOut = !wayClear && (coverWait_ || (cover_ >= 0 && !patrols_.empty()));
    // A franken that cuts the player off is hidden from till none is seen where it would notice
    // the player again.
    const bool cutOff = CutOff(me, goal);
    const bool fromLeaper = (cutOff || (cover_ >= 0 && fromLeaper_)) && LeaperLooks(me, goal);
    // A way out of every reach is taken from a cell out of reach, or from half a cell out going
    // away from patrols that stand a while yet.
    const bool goesOn = wayClear && (clearance >= kCell ||
                                     (clearance >= kCell / 2 && LeavesStandingPatrols(me, goal)));
    if (!fromLeaper &&
        ((!waitOut && (hunters_.empty() || clearance > (cover_ >= 0 ? kHideLeave : kHideStart))) ||
         goesOn))
    {
        cover_ = -1;
        return std::nullopt;
    }
    std::optional<Point> best;
    double bestId = -1;
    for (const Volume& h : Seen().covers)
    {
        const double id = h.id;
        const Area box = h.box;
        Point spot{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        if (!grid.OpenOnGrid(WalkGrid::Of(spot)))
        {
            spot.y = box.top + 1;
        }
        if (id == cover_)
        {
            return KeepInCover(box, spot, me);
        }
        if (cover_ < 0 && grid.OpenOnGrid(WalkGrid::Of(spot)) &&
            Distance(me, spot) <= (cutOff ? kLeaperCoverNear : kCoverNear) &&
            (!cutOff || ReachedAheadOfTheLeapers(me, spot, goal)) &&
            !MovesIntoReach(grid, h, me, spot) && !InSoonBite(spot) && !InBite(spot) &&
            (!best || Distance(me, spot) < Distance(me, *best)))
        {
            best = spot;
            bestId = id;
        }
    }
    cover_ = bestId;
    coverAt_ = best.value_or(Point{});
    fromLeaper_ = best && fromLeaper;
    return best;
}

std::optional<Point> Careful::KeepInCover(const Area& box, Point spot, Point me)
{
    // The cover it hides in, wherever it has moved, as it stands a frame on.
    Point next{2 * spot.x - coverAt_.x, 2 * spot.y - coverAt_.y};
    coverAt_ = spot;
    if (box.left < me.x && me.x < box.right && box.top < me.y && me.y < box.bottom)
    {
        // Already in it: crouched on the way to where it goes, even as it turns.
        next.x = me.x + std::clamp(next.x - me.x, 1 - kCoverHalf, kCoverHalf - 1);
        next.y = me.y + std::clamp(next.y - me.y, 1 - kCrouchNear, kCrouchNear - 1);
    }
    // Cover that carries the player into a bite to come is left: the bite's way out is taken
    // instead.
    if (InSoonBite(me) || InSoonBite(next) || InBite(next))
    {
        cover_ = -1;
        return std::nullopt;
    }
    return next;
}

bool Careful::LeavesStandingPatrols(Point me, Point goal) const
{
    return std::all_of(hunters_.begin(), hunters_.end(), [&](const Reach& h) {
        if (h.Out(me) >= kHideLeave)
        {
            return true;
        }
        const bool away = (goal.x - me.x) * (me.x - h.at.x) + (goal.y - me.y) * (me.y - h.at.y) > 0;
        return away && std::any_of(patrols_.begin(), patrols_.end(), [&](const PatrolSeen& p) {
                   return Distance(p.at, h.at) < 1 && !p.hunts && p.legLeft == 0 &&
                          p.standLeft > kPatrolMargin;
               });
    });
}

bool Careful::CutOff(Point me, Point goal) const
{
    // A franken leaping after the player loses it in cover. A runner leaves one behind it, but not
    // one that comes across its way: one seen gaining on it from nearer its goal, where no biter
    // chases it too.
    return leaperGains_ && chasers_.empty() &&
           std::any_of(leapers_.begin(), leapers_.end(),
                       [&](Point leaper) { return Distance(leaper, goal) < Distance(me, goal); });
}

bool Careful::ReachedAheadOfTheLeapers(Point me, Point spot, Point goal) const
{
    const double frames = Distance(me, spot) / kRunSpeed;
    return Distance(spot, goal) < Distance(me, goal) &&
           std::all_of(leapers_.begin(), leapers_.end(), [&](Point leaper) {
               return Distance(leaper, spot) - frames * kLeaperChase >= kLeaperLands;
           });
}

bool Careful::LeaperLooks(Point me, Point goal) const
{
    const std::vector<Shown> leapers = screen_.Remembered(obj_npc_franken);
    return std::any_of(leapers.begin(), leapers.end(), [&](const Shown& h) {
        // One that stands by the goal, nearer it than the player, meets the player there.
        const double toGoal = Distance(h.at, goal);
        const bool guards = toGoal <= kLeaperLooks && toGoal < Distance(me, goal);
        return (Distance(h.at, me) <= kLeaperLooks || guards) &&
               (h.inSight || screen_.Frame() - h.seenAt <= kLeaperRemembered);
    });
}

bool Careful::InBite(Point spot) const
{
    // A crouching player is hidden from the hunter's eyes, not from its bite.
    return BiteClearance(spot) < kBiteSlack ||
           std::any_of(coming_.begin(), coming_.end(),
                       [&](const Reach& bite) { return bite.Out(spot) < kBiteSlack; });
}

bool Careful::HopsOn(Point me) const
{
    const double far = hop_ ? Distance(me, *hop_) : 0;
    return coverWait_ && far > kCoverNear / 2 && far <= kHopFar && Clearance(me) > kHideLeave &&
           StandsStill(*hop_);
}

bool Careful::StandsStill(Point spot)
{
    for (const Volume& h : Seen().covers)
    {
        const Area box = h.box;
        if (box.Grown(kCell).Holds(spot))
        {
            return !CrabCover(h);
        }
    }
    return false;
}

std::optional<Cell> Careful::CoverToWaitIn(const WalkGrid& grid, const WalkGrid::Routes& routes,
                                           Cell goal) const
{
    std::optional<Cell> best;
    for (const Volume& h : Seen().covers)
    {
        const Area box = h.box;
        Point spot{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        if (!grid.OpenOnGrid(WalkGrid::Of(spot)))
        {
            spot.y = box.top + 1;
        }
        const Cell c = WalkGrid::Of(spot);
        const auto route = routes.steps.find(c);
        if (route == routes.steps.end() || route->second >= kWatchedStep ||
            std::any_of(patrols_.begin(), patrols_.end(), [&](const PatrolSeen& p) {
                return PatrolClearance(
                           p, spot,
                           route->second * kCell * kStepStretch / kRunSpeed + kPatrolMargin) < 0;
            }))
        {
            continue;
        }
        const auto far = [&](Cell x) {
            return Distance(WalkGrid::Centre(x), WalkGrid::Centre(goal));
        };
        if (!best || far(c) < far(*best))
        {
            best = c;
        }
    }
    return best;
}

bool Careful::MovesIntoReach(const WalkGrid& grid, const Volume& cover, Point me, Point spot) const
{
    const Shown* crab = CrabCover(cover) ? screen_.InSight(cover.owner) : nullptr;
    if (crab == nullptr)
    {
        return false;
    }
    const double frames = Distance(me, spot) / kRunSpeed;
    const Point met{spot.x + crab->step.x * frames, spot.y + crab->step.y * frames};
    if (!grid.OpenOnGrid(WalkGrid::Of(met)))
    {
        return false;  // it turns at a wall before then
    }
    return Clearance(met) < std::min(Clearance(me), Clearance(spot)) - kCoverSlack;
}

}  // namespace roomwalk::detail
