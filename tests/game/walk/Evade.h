// The careful pace: how a careful player moves among the dangers it sees, keeping out of the
// reach of the hunters, out of the saws' sweep and the bites to come, and hiding in cover (the
// class Careful, whose parts stand in Evade.cpp, Saws.cpp, Patrols.cpp, Bites.cpp and Cover.cpp).
#pragma once

#include "game/walk/Hunters.h"

#include "wadgen/GameMonsterRigs.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace roomwalk::detail
{

constexpr double kSkirt = 480;
constexpr int kSkirtCost = 40;  // a step at a skirted hunter's own spot
// A biter that chases the player and bites late is skirted this near only: a way bent wide round
// one on the player's heels loses the lead a runner has on it.
constexpr double kChaserSkirt = 3 * kCell;
constexpr double kReachSlack = kCell;
constexpr double kBiteSlack = kCell / 2;  // a bite near meets a player anywhere in a cell this near
constexpr int kLookFrames = 3;
// A careful player hides in cover within kCoverNear of it once a hunter's reach comes within
// kHideStart of it, and goes on once every hunter's is kHideLeave off, or a cell off while a way
// to its goal keeps out of every reach (half a cell off, while that way leads away from patrols
// that stand a while yet). It runs to the cover and
// crouches within kCrouchNear (kCoverHalf across) of its spot (the middle of the volume, or its
// top where the middle lies in a wall, as it stands a frame on), held within kHideBand of it:
// the volume of a grass crab is 16 by 25 pixels and moves with the crab at up to 5 a frame, a
// crouching player at 6.
constexpr double kCoverNear = 240;
constexpr double kHideStart = 2 * kCell;
constexpr double kHideLeave = 3 * kCell;
constexpr double kCrouchNear = 10;
// A franken notices a player who is not hidden within this distance of it, whatever the walls; one
// that has gone out of sight is looked out for where it was last seen, for a while.
constexpr double kLeaperLooks = stats::obj_npc_franken.near + kCell;
constexpr int kLeaperRemembered = 240;
// A runner outruns a franken: cover twice as far off is reached ahead of it.
constexpr double kLeaperCoverNear = 2 * kCoverNear;
// A franken chasing the player gains on it when it has come this much nearer in kLeaperGainFrames:
// a runner draws away from one that follows it.
constexpr double kLeaperGain = kCell / 2;
constexpr int kLeaperGainFrames = 20;
// A franken leaps at `chase` times the chase speed, at most the hardest difficulty's, and a
// landing hurts well about where it lands.
constexpr double kLeaperChase = stats::obj_npc_franken.chase * FastestChase();
constexpr double kLeaperLands = 2 * kCell;
// A water mouth swims to a wader's sound within 600 pixels; a little more for its swim.
constexpr double kMouthHears = stats::obj_npc_waterMouth.hears + 2 * kCell;
constexpr double kWadeEdge = 16;  // the player crouches this far before the water
constexpr double kCoverHalf = 7;  // across, a steady aim in the volume's 16 pixels
constexpr double kHideBand = 1;
constexpr double kCoverSlack = kCell / 2;  // how much deeper in reach a moving cover may carry it
constexpr int kWatchedStep = 100000;       // the cost of a step into a watched cell

// The saws in view, and the cells their blows sweep while a player goes there and through: a
// saw shuttles along its heading at its start speed and turns back where its body (its look,
// standing on its foot) meets a wall; its blow, the saw's box scaled as the saw trap's row says,
// is kept the row's `rise` above its foot, and made anew about the foot itself.
constexpr double kRunSpeed = stats::obj_player.run;         // a running player's pixels a frame
constexpr double kSawBoxHalf = wadgen::kGameSawSide / 2.0;  // the saw's box, about its middle
constexpr double kBlowHalfWide = std::ceil(kSawBoxHalf * blows::obj_npc_sawTrap.xscale);
// The blow from its top as it is kept above the foot to its bottom as it is made about the foot.
constexpr double kBlowHalfTall =
    (blows::obj_npc_sawTrap.rise + 2 * kSawBoxHalf * blows::obj_npc_sawTrap.yscale) / 2.0;
constexpr double kBlowRise = blows::obj_npc_sawTrap.rise / 2.0;
constexpr double kSawSlack = 16;      // about the blow and the band, for the steering
constexpr int kSawMargin = 8;         // frames either side of the player's time in a cell
constexpr int kSawAhead = 120;        // frames of a saw's run foreseen
constexpr int kLaneStep = 3;          // what a step into a saw's lane adds to a route
constexpr double kSawNoStep = 1e-6;   // pixels a frame
constexpr double kStepStretch = 1.2;  // a step's length in cells, some of them diagonal
constexpr double kPatrolMargin = 12;  // frames to spare before a patrol can come within reach
// How far ahead a player foresees where a patrol's next legs may take it: what the hunter does
// after that it meets as it goes.
constexpr double kForesee = 200;
constexpr double kRefugeWait = 60;  // frames a refuge from a patrol is to stay out of its reach
constexpr double kHopFar = 2600;    // the farthest a player runs from cover to cover at once
constexpr double kRefugeFar = 4 * kCell;  // how far out of reach a refuge from a patrol need lie
// A sweeping sight is foreseen this many frames on, from a few degrees behind where its light
// points (the light is placed a step late), in steps of kSweepStep degrees; its rays are stopped
// by the first solid wall met at a probe kSweepProbe pixels on from the last.
constexpr double kSweepAhead = 40;
constexpr double kSweepBehind = 3;
constexpr double kSweepStep = 3;
constexpr double kSweepProbe = 32;
// How long a patrolling hunter gone out of sight is kept in mind, where it was last seen doing what
// it did then.
constexpr int kPatrolRemembered = 200;

// The creatures that carry a saw whose box hurts beside them whatever they do (a saw human makes
// its saw again and again about its body bone, its blow's `rise` above its feet, the saw's box
// scaled as the blow says): a careful player keeps out of the box about wherever it stands, and
// keeps one that a wall or the view's edge has just hidden in mind where it was last seen, a while
// (kSawBearerRemembered): it stands, or runs at the player far slower than a runner.
struct SawBearer
{
    Obj object;
    Blow saw;  // made about its middle, `rise` above the feet
};
inline const SawBearer kSawBearers[] = {
    {obj_npc_sawHuman, blows::obj_npc_sawHuman},
};
constexpr int kSawBearerRemembered = 60;

struct SawSeen
{
    Point at;
    double vx = 0, vy = 0;
};

// The saws the screen shows, each with its step as seen from the frame before.
std::vector<SawSeen> SawsInView(const Screen& screen);

// Whether a saw's body moving to the point meets, ahead of it, a cell the grid blocks. The body is
// the look the data file gives its rig, the size of its mask.
bool SawBlocked(const WalkGrid& grid, Point at, double vx, double vy);

// The cells that saws' blows sweep: those a blow sweeps within kSawAhead frames (a route keeps
// off the lanes rather than walking along them), and, of them, those it sweeps from a little
// before a player running there along its route could reach the cell to a little after it would
// have left it (`steps`, the cells a route takes to each).
struct Swept
{
    std::set<Cell> lanes;
    std::set<Cell> soon;
};

Swept SawSwept(const WalkGrid& grid, const std::vector<SawSeen>& saws,
               const std::map<Cell, int>& steps);

class Careful : public Pace
{
public:
    // It knows the creatures only as the screen shows them.
    void See(int frame) override { screen_.See(frame); }

    void Look(const WalkGrid& grid, Point me) override;

    bool Alert() const override;

    // A player wading upright at night leaves a sound in the water that a water mouth within
    // kMouthHears of it swims to and bites: in the shallow water (and a little before it) near a
    // mouth, at home or on its way, the player crouches.
    bool Crouches(Point me) const override;

    bool Runs(bool last) const override { return !last || Alert() || chased_; }

    // A franken that leaps after the player lands where the player stops.
    bool PressesOnTheRun() const override { return leaperChases_; }

    bool Exposed(Point me) const override;

    // Whether a saw's blow, where the saws stand now, comes over a player standing at `me` before
    // it could run out of the blow's way: a handle or a throw there waits, and the way leads off
    // the lane.
    bool SawComes(Point me) const;

    std::optional<Point> Cover(const WalkGrid& grid, Point me, bool wayClear, Point goal) override;
    // The spot in the cover it hides in (`box`, its spot `spot`) that a player at `me` crouches
    // to this frame; none, the cover left, where that carries it into a bite.
    std::optional<Point> KeepInCover(const Area& box, Point spot, Point me);
    // Whether a franken chasing the player at `me` cuts it off from its goal at `goal`.
    bool CutOff(Point me, Point goal) const;
    // Whether a franken, seen or just gone out of sight, stands where it would notice a player at
    // `me` who left its cover, or by its goal at `goal`, nearer it than the player.
    bool LeaperLooks(Point me, Point goal) const;
    // Whether a player running from `me` to the cover at `spot`, on toward its goal at `goal`, is
    // hidden there before any franken chasing it lands near it.
    bool ReachedAheadOfTheLeapers(Point me, Point spot, Point goal) const;

    // The way to the goal that keeps out of the hunters' reach (and a cell beyond; for a player
    // already in reach, out of the cells deeper in it than its own); while none does, the way to
    // a refuge out of their reach, where the player waits for the way to clear. Near a hunter
    // that it outruns a step costs the more the nearer it lies.
    Way Plan(const WalkGrid& grid, Cell start,
             const std::function<bool(Cell)>& goal) const override;

private:
    // What the plan weighs the cells by: what skirting the hunters adds to a step (`skirted`),
    // the cells watched (in a hunter's reach or a saw's sweep), the saws' lanes (`swept`), the
    // cells a bite that comes soon meets a runner in (`bitten`, watched while `biteWatched`), and
    // a patrol's ground (`foreseen`, and `onLeg` of it).
    struct Weights
    {
        std::map<Cell, int> skirted;
        std::set<Cell> watched;
        Swept swept;
        std::set<Cell> bitten;
        bool biteWatched = false;
        std::set<Cell> foreseen;
        std::set<Cell> onLeg;
    };
    Weights Weigh(const WalkGrid& grid, Cell start) const;
    // What a step costs near the hunters the player outruns, the more the nearer it lies.
    std::map<Cell, int> Skirted(const WalkGrid& grid) const;
    // The cells in a hunter's reach (for a player already in it, those deeper in it than its own).
    std::set<Cell> InReach(const WalkGrid& grid, Cell start) const;
    // The cells where a player running there from `start` meets a bite that comes soon.
    std::set<Cell> Bitten(const WalkGrid& grid, Cell start) const;
    // The patrols' ground, as `w.foreseen` and `w.onLeg` say.
    void PatrolGround(const WalkGrid& grid, Cell start, Weights& w) const;
    // The routes from `start` with a watched cell (and one of `foresee`) costing kWatchedStep.
    WalkGrid::Routes RoutesWatching(const WalkGrid& grid, Cell start, const Weights& w,
                                    const std::set<Cell>* foresee) const;
    // The cost of the route to a goal cell: a handle is not used within a hunter's reach, nor
    // where a bite near reaches a player standing anywhere in the cell, nor where a bite comes
    // soon (the player's own cell too, which its way there does not count).
    int GoalCost(const WalkGrid::Routes& routes, Cell c) const;
    // The goal cell of the cheapest GoalCost.
    std::optional<Cell> BestGoal(const WalkGrid::Routes& routes,
                                 const std::function<bool(Cell)>& goal) const;
    // With a patrol in view and the way to `best` shut, the way to the cover to wait in.
    std::optional<Way> WaitInCover(const WalkGrid& grid, Cell start,
                                   const std::function<bool(Cell)>& goal, const Weights& w,
                                   const WalkGrid::Routes& routes, Cell best) const;
    // The cell to wait in out of the hunters' reach while the way stays shut.
    std::optional<Cell> Refuge(const WalkGrid& grid, Cell start, const Weights& w,
                               const WalkGrid::Routes& routes) const;

    // A patrolling hunter as seen: where it stands, which way it heads and for how many more
    // steps at the most, how long it stands yet at the least.
    struct PatrolSeen
    {
        const PatrolDecl* decl = nullptr;
        double reach = 0;
        Point at;
        Point step;            // its way a step while it walks a leg
        double legLeft = 0;    // steps of the leg left; 0 while it stands
        double standLeft = 0;  // steps it stands yet before its next leg
        double glide = 0;      // how far it may glide on
        bool hunts = false;    // it chases or bites: it goes where it likes
        int unseen = 0;        // frames since it was seen, where it was last seen
    };

    void LookAtPatrols();

    // How far the point lies out of the patrolling hunter's reach at the least, `frames` from
    // now: it walks its leg, stands, and then may be anywhere its patrol speed takes it. A player
    // on its way (`going`) keeps on it while the leg and the stand leave it clear: turning back
    // across the hunter's ground is worse than going on.
    static double PatrolClearance(const PatrolSeen& h, Point p, double frames, bool going = false);

    // How far a refuge lies out of the hunters' reach, and out of where a patrol can be by the
    // time the player has got there (`cost` its route's) and waited a while. With a patrol in
    // view, kRefugeFar out is as good as any farther: the player waits near by rather than
    // crossing the room.
    double RefugeClearance(Cell c, int cost) const;

    // Waiting in cover, the player runs on to the cover the way to wait in leads to once that is
    // another, nearer its goal: from cover to cover while the patrol keeps the whole way shut.
    bool HopsOn(Point me) const override;

    // Whether every hunter whose reach lies within kHideLeave of me is a patrol standing a while
    // yet at the end of its leg, which the way from me towards the goal leads away from.
    bool LeavesStandingPatrols(Point me, Point goal) const;

    // Whether the hiding volume is a grass crab's (the grass on its back), which walks on.
    static bool CrabCover(const Volume& cover) { return cover.crab; }

    // Whether the hiding volume on the spot stays there (grass, not a grass crab's): a player
    // hops on only to cover that will still be where it ran to.
    static bool StandsStill(Point spot);

    // Of the hiding volumes reached along a way out of every reach, the one nearest the goal.
    std::optional<Cell> CoverToWaitIn(const WalkGrid& grid, const WalkGrid::Routes& routes,
                                      Cell goal) const;

    // Whether cover that moves (a grass crab's) will, by the time a player running from me meets
    // it, have carried its spot deeper into a hunter's reach than both the player and the spot
    // stand now: running after it would take the player into the hunter's sight.
    bool MovesIntoReach(const WalkGrid& grid, const Volume& cover, Point me, Point spot) const;

    // Whether a player standing on the point, anywhere in its cell, meets a bite that comes soon;
    // or, given how far it runs to get there (`far`), whether it is there while the bite is, on
    // the cell or on its way to or from the next (a step aslant cuts a corner).
    bool InSoonBite(Point p, std::optional<double> far = std::nullopt) const;

    // Whether a spot in cover lies in the box of a bite that a hunter stands to make, near or
    // still to come (or within kBiteSlack of it): hiding there is no hiding from the bite.
    bool InBite(Point spot) const;

    // How many frames too late a player dashing from `from` to `to` leaves the feet
    // of a bite that comes soon, at the most (0: out of each before it comes).
    double SoonLate(Point from, Point to) const;

    // The points of a run along the line's legs, a few pixels apart (each leg's end is the
    // next one's start; the last point itself is not walked), each with how far it lies along the
    // run; `see` stops it by returning false.
    static void RunAlong(const std::vector<Point>& line,
                         const std::function<bool(Point, double)>& see);

    // A dash from `from` to `to` as the keys make it: aslant till one axis is done, then straight
    // on. The spot dashed to is a refuge's, which the plan has found open and out of every bite.
    static void DashAlong(Point from, Point to, const std::function<bool(Point, double)>& see);

    // Whether a dash from `from` to `to` keeps to open cells out of `watched`.
    static bool DashOpen(const WalkGrid& grid, Point from, Point to, const std::set<Cell>& watched);

    // Whether a player running from where it looked along the cells meets a bite that comes
    // soon while it lives (a look late either side).
    bool SoonMeets(const std::vector<Cell>& cells) const;

    // How far the point lies out of the nearest bite near.
    double BiteClearance(Point p) const;

    // How far the point lies out of the reach of the nearest hunter in sight.
    double Clearance(Point p) const;

    // What a hunter in sight reaches: the round about it, or the box of a bite it stands to
    // make, corners and all (the bite meets the hit band's rectangle wherever the two overlap),
    // which a player in it clears by stepping out across or down, whichever is nearer.
    struct Reach
    {
        Point at;
        double reach = 0;  // round
        double halfWide = 0;
        double halfTall = 0;  // a box when not 0
        // The rays of a sweeping sight, where they look within kSweepAhead frames: the reach is
        // the player's body met by one of them, when not empty.
        std::vector<std::pair<Point, Point>> rays;

        static Reach Round(Point at, double reach) { return {at, reach, 0, 0, {}}; }
        static Reach Box(Point middle, double halfWide, double halfTall)
        {
            return {middle, 0, halfWide, halfTall, {}};
        }
        // How far the point lies out of it (less than 0: how deep in it).
        double Out(Point p) const
        {
            if (!rays.empty())
            {
                return OutOfRays(p);
            }
            if (halfTall <= 0)
            {
                return Distance(p, at) - reach;
            }
            const double dx = std::abs(p.x - at.x) - halfWide;
            const double dy = std::abs(p.y - at.y) - halfTall;
            return dx > 0 || dy > 0 ? std::hypot(std::max(dx, 0.0), std::max(dy, 0.0))
                                    : std::max(dx, dy);
        }
        // How far the body of a player standing on the point lies from the nearest ray.
        double OutOfRays(Point p) const;
    };
    // The reach of a sweeping sight (kSweepers) whose light points `angle` degrees.
    static Reach SweepReach(const SweeperDecl& sweeper, Point at, double angle);

    // What a look sees, in turn: the hunters in sight (kHunters), those it outruns and those
    // that chase it, and each one's reach; the sweeping sights (kSweepers): the round about each,
    // and what its rays meet while it turns on, or, where the view shows no light of it, the round
    // it may look in any way; the saws their bearers carry (kSawBearers), kept out of wherever
    // each stands and skirted where one just gone out of sight was last seen; and the bites the
    // biters stand to make (kBiters), near, soon or still to come.
    void LookAtHunters(Point me);
    // Whether a franken chasing the player gains on it (`leaperGains_`).
    void WatchTheLeapers(Point me);
    void LookAtSweepers();
    void LookAtSawBearers();
    void LookAtBites(Point me);
    // The box of the bite a biter shown standing to bite makes, as the feet of a player whose hit
    // band meets it.
    static Reach BiteReach(const BiterDecl& biter, const Shown& h);

    std::vector<Reach> hunters_;        // those in sight, and their reach
    std::vector<Reach> coming_;         // the bites that are not near yet
    std::vector<Point> outrun_;         // those in sight that the player outruns
    std::vector<Point> leapers_;        // the frankens that chase the player
    std::vector<Point> chasers_;        // the biters that chase the player and bite late
    std::vector<SawSeen> saws_;         // those in view
    std::vector<PatrolSeen> patrols_;   // the patrolling hunters in view
    mutable bool coverWait_ = false;    // the last way led to cover to wait in
    mutable bool going_ = false;        // the last way led clear to the goal
    mutable std::optional<Point> hop_;  // the cover the last way to wait in led to
    Point lookedFrom_;                  // where the player stood as it looked
    double cover_ = -1;                 // the hiding volume it hides in
    Point coverAt_;                     // its spot a frame before
    bool fromLeaper_ = false;           // it hides there from a franken
    bool chased_ = false;               // a hunter run from chases the player
    bool hunted_ = false;               // a hunter in view chases the player
    bool leaperChases_ = false;         // one that does not stand to bite
    bool leaperGains_ = false;          // one of those comes nearer, as kLeaperGain says
    std::deque<std::pair<int, double>> leaperGaps_;  // the frame and the nearest one's distance

    // The bites that come soon, as the feet of a player they meet, and the frames from now that
    // each comes and goes at.
    struct SoonBite
    {
        Area feet;
        double from = 0;
        double to = 0;
    };
    std::vector<SoonBite> soon_;
    const WalkGrid* lookedGrid_ = nullptr;  // the grid of the last look
    Screen screen_{Watched()};
};

}  // namespace roomwalk::detail
