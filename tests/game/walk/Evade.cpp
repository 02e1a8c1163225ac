// The careful pace: what it sees of the dangers, and the way it plans among them.
#include "game/walk/Evade.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <vector>

namespace roomwalk::detail
{

void Careful::Look(const WalkGrid& grid, Point me)
{
    lookedGrid_ = &grid;
    hunters_.clear();
    soon_.clear();
    coming_.clear();
    outrun_.clear();
    leapers_.clear();
    chasers_.clear();
    chased_ = false;
    hunted_ = false;
    leaperChases_ = false;
    saws_ = SawsInView(screen_);
    lookedFrom_ = me;
    LookAtPatrols();
    LookAtHunters(me);
    WatchTheLeapers(me);
    LookAtSweepers();
    LookAtSawBearers();
    LookAtBites(me);
}

void Careful::LookAtHunters(Point me)
{
    for (const HunterDecl& hunter : kHunters)
    {
        for (const Shown& h : screen_.Of(hunter.object))
        {
            const Point at = h.at;
            const bool chases = SeenChasing(hunter, h, me);
            hunted_ = hunted_ || chases;
            if (hunter.runFromChase)
            {
                chased_ = chased_ || chases;
                leaperChases_ = leaperChases_ || (chases && !Bites(hunter.object));
                if (chases && !Bites(hunter.object))
                {
                    leapers_.push_back(at);
                }
                if (chases && BitesLate(hunter.object))
                {
                    chasers_.push_back(at);
                }
                if (chases || !hunter.outrun)
                {
                    continue;
                }
            }
            if (hunter.outrun)
            {
                outrun_.push_back(at);
            }
            const bool hunts = h.animation == hunter.chasing;
            const double reach = hunter.blow.index >= 0 ? BlowReach(hunter.blow)
                                 : hunter.readsSight    ? (hunts ? kFishHuntSight : kFishSight)
                                                        : hunter.reach;
            if (reach > 0)
            {
                hunters_.push_back(Reach::Round(at, reach));
            }
        }
    }
}

void Careful::WatchTheLeapers(Point me)
{
    const int now = screen_.Frame();
    if (leapers_.empty())
    {
        leaperGaps_.clear();
        leaperGains_ = false;
        return;
    }
    double nearest = 1e9;
    for (const Point leaper : leapers_)
    {
        nearest = std::min(nearest, Distance(leaper, me));
    }
    leaperGaps_.emplace_back(now, nearest);
    while (now - leaperGaps_.front().first > kLeaperGainFrames)
    {
        leaperGaps_.pop_front();
    }
    leaperGains_ = leaperGaps_.front().second - nearest >= kLeaperGain;
}

void Careful::LookAtSweepers()
{
    for (const SweeperDecl& sweeper : kSweepers)
    {
        const std::vector<Shown> lights = screen_.LightsInView(sweeper.light);
        for (const Shown& h : screen_.Of(sweeper.object))
        {
            hunters_.push_back(Reach::Round(h.at, sweeper.near + kBodyHalf + kReachSlack));
            const Shown* light = nullptr;
            for (const Shown& l : lights)
            {
                if (Distance(l.at, {h.at.x, h.at.y - sweeper.lightAbove}) < kCell &&
                    (light == nullptr || Distance(l.at, h.at) < Distance(light->at, h.at)))
                {
                    light = &l;
                }
            }
            if (light != nullptr)
            {
                hunters_.push_back(SweepReach(sweeper, h.at, light->angle));
            }
            else
            {
                hunters_.push_back(Reach::Round(h.at, sweeper.sight + kBodyHalf));
            }
        }
    }
}

void Careful::LookAtSawBearers()
{
    for (const SawBearer& bearer : kSawBearers)
    {
        for (const Shown& h : screen_.Remembered(bearer.object))
        {
            if (screen_.Frame() - h.seenAt > kSawBearerRemembered)
            {
                continue;
            }
            if (!h.inSight)
            {
                outrun_.push_back(h.at);
            }
            hunters_.push_back(
                Reach::Box({h.at.x, h.at.y - bearer.saw.rise + (kBodyRise + kBodyLow) / 2},
                           kSawBoxHalf * bearer.saw.xscale + kBodyHalf,
                           kSawBoxHalf * bearer.saw.yscale + (kBodyRise - kBodyLow) / 2));
        }
    }
}

Careful::Reach Careful::BiteReach(const BiterDecl& biter, const Shown& h)
{
    // The box's middle, and the feet of a player whose hit band is level with it.
    const Value sprite = object_get_sprite(biter.box);
    const double wide = sprite_get_width(sprite).real();
    const double tall = sprite_get_height(sprite).real();
    const double facing = h.facesLeft ? -1 : 1;
    const Point box{
        h.at.x + biter.ahead * facing +
            (wide / 2 - call(BuiltinFn<"sprite_get_xoffset">(), sprite).real()) * biter.scaleX,
        h.at.y - biter.rise +
            (tall / 2 - call(BuiltinFn<"sprite_get_yoffset">(), sprite).real()) * biter.scaleY +
            (kBodyRise + kBodyLow) / 2};
    // The box reaches the feet of a player whose hit band meets it: its own half sizes and the
    // band's beside them, across and down.
    return Reach::Box(box, wide * biter.scaleX / 2 + kBodyHalf,
                      tall * biter.scaleY / 2 + (kBodyRise - kBodyLow) / 2);
}

void Careful::LookAtBites(Point me)
{
    // A hunter that leaps after the player (a franken) is run from straight on: a bite's box is
    // left behind on the way.
    if (leaperChases_)
    {
        return;
    }
    for (const BiterDecl& biter : kBiters)
    {
        for (const Shown& h : screen_.Of(biter.object))
        {
            // The frames since it stood to bite, as seen; one that came into sight standing to
            // bite may bite now.
            const double timer = h.shownFromStart ? h.shownFor : biter.at;
            if (h.animation != biter.biting || timer > biter.at + biter.lasts)
            {
                continue;
            }
            const Reach bite = BiteReach(biter, h);
            if (biter.soon)
            {
                if (timer >= biter.at - kBiteWarn)
                {
                    soon_.push_back({{bite.at.x - bite.halfWide, bite.at.y - bite.halfTall,
                                      bite.at.x + bite.halfWide, bite.at.y + bite.halfTall},
                                     biter.at - timer,
                                     biter.at + biter.lasts - timer});
                }
                continue;
            }
            // Till it is near, the bite only keeps a player that waits from waiting in it. It is
            // near kBiteWarn steps off, or as many as a player deeper in its box takes to run out
            // of it, slantwise and a look late.
            const double warn = std::max<double>(
                kBiteWarn,
                std::ceil((kCell / 2 - bite.Out(me)) * std::sqrt(2.0) / kRunSpeed) + kLookFrames);
            (timer < biter.at - warn ? coming_ : hunters_).push_back(bite);
        }
    }
}

bool Careful::Alert() const
{
    return !hunters_.empty() || !outrun_.empty() || !saws_.empty() || !soon_.empty();
}

bool Careful::Crouches(Point me) const
{
    bool near = false;
    for (const Shown& m : screen_.Remembered(obj_npc_waterMouth))
    {
        // Where it was last seen, and where it was first seen, its home.
        near = near || std::min(Distance(me, m.at), Distance(me, m.firstSeen)) <= kMouthHears;
    }
    if (!near)
    {
        return false;
    }
    const Area body = Seen().body.Grown(kWadeEdge);
    for (const Volume& w : Seen().waters)
    {
        if (w.box.Meets(body))
        {
            return true;
        }
    }
    return false;
}

bool Careful::Exposed(Point me) const
{
    return Clearance(me) < 0 || InSoonBite(me) || SawComes(me);
}

std::map<Cell, int> Careful::Skirted(const WalkGrid& grid) const
{
    std::map<Cell, int> skirted;
    // A step within `far` of one of the points costs up to `cost` more, the more the nearer.
    const auto grade = [&](const std::vector<Point>& points, double far, int cost) {
        for (const Point at : points)
        {
            for (int r = 0; r < grid.Down(); ++r)
            {
                for (int c = 0; c < grid.Across(); ++c)
                {
                    const double d = Distance(WalkGrid::Centre({c, r}), at);
                    if (d < far)
                    {
                        skirted[{c, r}] += static_cast<int>(std::lround(cost * (1 - d / far)));
                    }
                }
            }
        }
    };
    grade(outrun_, kSkirt, kSkirtCost);
    // Of the ways on, the one that keeps the berth about a franken leaping after the player, as
    // about one that wanders: a step toward it meets its leaps.
    grade(leapers_, kSkirt, kSkirtCost);
    // A biter chasing the player that it outruns is skirted as well, near it: a way that passes
    // by it lets it catch up, and one that steps off it leaves it behind. With a franken leaping
    // after it the player runs on instead: a way bent round the biter loses its lead on the
    // franken.
    if (!leaperChases_)
    {
        grade(chasers_, kChaserSkirt, kSkirtCost);
    }
    return skirted;
}

std::set<Cell> Careful::InReach(const WalkGrid& grid, Cell start) const
{
    std::set<Cell> watched;
    for (const Reach& hunter : hunters_)
    {
        const double own = hunter.Out(WalkGrid::Centre(start));
        const double limit = hunter.halfTall > 0 ? std::max(kBiteSlack, std::min(own, kReachSlack))
                                                 : std::min(own, kReachSlack);
        for (int r = 0; r < grid.Down(); ++r)
        {
            for (int c = 0; c < grid.Across(); ++c)
            {
                if (hunter.Out(WalkGrid::Centre({c, r})) < limit)
                {
                    watched.insert({c, r});
                }
            }
        }
    }
    return watched;
}

std::set<Cell> Careful::Bitten(const WalkGrid& grid, Cell start) const
{
    const std::map<Cell, int> reached =
        soon_.empty() ? std::map<Cell, int>{} : grid.From(start).steps;
    std::set<Cell> bitten;
    for (int r = 0; r < grid.Down(); ++r)
    {
        for (int c = 0; c < grid.Across(); ++c)
        {
            const auto route = reached.find({c, r});
            if (route != reached.end() &&
                InSoonBite(WalkGrid::Centre({c, r}), route->second * kCell * kStepStretch))
            {
                bitten.insert({c, r});
            }
        }
    }
    return bitten;
}

void Careful::PatrolGround(const WalkGrid& grid, Cell start, Weights& w) const
{
    if (patrols_.empty())
    {
        return;
    }
    for (const auto& [c, n] : grid.From(start).steps)
    {
        const double frames = n * kCell * kStepStretch / kRunSpeed + kPatrolMargin;
        for (const PatrolSeen& h : patrols_)
        {
            const double limit =
                std::min(PatrolClearance(h, WalkGrid::Centre(start), 0), kReachSlack);
            if (PatrolClearance(h, WalkGrid::Centre(c), frames, going_) < limit)
            {
                w.foreseen.insert(c);
            }
            if (PatrolClearance(h, WalkGrid::Centre(c), frames, true) < limit)
            {
                w.onLeg.insert(c);
            }
        }
    }
}

Careful::Weights Careful::Weigh(const WalkGrid& grid, Cell start) const
{
    Weights w;
    w.skirted = Skirted(grid);
    // Each hunter's reach on its own: a player already deep in one hunter's reach does not
    // walk into another's. A bite near is no place to go on in, however deep, nor a cell it
    // reaches a player anywhere in: a player in it leaves it first.
    w.watched = InReach(grid, start);
    // A saw's sweep is waited out as a hunter's reach is, and its lane crossed, not walked
    // along.
    w.swept = saws_.empty() ? Swept{} : SawSwept(grid, saws_, grid.From(start).steps);
    w.watched.insert(w.swept.soon.begin(), w.swept.soon.end());
    // A bite that comes soon is crossed only where the player, running there, is through
    // before it comes or gets there after it has gone.
    w.bitten = Bitten(grid, start);
    // A way on that the bites' cells would bend is still run when, run along, it keeps out
    // of each bite while it lives: a guard that outruns the player is not waited for.
    w.biteWatched = w.bitten.empty();
    // A patrol's ground is watched where the hunter can have come within reach by the time a
    // player running there along its way would get there (`foreseen`), and, of it, where the
    // leg it walks and its stand after take it (`onLeg`).
    PatrolGround(grid, start, w);
    return w;
}

WalkGrid::Routes Careful::RoutesWatching(const WalkGrid& grid, Cell start, const Weights& w,
                                         const std::set<Cell>* foresee) const
{
    const auto isWatched = [&](Cell c) {
        return w.watched.count(c) != 0 || (w.biteWatched && w.bitten.count(c) != 0);
    };
    return grid.From(start, [&](Cell c) {
        const auto near = w.skirted.find(c);
        return (isWatched(c) || (foresee && foresee->count(c) != 0) ? kWatchedStep : 0) +
               (near != w.skirted.end() ? near->second : 0) +
               (w.swept.lanes.count(c) != 0 ? kLaneStep : 0);
    });
}

int Careful::GoalCost(const WalkGrid::Routes& routes, Cell c) const
{
    const int cost = routes.steps.at(c);
    return (!hunters_.empty() && (Clearance(WalkGrid::Centre(c)) < 0 ||
                                  BiteClearance(WalkGrid::Centre(c)) < kBiteSlack)) ||
                   InSoonBite(WalkGrid::Centre(c))
               ? cost + kWatchedStep
               : cost;
}

std::optional<Cell> Careful::BestGoal(const WalkGrid::Routes& routes,
                                      const std::function<bool(Cell)>& goal) const
{
    std::optional<Cell> best;
    for (const auto& [c, cost] : routes.steps)
    {
        if (goal(c) && (!best || GoalCost(routes, c) < GoalCost(routes, *best)))
        {
            best = c;
        }
    }
    return best;
}

std::optional<Way> Careful::WaitInCover(const WalkGrid& grid, Cell start,
                                        const std::function<bool(Cell)>& goal, const Weights& w,
                                        const WalkGrid::Routes& routes, Cell best) const
{
    // A way that a hunter it outruns cuts off, not the patrol, is waited for out of reach
    // near by, not back across the patrol's ground in cover.
    const bool patrolShuts = std::any_of(
        routes.steps.begin(), routes.steps.end(),
        [&](const auto& c) { return goal(c.first) && GoalCost(routes, c.first) < kWatchedStep; });
    const WalkGrid::Routes offLeg =
        patrolShuts ? RoutesWatching(grid, start, w, &w.onLeg) : WalkGrid::Routes{};
    const std::optional<Cell> cover =
        patrolShuts ? CoverToWaitIn(grid, offLeg, best) : std::nullopt;
    if (!cover)
    {
        return std::nullopt;
    }
    Way way;
    way.waiting = true;
    way.cells = offLeg.To(start, *cover);
    coverWait_ = true;
    hop_ = WalkGrid::Centre(*cover);
    going_ = false;
    return way;
}

std::optional<Cell> Careful::Refuge(const WalkGrid& grid, Cell start, const Weights& w,
                                    const WalkGrid::Routes& routes) const
{
    std::optional<Cell> refuge;
    double refugeScore = 0;
    const bool inBite = BiteClearance(WalkGrid::Centre(start)) < kBiteSlack;
    // Within a cell of a hunter's reach, out in the open or with a hunter chasing, the
    // way to a refuge is weighed by its steps alone (what skirting a hunter it outruns
    // adds to each step near it would keep the player where it stands while the hunter
    // comes on), and kRefugeFar out of reach is as good as any farther: it steps out of
    // reach near by. Hidden in cover from hunters that only look, it stays hidden.
    const bool hidden = Seen().hidden;
    const std::map<Cell, int> stepsOnly =
        (!hidden || hunted_) && Clearance(WalkGrid::Centre(start)) < kReachSlack
            ? grid.From(start).steps
            : std::map<Cell, int>{};
    for (const auto& [c, cost] : routes.steps)
    {
        // A refuge dashed to straight is stood on, not anywhere in its cell.
        if (w.watched.count(c) != 0 || w.swept.lanes.count(c) != 0 ||
            std::any_of(soon_.begin(), soon_.end(),
                        [&](const SoonBite& bite) {
                            return bite.feet.Grown(kSawSlack).Holds(WalkGrid::Centre(c));
                        }) ||
            std::any_of(coming_.begin(), coming_.end(),
                        [&](const Reach& bite) { return bite.Out(WalkGrid::Centre(c)) < 0; }))
        {
            continue;  // no waiting in a saw's lane either, nor where a bite comes
        }
        // Out of a bite that comes soon, or out of one near that the player stands in,
        // the refuge is the nearest out of it (and of the hunters' reach, as far as a
        // cell): a refuge farther off would keep it in the bite on the way there.
        const double clearance = soon_.empty() && !inBite
                                     ? RefugeClearance(c, cost)
                                     : std::min(Clearance(WalkGrid::Centre(c)), kCell);
        // Of those, one that a dash straight there leaves every such bite by before it
        // comes, not one across the slash's own way, nor into another hunter's reach: the
        // nearest such.
        const bool dash =
            !soon_.empty() && DashOpen(grid, lookedFrom_, WalkGrid::Centre(c), w.watched);
        if (!soon_.empty() && !dash)
        {
            continue;
        }
        const double score =
            dash ? -SoonLate(lookedFrom_, WalkGrid::Centre(c)) * 1e9 + clearance -
                       kCell / 8.0 * Distance(lookedFrom_, WalkGrid::Centre(c)) / kCell
                 : -cost / kWatchedStep * 1e6 +
                       (stepsOnly.empty() ? clearance : std::min(clearance, kRefugeFar)) -
                       kCell / 8.0 * (stepsOnly.empty() ? cost % kWatchedStep : stepsOnly.at(c));
        if (!refuge || score > refugeScore)
        {
            refuge = c;
            refugeScore = score;
        }
    }
    return refuge;
}

Way Careful::Plan(const WalkGrid& grid, Cell start, const std::function<bool(Cell)>& goal) const
{
    Weights w = Weigh(grid, start);
    coverWait_ = false;
    WalkGrid::Routes routes = RoutesWatching(grid, start, w, &w.foreseen);
    // A goal cell within a hunter's reach is as good as a watched one (GoalCost).
    std::optional<Cell> best = BestGoal(routes, goal);
    if (!w.biteWatched &&
        (!best || GoalCost(routes, *best) >= kWatchedStep || SoonMeets(routes.To(start, *best))))
    {
        w.biteWatched = true;
        routes = RoutesWatching(grid, start, w, &w.foreseen);
        best = BestGoal(routes, goal);
    }
    Way way;
    if (!best)
    {
        // No way to the goal (a door on it still shut): the player waits for it, out of the
        // hunters' reach, and steps out of it to a refuge as a hunter comes near where it waits.
        const std::optional<Cell> refuge =
            w.watched.count(start) != 0 || Clearance(WalkGrid::Centre(start)) < kCell
                ? Refuge(grid, start, w, routes)
                : std::nullopt;
        if (refuge && *refuge != start)
        {
            way.cells = routes.To(start, *refuge);
            way.waiting = true;
            going_ = false;
        }
        return way;
    }
    way.clear = GoalCost(routes, *best) < kWatchedStep;
    if (!way.clear && !patrols_.empty())
    {
        // With a patrol in view and the way shut, the player waits hidden in the cover nearest
        // its goal that it reaches out of the hunters' reach now, off the patrol's leg on the
        // way there and before the patrol can, or else out of reach: a way across the ground
        // the patrol walks meets the hunter on it.
        routes = RoutesWatching(grid, start, w, nullptr);
        if (std::optional<Way> wait = WaitInCover(grid, start, goal, w, routes, *best))
        {
            return *wait;
        }
    }
    // A way through a watched cell crosses a hunter's reach: the refuge is, of the cells out
    // of reach that the fewest watched cells lead to, the one farthest out of the hunters'
    // reach, less a little for the way there.
    if (!way.clear)
    {
        const std::optional<Cell> refuge = Refuge(grid, start, w, routes);
        if (refuge)
        {
            best = refuge;
            way.waiting = true;
        }
        if (refuge && !soon_.empty())
        {
            way.cells = {start, *refuge};  // dashed to straight
            going_ = false;
            return way;
        }
    }
    way.cells = routes.To(start, *best);
    going_ = way.clear;
    if (patrols_.empty())
    {
        way.clear = GoalCost(routes, *best) < kWatchedStep;
    }
    return way;
}

Careful::Reach Careful::SweepReach(const SweeperDecl& sweeper, Point at, double angle)
{
    Reach reach;
    reach.at = at;
    for (double a = angle - kSweepBehind; a <= angle + sweeper.rate * kSweepAhead; a += kSweepStep)
    {
        const double dx = std::cos(a * std::numbers::pi / 180);
        const double dy = -std::sin(a * std::numbers::pi / 180);
        for (const double rise : sweeper.rays)
        {
            const Point from{at.x, at.y + rise};
            double far = sweeper.sight;
            for (double along = 0; along + kSweepProbe <= sweeper.sight; along += kSweepProbe)
            {
                if (Seen().WallAt({from.x + dx * along, from.y + dy * along}))
                {
                    far = along;
                    break;
                }
            }
            reach.rays.push_back({from, {from.x + dx * far, from.y + dy * far}});
        }
    }
    return reach;
}

double Careful::Reach::OutOfRays(Point p) const
{
    // The body's middle, and how far it reaches out across a ray.
    const Point body{p.x, p.y - (kBodyRise + kBodyLow) / 2};
    const double halfTall = (kBodyRise - kBodyLow) / 2;
    double nearest = 1e9;
    for (const auto& [from, to] : rays)
    {
        const double ux = to.x - from.x;
        const double uy = to.y - from.y;
        const double length = std::hypot(ux, uy);
        if (length <= 0)
        {
            continue;
        }
        const double along = std::clamp(
            ((body.x - from.x) * ux + (body.y - from.y) * uy) / (length * length), 0.0, 1.0);
        const double off = std::hypot(body.x - from.x - along * ux, body.y - from.y - along * uy);
        const double across = (std::abs(uy) * kBodyHalf + std::abs(ux) * halfTall) / length;
        nearest = std::min(nearest, off - across);
    }
    return nearest;
}

double Careful::BiteClearance(Point p) const
{
    double clearance = 1e9;
    for (const Reach& hunter : hunters_)
    {
        clearance = hunter.halfTall > 0 ? std::min(clearance, hunter.Out(p)) : clearance;
    }
    return clearance;
}

double Careful::Clearance(Point p) const
{
    double clearance = 1e9;
    for (const Reach& hunter : hunters_)
    {
        clearance = std::min(clearance, hunter.Out(p));
    }
    return clearance;
}

}  // namespace roomwalk::detail

namespace roomwalk
{

std::unique_ptr<Pace> CarefulPace()
{
    return std::make_unique<detail::Careful>();
}

}  // namespace roomwalk
