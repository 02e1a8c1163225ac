#include "game/PlayerWalk.h"

#include "Files/IO/IO_Main.h"
#include "game/GameFixture.h"
#include "game/core/Creatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

namespace roomwalk
{

using namespace game;
using gametest::Frame;
using gametest::GameRun;
using gametest::When;
namespace fs = std::filesystem;

namespace
{

constexpr double kCell = WalkGrid::kCell;
constexpr int kStayFrames = 8;  // the arrival holds this long
// The virtual keys of the default bindings.
constexpr int32_t kUp = 'W';
constexpr int32_t kLeft = 'A';
constexpr int32_t kDown = 'S';
constexpr int32_t kRight = 'D';
constexpr int32_t kRun = ' ';
constexpr int32_t kUse = 'E';
constexpr int32_t kCrouch = 162;  // left Ctrl
constexpr int32_t kAnyKey = 'K';
constexpr double kHandRise =
    stats::obj_player.handRise;  // the hand's origin stands this far above the feet
// The player's hit band: 30 to each side of the feet, from 80 to 10 above them; a route keeps
// it this much further from a thorn flower than the waypoints' and coasting's slack.
constexpr double kBodyHalf = stats::obj_player.hit.half;
constexpr double kBodyRise = stats::obj_player.hit.top;
constexpr double kBodyLow = stats::obj_player.hit.low;
constexpr double kBodySlack = 24;
// The player's detection volume, which the monsters and the night gates meet.
constexpr double kVolumeHalf = 70;
constexpr double kVolumeRise = 300;
constexpr double kVolumeLow = 20;
// A handle is used from a cell whose hand origin lies this near it, and once the hand's origin
// is this near (the hand reaches 200).
constexpr double kHandGoal = 130;
constexpr double kHandUse = 185;
// A handle pressed in passing is aimed at from this near: the pointer takes a few frames to settle.
constexpr double kAimAhead = 2 * kHandUse;
// Passing a waypoint: within this much on both axes. A key is held while the waypoint lies
// further than the dead band along its axis; before the last one the player lets go early and
// coasts in (walking at 8 a frame with a friction of 0.7 it coasts some 35 pixels).
constexpr double kPass = 28;
constexpr double kDeadBand = 10;
constexpr double kCoast = 34;
constexpr int kStuckFrames = 45;  // moving less than kStuckMove in this long is being stuck
constexpr double kStuckMove = 12;
constexpr int kReplans = 4;      // stuck this often on the way to one target: its route is blocked
constexpr int kUseTries = 4;     // presses of E before a handle counts as not taking it
constexpr int kUseWait = 6;      // frames after a press to see it taken
constexpr int kPickFrames = 12;  // E held over an item this long before its handle is pressed
// An item is thrown at a locked door from this far (from in front of its doorway: its leaves
// slide along the wall, and an item thrown at them from aside bounces off a leaf), and at a
// trader, a stove or a box from within kThrowReach, with nothing between; it lands (or does not)
// within kLandFrames.
constexpr double kThrowNear = 96;
constexpr double kThrowFar = 224;
constexpr double kThrowReach = 260;
constexpr int kLandFrames = 45;
constexpr double kAimed = 24;  // the pointer this near its point in the room
constexpr int kAimFrames = 120;
constexpr double kRestingSpeed = 3;  // a thrown item no faster than this lies still
// The trade area of a villager: 150 by 220, centred 100 above its feet.
constexpr double kTradeRise = 100;
constexpr double kTradeWidth = 150;
constexpr double kTradeHeight = 220;
// A trading villager wanders at 7 pixels a frame; what a trade gives back is in hand some
// kCatchFrames after it appears (its fall, the steps to it, E held), and a thrown item is in the
// air some kFlightFrames. A player gives an item to a trader only while no other trader that
// would take the item, or what comes back for it, can walk into its way in that time; it waits
// kTradeWait frames at most.
constexpr double kVillagerPace = stats::obj_npc_rabbit.walk;
constexpr int kCatchFrames = 40;
constexpr int kFlightFrames = 12;
constexpr int kTradeWait = 900;
constexpr int kDoorClears = 2;  // frames from a door standing open to its doorway free on the grid
constexpr double kFireRise = 60;  // a stove's fire volume is made this far above its origin
// What passing a closed piece costs a route that the plan weighs (in steps): a door that opens to
// the hand, a switched door, a key door or a locked door, a box.
constexpr int kPassDoor = 20;
constexpr int kPassSwitched = 300;
constexpr int kPassLocked = 400;
constexpr int kPassBox = 500;
constexpr int kMaxLevers = 12;        // the switches a plan combines at most
constexpr int kPullsPerLever = 4;     // pulls of one lever in a room before the plan stops
constexpr int kThrowsPerTarget = 10;  // items thrown at one piece before it counts as not taking
constexpr int kSpawnerPull = 50;      // a lever that drives a monster spawner: pulled last
constexpr size_t kTold = 8;           // the targets last tried that a fault tells
// The hunters that a player sees coming by their lights, and how it keeps clear of them (see
// CarefulPace): out of the distance within which each notices a player whatever the walls and
// its heading (where that changes as it hunts, as its look tells: a fish monster sees 360 pixels
// around it, 560 once it runs to chase or search), or out of the reach of the blow it leaves
// (`blow`, whose box the game's sprite gives); those it outruns or that never move it gives a
// wide berth.
struct HunterDecl
{
    Obj object;
    double reach;             // 0: none kept out of
    bool outrun;              // skirted
    Obj blow{-1};             // the reach is this blow's box, 2 x its sprite, about the hunter
    bool readsSight = false;  // the reach is a fish monster's sight, as its look tells
    // While it chases (it shows the animation `chasing`) it is not kept out of: the player runs
    // all the way to its goal, by a way that keeps off it if it bites late (see kBiters).
    bool runFromChase = false;
    const char* chasing = "";  // empty: it never chases
    // It runs as it wanders, so it is seen to chase only as it runs at the player.
    bool chaseLooksLikeWander = false;
};
const HunterDecl kHunters[] = {
    {obj_npc_catBiter, stats::obj_npc_catBiter.near, false, Obj{-1}, false, false, "run_chase"},
    {obj_npc_fishMonster, 0, true, Obj{-1}, true, false, "run_chasing"},
    {obj_npc_rabbitWalker, stats::obj_npc_rabbitWalker.near, false, Obj{-1}, false, false, "run",
     true},
    {obj_npc_corn_teeth, 0, true},
    // The tooth that the corn teeth shoot flies straight at where the player stood, at 8 a step,
    // and hurts with its hit box: the player keeps out of the box's reach about it.
    {obj_teeth_projectile, 0, false, obj_teeth_projectile_hitBox},
    {obj_npc_monster_teeth, 0, false, obj_npc_teethMonster_hitBox},
    // A fox police chases a little faster than a player runs, but it stops to strike as it comes
    // near and a running player draws away while it strikes.
    {obj_npc_foxPolice, 0, true, Obj{-1}, false, false, "run", true},
    // A franken leaps after a player it sees (700 pixels) at 11 a step: a runner leaves it behind.
    // It runs as it wanders: it is seen to chase as it runs at the player.
    // Idle or wandering it is skirted; while it chases (its "attack") a berth about it would bend
    // the way round and back into its leaps, so the player runs on to its goal, of the ways there
    // the one farther from it (a way of as many steps may climb toward it first).
    {obj_npc_franken, 0, true, Obj{-1}, false, true, "run", true},
    // A thorn snail crawls after a player within 900 pixels at 10 a step and leaps only within
    // 300: a runner that keeps a berth draws away.
    {obj_npc_thornSnail, 0, true},
    // A rabbit monster notices a player within 620 pixels whatever the walls and chases at 12, a
    // little slower than a player runs; it bites 30 steps after it has caught up, and a running
    // player has drawn away by then.
    {obj_npc_rabbit_monster, 0, false, Obj{-1}, false, true, "run_chasing"},
    // An angry cat guard notices a player within 620 pixels whatever the walls and chases at 16,
    // faster than a player runs, but it stops to slash once it has caught up and a running player
    // draws away while it slashes; a calm one never chases.
    {obj_npc_catGuard, 0, false, Obj{-1}, false, true, "run_angry"},
    // A saw human, once its spawn delay is over, runs straight at a player within 660 pixels at 6
    // a step, and its saw hurts beside it whatever it does: idle it is skirted, and while it runs
    // at the player (its "run") a runner leaves it behind.
    {obj_npc_sawHuman, 0, true, Obj{-1}, false, true, "run"},
    // A fox witch's spell drifts after the player by a share of the distance each step and
    // strikes where it is when the witch says: a running player that keeps clear of it leaves it
    // behind.
    {obj_foxWitch_magicCast, 0, true},
};
constexpr double kBlowScale = 2;
// A fish monster sees this far about it, and farther while it runs to chase or search.
constexpr double kFishSight = 360;
constexpr double kFishHuntSight = 560;

// The kinds of creature and hazard a careful player watches.
std::vector<Obj> Watched()
{
    std::vector<Obj> kinds = {obj_npc_sawTrap, obj_npc_waterMouth, obj_npc_grassCrab};
    for (const HunterDecl& hunter : kHunters)
    {
        kinds.push_back(hunter.object);
    }
    return kinds;
}

// Whether the hunter, as the screen shows it to a player standing at `me`, chases the player.
bool SeenChasing(const HunterDecl& hunter, const Shown& h, Point me)
{
    if (*hunter.chasing == 0 || h.animation != hunter.chasing)
    {
        return false;
    }
    if (!hunter.chaseLooksLikeWander)
    {
        return true;
    }
    // Running at the player: its step heads within some 37 degrees of the player.
    const double toX = me.x - h.at.x;
    const double toY = me.y - h.at.y;
    const double far = std::hypot(toX, toY);
    const double step = std::hypot(h.step.x, h.step.y);
    return h.moves && step > 0 && far > 0 && (h.step.x * toX + h.step.y * toY) / (far * step) > 0.8;
}

// Whether the object type is one of the hunters above.
bool IsHunter(const Value& object)
{
    return std::any_of(std::begin(kHunters), std::end(kHunters),
                       [&](const HunterDecl& h) { return object == Value(h.object); });
}

// The hunters that patrol a box about the spot they rose at: legs of at most `leg` steps at
// `speed` to a point of the box, each followed by `idle` steps standing, after a glide of at most
// `glide` pixels. A player sees which way one heads and, having watched it, how long it has
// walked or stood, and foresees how near it can have come to a spot by the time it gets there.
struct PatrolDecl
{
    Obj object;
    double speed;
    int leg;
    int idle;
    double glide;
    double chase;  // its speed when it runs after the player, the fastest it goes
};
const PatrolDecl kPatrols[] = {
    {obj_npc_catBiter, stats::obj_npc_catBiter.walk - stats::obj_npc_catBiter.friction,
     static_cast<int>(stats::obj_npc_catBiter.leg), static_cast<int>(stats::obj_npc_catBiter.leg),
     86, 16.5},
};

// The hunters that stand to bite once they have caught up: `at` steps after it starts to show its
// `biting` animation, the bite's box (`box`, its sprite scaled `scaleX` by `scaleY`, the sprite's
// origin on the spot) is made `ahead` pixels before the hunter on the side it faces and `rise`
// above its feet, and lives `lasts` steps. A player caught up with goes on with what it does
// till the bite is kBiteWarn steps off (or more, as many as it takes to run out of the box from
// deep in it), and keeps out of the box then till it has gone; the hunter chases again after. A
// player that waits for a way to clear does not wait where a bite is to come. A bite that comes too
// soon after the hunter stops for a player to walk round its reach (`soon`) is left by the shortest
// way out of the box itself, the player's body beside it.
struct BiterDecl
{
    Obj object;
    const char* biting;
    Obj box;
    double scaleX, scaleY;
    double ahead;
    double rise;
    int at;
    int lasts;
    bool soon = false;
};
// A biter's row from the blow it deals and the box of that blow, bitten at step `at`.
constexpr BiterDecl Biter(Obj object, const Blow& blow, const HitBox& box, int at, bool soon)
{
    return {object,     "attack",  blow.box, box.xscale, box.yscale,
            blow.ahead, blow.rise, at,       box.lasts,  soon};
}
const BiterDecl kBiters[] = {
    Biter(obj_npc_rabbit_monster, blows::obj_npc_rabbit_monster,
          boxes::obj_npc_rabbit_monster_attack, blows::obj_npc_rabbit_monster.at, false),
    // A cat guard slashes 14 steps after it stops.
    Biter(obj_npc_catGuard, blows::obj_npc_catGuard, boxes::obj_npc_catGuard_attack, 14, true),
    // A fish monster out of the water bites above its feet 13 steps after it stops.
    Biter(obj_npc_fishMonster, blows::obj_npc_fishMonster, boxes::obj_npc_fishMonster_attack, 13,
          true),
};
// A running player leaves a bite's reach (some 190 pixels about its box's middle) in this many
// steps, with a few to spare.
constexpr int kBiteWarn = 18;

bool Bites(Obj hunter)
{
    return std::any_of(std::begin(kBiters), std::end(kBiters),
                       [&](const BiterDecl& b) { return b.object.index == hunter.index; });
}

// Whether the hunter stands to bite long enough after it has caught up for a player to walk
// round its reach.
bool BitesLate(Obj hunter)
{
    return std::any_of(std::begin(kBiters), std::end(kBiters), [&](const BiterDecl& b) {
        return b.object.index == hunter.index && !b.soon;
    });
}

// How far a blow of the type reaches from its origin: the corner of its box (made about the
// origin), and the player's body beside it.
double BlowReach(Obj blow)
{
    const Value sprite = object_get_sprite(blow);
    return std::hypot(sprite_get_width(sprite).real() * kBlowScale / 2 + kBodyHalf,
                      sprite_get_height(sprite).real() * kBlowScale / 2 + kBodyRise);
}
// A franken leaps after a player it sees within this many pixels.
constexpr double kFrankenSight = stats::obj_npc_franken.near;
constexpr int kLeapCost = 4;  // a step at a chasing franken's own spot
constexpr double kSkirt = 480;
constexpr int kSkirtCost = 40;  // a step at a skirted hunter's own spot
constexpr double kReachSlack = kCell;
constexpr double kBiteSlack = kCell / 2;  // a bite near meets a player anywhere in a cell this near
constexpr int kLookFrames = 3;
// A careful player hides in cover within kCoverNear of it once a hunter's reach comes within
// kHideStart of it, and goes on once every hunter's is kHideLeave off, or a cell off while a way
// to its goal keeps out of every reach. It runs to the cover and
// crouches within kCrouchNear (kCoverHalf across) of its spot (the middle of the volume, or its
// top where the middle lies in a wall, as it stands a frame on), held within kHideBand of it:
// the volume of a grass crab is 16 by 25 pixels and moves with the crab at up to 5 a frame, a
// crouching player at 6.
constexpr double kCoverNear = 240;
constexpr double kHideStart = 2 * kCell;
constexpr double kHideLeave = 3 * kCell;
constexpr double kCrouchNear = 10;
// A water mouth swims to a wader's sound within 600 pixels; a little more for its swim.
constexpr double kMouthHears = stats::obj_npc_waterMouth.hears + 2 * kCell;
constexpr double kWadeEdge = 16;  // the player crouches this far before the water
constexpr double kCoverHalf = 7;  // across, a steady aim in the volume's 16 pixels
constexpr double kHideBand = 1;
constexpr double kCoverSlack = kCell / 2;  // how much deeper in reach a moving cover may carry it
constexpr int kWatchedStep = 100000;       // the cost of a step into a watched cell

double Distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Area
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    Area Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    bool Meets(const Area& o) const
    {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    bool Holds(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

std::string Where(Point p)
{
    return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

std::string NameOf(const Value& object)
{
    return object_get_name(object).text();
}

bool IsA(const Value& object, std::initializer_list<Obj> types)
{
    for (const Obj o : types)
    {
        if (object == Value(o) || object_is_ancestor(object, o).truthy())
        {
            return true;
        }
    }
    return false;
}

double Num(const Value& id, Var var)
{
    return of(id)[var].get().real();
}

// The area in which a trading villager takes what it wants.
Area TradeArea(const Value& trader)
{
    const double x = Num(trader, "x"_v);
    const double y = Num(trader, "y"_v) - kTradeRise;
    return {x - kTradeWidth / 2, y - kTradeHeight / 2, x + kTradeWidth / 2, y + kTradeHeight / 2};
}

// A variable of the instance, or `otherwise` when it has none.
Value VarOr(const Value& id, Var var, const Value& otherwise)
{
    const Slot slot = of(id)[var];
    return slot.exists() ? slot.get() : otherwise;
}

Point At(const Value& id)
{
    return {Num(id, "x"_v), Num(id, "y"_v)};
}

Point BoxCentre(const Value& id)
{
    return {(Num(id, "bbox_left"_v) + Num(id, "bbox_right"_v)) / 2,
            (Num(id, "bbox_top"_v) + Num(id, "bbox_bottom"_v)) / 2};
}

Point Position()
{
    return At(instance_find(obj_player, 0));
}

Point Hand(Point feet)
{
    return {feet.x, feet.y - kHandRise};
}

// The grid cells that a rectangle of the room covers.
std::vector<Cell> CellsOf(double left, double top, double right, double bottom)
{
    std::vector<Cell> cells;
    const int c0 = static_cast<int>(std::floor(left / kCell));
    const int c1 = static_cast<int>(std::floor(right / kCell));
    const int r0 = static_cast<int>(std::floor(top / kCell));
    const int r1 = static_cast<int>(std::floor(bottom / kCell));
    for (int r = r0; r <= r1; ++r)
    {
        for (int c = c0; c <= c1; ++c)
        {
            cells.emplace_back(c, r);
        }
    }
    return cells;
}

std::vector<Cell> BoxCells(const Value& id)
{
    return CellsOf(Num(id, "bbox_left"_v), Num(id, "bbox_top"_v), Num(id, "bbox_right"_v),
                   Num(id, "bbox_bottom"_v));
}

std::string Join(const std::vector<std::string>& parts, const char* between)
{
    std::string all;
    for (const std::string& p : parts)
    {
        all += (all.empty() ? "" : between) + p;
    }
    return all;
}

// The inventory: items held, by object type.
std::map<double, int> Inventory()
{
    std::map<double, int> held;
    const int n = ds_list_size(global["item_list"_v]).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value slot = ds_list_find_value(global["item_list"_v], i);
        const Value name = ds_map_find_value(slot, "name");
        const Value count = ds_map_find_value(slot, "numb");
        if (name != Value("noone") && count > Value(0))
        {
            held[asset_get_index(name).real()] += count.toInt();
        }
    }
    return held;
}

// The inventory slot that holds an item of type `item`, or -1.
int SlotOf(const Value& item)
{
    const int n = ds_list_size(global["item_list"_v]).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value slot = ds_list_find_value(global["item_list"_v], i);
        if (asset_get_index(ds_map_find_value(slot, "name")) == item &&
            ds_map_find_value(slot, "numb") > Value(0))
        {
            return i;
        }
    }
    return -1;
}

// The first cheapest way from `start` over the cells of an `across` by `down` grid that `step`
// lets in (its cost, -1: not passable) to a cell where `goal` holds, eight ways with no corner
// cut; with `whole`, every cell reached, and the cheapest where `goal` holds.
struct Search
{
    int across = 0;
    int down = 0;
    std::vector<int> cost;  // -1: not reached
    std::vector<int> from;
    std::optional<Cell> goal;

    bool In(Cell c) const
    {
        return c.first >= 0 && c.second >= 0 && c.first < across && c.second < down;
    }
    int Index(Cell c) const { return c.second * across + c.first; }
    Cell CellAt(int i) const { return {i % across, i / across}; }
    // The cost of the way to `c`, or -1.
    int To(Cell c) const { return In(c) ? cost[static_cast<size_t>(Index(c))] : -1; }
    template <typename F>
    void ForEach(F f) const
    {
        for (size_t i = 0; i < cost.size(); ++i)
        {
            if (cost[i] >= 0)
            {
                f(CellAt(static_cast<int>(i)), cost[i]);
            }
        }
    }
    std::vector<Cell> Way(Cell start, std::optional<Cell> to = std::nullopt) const
    {
        std::vector<Cell> way;
        const std::optional<Cell> end = to ? to : goal;
        if (!end || To(*end) < 0)
        {
            return way;
        }
        for (int i = Index(*end); i != Index(start); i = from[static_cast<size_t>(i)])
        {
            way.push_back(CellAt(i));
        }
        way.push_back(start);
        std::reverse(way.begin(), way.end());
        return way;
    }
};

Search Cheapest(int across, int down, Cell start, const std::function<int(Cell)>& step,
                const std::function<bool(Cell)>& goal, bool whole = false)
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
    // The step costs of the cells, each asked for once.
    std::vector<int> steps(s.cost.size(), INT32_MIN);
    const auto stepOf = [&](Cell c) {
        if (!s.In(c))
        {
            return -1;
        }
        int& known = steps[static_cast<size_t>(s.Index(c))];
        if (known == INT32_MIN)
        {
            known = step(c);
        }
        return known;
    };
    s.cost[static_cast<size_t>(s.Index(start))] = 0;
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> next;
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
        for (int dr = -1; dr <= 1; ++dr)
        {
            for (int dc = -1; dc <= 1; ++dc)
            {
                const Cell to{cell.first + dc, cell.second + dr};
                if (dc == 0 && dr == 0)
                {
                    continue;
                }
                const int add = stepOf(to);
                if (add < 0 ||
                    (dc != 0 && dr != 0 &&
                     (stepOf({to.first, cell.second}) < 0 || stepOf({cell.first, to.second}) < 0)))
                {
                    continue;
                }
                const int toCost = cost + 1 + add;
                int& known = s.cost[static_cast<size_t>(s.Index(to))];
                if (known < 0 || toCost < known)
                {
                    known = toCost;
                    s.from[static_cast<size_t>(s.Index(to))] = at;
                    next.push({toCost, s.Index(to)});
                }
            }
        }
    }
    if (whole && goal)
    {
        s.ForEach([&](Cell c, int n) {
            if (goal(c) && (!s.goal || n < s.To(*s.goal)))
            {
                s.goal = c;
            }
        });
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The grid
// ---------------------------------------------------------------------------------------------

void WalkGrid::Read()
{
    id_ = global["nomal_grid"_v].get().real();
    across_ = static_cast<int>(global["room_width"_v].get().real() / kCell);
    down_ = static_cast<int>(global["room_height"_v].get().real() / kCell);
    Refresh();
}

void WalkGrid::Refresh()
{
    open_.assign(static_cast<size_t>(across_ * down_), false);
    for (int r = 0; r < down_; ++r)
    {
        for (int c = 0; c < across_; ++c)
        {
            open_[static_cast<size_t>(r * across_ + c)] = mp_grid_get_cell(id_, c, r) == Value(0);
        }
    }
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

// ---------------------------------------------------------------------------------------------
// The careful pace
// ---------------------------------------------------------------------------------------------

namespace
{

// The saws in view, and the cells their blows sweep while a player goes there and through: a
// saw shuttles along its heading at its start speed and turns back where its body (100 x 200
// above its foot) meets a wall; its blow, 115 x 128, is kept 105 above its foot, and made anew
// about the foot itself.
constexpr double kRunSpeed = stats::obj_player.run;  // a running player's pixels a frame
constexpr double kSawHalfWide = 50;                  // the body
constexpr double kSawTall = 200;
constexpr double kSawSpriteHalf = 32;  // the data file's saw sprite, 64 x 64 about its middle
constexpr double kBlowHalfWide = std::ceil(kSawSpriteHalf * blows::obj_npc_sawTrap.xscale);
// The blow from 169 above the foot (kept) to 64 below it (as made).
constexpr double kBlowHalfTall =
    (blows::obj_npc_sawTrap.rise + 2 * kSawSpriteHalf * blows::obj_npc_sawTrap.yscale) / 2.0;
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
// How long a patrolling hunter gone out of sight is kept in mind, where it was last seen doing what
// it did then.
constexpr int kPatrolRemembered = 200;
// A patrolling hunter's footsteps and calls are heard this far off.
constexpr double kPatrolHeard = 800;

struct SawSeen
{
    Point at;
    double vx = 0, vy = 0;
};

// The saws the screen shows, each with its step as seen from the frame before.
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

// Whether a saw's body moving to the point meets, ahead of it, a cell the grid blocks.
bool SawBlocked(const WalkGrid& grid, Point at, double vx, double vy)
{
    const Point ahead{at.x + (vx > 0   ? kSawHalfWide
                              : vx < 0 ? -kSawHalfWide
                                       : 0),
                      vy > 0   ? at.y - 0.5
                      : vy < 0 ? at.y - kSawTall
                               : at.y - kSawTall / 2};
    return !grid.OpenOnGrid(WalkGrid::Of(ahead));
}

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
               const std::map<Cell, int>& steps)
{
    Swept swept;
    for (const SawSeen& saw : saws)
    {
        std::vector<Point> run;  // the blow's middle, frame by frame
        Point at = saw.at;
        double vx = saw.vx;
        double vy = saw.vy;
        for (int t = 0; t <= kSawAhead; ++t)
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
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const Point& p : run)
        {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const double reachX = kBodyHalf + kBlowHalfWide + kSawSlack;
        const double reachY = (kBodyRise - kBodyLow) / 2 + kBlowHalfTall + kSawSlack;
        for (int r = 0; r < grid.Down(); ++r)
        {
            for (int c = 0; c < grid.Across(); ++c)
            {
                const Point feet = WalkGrid::Centre({c, r});
                const double bandMid = feet.y - (kBodyRise + kBodyLow) / 2;
                if (feet.x < left - reachX || feet.x > right + reachX || bandMid < top - reachY ||
                    bandMid > bottom + reachY)
                {
                    continue;
                }
                swept.lanes.insert({c, r});
                const auto route = steps.find({c, r});
                if (route == steps.end())
                {
                    continue;
                }
                // A step may be a diagonal one.
                const double d = route->second * kCell * kStepStretch;
                const int from =
                    std::max(0, static_cast<int>((d - kCell) / kRunSpeed) - kSawMargin);
                const int to =
                    std::min(kSawAhead, static_cast<int>((d + 2 * kCell) / kRunSpeed) + kSawMargin);
                for (int t = from; t <= to; ++t)
                {
                    if (std::abs(run[static_cast<size_t>(t)].x - feet.x) < reachX &&
                        std::abs(run[static_cast<size_t>(t)].y - bandMid) < reachY)
                    {
                        swept.soon.insert({c, r});
                        break;
                    }
                }
            }
        }
    }
    return swept;
}

}  // namespace

namespace
{

class Careful : public Pace
{
public:
    // It knows the creatures only as the screen shows them.
    void See(int frame) override { screen_.See(frame); }

    void Look(const WalkGrid& grid, Point me) override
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
                    hunters_.push_back({at, reach});
                }
            }
        }
        // A hunter that leaps after the player (a franken) is run from straight on: a bite's box
        // is left behind on the way.
        for (const BiterDecl& biter : kBiters)
        {
            if (leaperChases_)
            {
                break;
            }
            for (const Shown& h : screen_.Of(biter.object))
            {
                // The frames since it stood to bite, as seen; one that came into sight standing
                // to bite may bite now.
                const double timer = h.shownFromStart ? h.shownFor : biter.at;
                if (h.animation != biter.biting || timer > biter.at + biter.lasts)
                {
                    continue;
                }
                // The box's middle, and the feet of a player whose hit band is level with it.
                const Value sprite = object_get_sprite(biter.box);
                const double wide = sprite_get_width(sprite).real();
                const double tall = sprite_get_height(sprite).real();
                const double facing = h.facesLeft ? -1 : 1;
                const Point box{
                    h.at.x + biter.ahead * facing +
                        (wide / 2 - call(BuiltinFn<"sprite_get_xoffset">(), sprite).real()) *
                            biter.scaleX,
                    h.at.y - biter.rise +
                        (tall / 2 - call(BuiltinFn<"sprite_get_yoffset">(), sprite).real()) *
                            biter.scaleY +
                        (kBodyRise + kBodyLow) / 2};
                if (biter.soon)
                {
                    if (timer < biter.at - kBiteWarn)
                    {
                        continue;
                    }
                    const double halfWide = wide * biter.scaleX / 2 + kBodyHalf;
                    const double halfTall = tall * biter.scaleY / 2 + (kBodyRise - kBodyLow) / 2;
                    soon_.push_back(
                        {{box.x - halfWide, box.y - halfTall, box.x + halfWide, box.y + halfTall},
                         biter.at - timer,
                         biter.at + biter.lasts - timer});
                    continue;
                }
                // The box reaches the feet of a player whose hit band meets it: its own half
                // sizes and the band's beside them, across and down.
                const Reach bite = Reach::Box(box, wide * biter.scaleX / 2 + kBodyHalf,
                                              tall * biter.scaleY / 2 + (kBodyRise - kBodyLow) / 2);
                // Till it is near, the bite only keeps a player that waits from waiting in it.
                // It is near kBiteWarn steps off, or as many as a player deeper in its box takes
                // to run out of it, slantwise and a look late.
                const double warn = std::max<double>(
                    kBiteWarn, std::ceil((kCell / 2 - bite.Out(me)) * std::sqrt(2.0) / kRunSpeed) +
                                   kLookFrames);
                (timer < biter.at - warn ? coming_ : hunters_).push_back(bite);
            }
        }
    }

    bool Alert() const override
    {
        return !hunters_.empty() || !outrun_.empty() || !saws_.empty() || !soon_.empty();
    }

    // A player wading upright at night leaves a sound in the water that a water mouth within
    // kMouthHears of it swims to and bites: in the shallow water (and a little before it) near a
    // mouth, at home or on its way, the player crouches.
    bool Crouches(Point me) const override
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
        const auto p = of(obj_player);
        const Area body{p["bbox_left"_v].get().real() - kWadeEdge,
                        p["bbox_top"_v].get().real() - kWadeEdge,
                        p["bbox_right"_v].get().real() + kWadeEdge,
                        p["bbox_bottom"_v].get().real() + kWadeEdge};
        for (Inst w : with(obj_water_slowCollition))
        {
            if (w["bbox_left"_v].get().real() <= body.right &&
                body.left <= w["bbox_right"_v].get().real() &&
                w["bbox_top"_v].get().real() <= body.bottom &&
                body.top <= w["bbox_bottom"_v].get().real())
            {
                return true;
            }
        }
        return false;
    }

    bool Runs(bool last) const override { return !last || Alert() || chased_; }

    // A franken that leaps after the player lands where the player stops.
    bool PressesOnTheRun() const override { return leaperChases_; }

    bool Exposed(Point me) const override
    {
        return Clearance(me) < 0 || InSoonBite(me) || SawComes(me);
    }

    // Whether a saw's blow, where the saws stand now, comes over a player standing at `me` before
    // it could run out of the blow's way: a handle or a throw there waits, and the way leads off
    // the lane.
    bool SawComes(Point me) const
    {
        if (lookedGrid_ == nullptr)
        {
            return false;
        }
        const double reachX = kBodyHalf + kBlowHalfWide + kSawSlack;
        const double reachY = (kBodyRise - kBodyLow) / 2 + kBlowHalfTall + kSawSlack;
        const double bandMid = me.y - (kBodyRise + kBodyLow) / 2;
        const int leave = static_cast<int>(reachX / kRunSpeed) + 2 * kSawMargin;
        for (const SawSeen& saw : SawsInView(screen_))
        {
            Point at = saw.at;
            double vx = saw.vx;
            double vy = saw.vy;
            for (int t = 0; t <= leave; ++t)
            {
                if (std::abs(at.x - me.x) < reachX && std::abs(at.y - kBlowRise - bandMid) < reachY)
                {
                    return true;
                }
                const Point next{at.x + vx, at.y + vy};
                if (SawBlocked(*lookedGrid_, next, vx, vy))
                {
                    vx = -vx;
                    vy = -vy;
                }
                else
                {
                    at = next;
                }
            }
        }
        return false;
    }

    std::optional<Point> Cover(const WalkGrid& grid, Point me, bool wayClear) override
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
        if ((!waitOut &&
             (hunters_.empty() || clearance > (cover_ >= 0 ? kHideLeave : kHideStart))) ||
            (wayClear && clearance >= kCell))
        {
            cover_ = -1;
            return std::nullopt;
        }
        std::optional<Point> best;
        double bestId = -1;
        for (Inst h : with(obj_hideCollision))
        {
            const double id = h["id"_v].get().real();
            const Area box{h["bbox_left"_v].get().real(), h["bbox_top"_v].get().real(),
                           h["bbox_right"_v].get().real(), h["bbox_bottom"_v].get().real()};
            Point spot{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            if (!grid.OpenOnGrid(WalkGrid::Of(spot)))
            {
                spot.y = box.top + 1;
            }
            if (id == cover_)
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
                // Cover that carries the player into a bite to come is left: the bite's way out
                // is taken instead.
                if (InSoonBite(me) || InSoonBite(next))
                {
                    cover_ = -1;
                    return std::nullopt;
                }
                return next;
            }
            if (cover_ < 0 && grid.OpenOnGrid(WalkGrid::Of(spot)) &&
                Distance(me, spot) <= kCoverNear && !MovesIntoReach(grid, h, me, spot) &&
                !InSoonBite(spot) && (!best || Distance(me, spot) < Distance(me, *best)))
            {
                best = spot;
                bestId = id;
            }
        }
        cover_ = bestId;
        coverAt_ = best.value_or(Point{});
        return best;
    }

    // The way to the goal that keeps out of the hunters' reach (and a cell beyond; for a player
    // already in reach, out of the cells deeper in it than its own); while none does, the way to
    // a refuge out of their reach, where the player waits for the way to clear. Near a hunter
    // that it outruns a step costs the more the nearer it lies.
    Way Plan(const WalkGrid& grid, Cell start, const std::function<bool(Cell)>& goal) const override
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
        // Of the ways on, the one that keeps farther from a franken leaping after the player: a
        // step toward it meets its leaps.
        grade(leapers_, kFrankenSight, kLeapCost);
        // A biter chasing the player that it outruns is skirted as well: a way that passes it
        // lets it catch up, and one that keeps off it leaves it behind. With a franken leaping
        // after it the player runs straight on instead: a way bent round the biter loses its lead
        // on the franken.
        if (!leaperChases_)
        {
            grade(chasers_, kSkirt, kSkirtCost);
        }
        // Each hunter's reach on its own: a player already deep in one hunter's reach does not
        // walk into another's. A bite near is no place to go on in, however deep, nor a cell it
        // reaches a player anywhere in: a player in it leaves it first.
        std::set<Cell> watched;
        for (const Reach& hunter : hunters_)
        {
            const double own = hunter.Out(WalkGrid::Centre(start));
            const double limit = hunter.halfTall > 0
                                     ? std::max(kBiteSlack, std::min(own, kReachSlack))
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
        // A saw's sweep is waited out as a hunter's reach is, and its lane crossed, not walked
        // along.
        const Swept swept = saws_.empty() ? Swept{} : SawSwept(grid, saws_, grid.From(start).steps);
        watched.insert(swept.soon.begin(), swept.soon.end());
        // A bite that comes soon is crossed only where the player, running there, is through
        // before it comes or gets there after it has gone.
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
        // A way on that the bites' cells would bend is still run when, run along, it keeps out
        // of each bite while it lives: a guard that outruns the player is not waited for.
        bool biteWatched = bitten.empty();
        const auto isWatched = [&](Cell c) {
            return watched.count(c) != 0 || (biteWatched && bitten.count(c) != 0);
        };
        // A patrol's ground is watched where the hunter can have come within reach by the time a
        // player running there along its way would get there (`foreseen`), and, of it, where the
        // leg it walks and its stand after take it (`onLeg`).
        std::set<Cell> foreseen;
        std::set<Cell> onLeg;
        if (!patrols_.empty())
        {
            for (const auto& [c, n] : grid.From(start).steps)
            {
                const double frames = n * kCell * kStepStretch / kRunSpeed + kPatrolMargin;
                for (const PatrolSeen& h : patrols_)
                {
                    const double limit =
                        std::min(PatrolClearance(h, WalkGrid::Centre(start), 0), kReachSlack);
                    if (PatrolClearance(h, WalkGrid::Centre(c), frames, going_) < limit)
                    {
                        foreseen.insert(c);
                    }
                    if (PatrolClearance(h, WalkGrid::Centre(c), frames, true) < limit)
                    {
                        onLeg.insert(c);
                    }
                }
            }
        }
        coverWait_ = false;
        const auto routesWatching = [&](const std::set<Cell>* foresee) {
            return grid.From(start, [&](Cell c) {
                const auto near = skirted.find(c);
                return (isWatched(c) || (foresee && foresee->count(c) != 0) ? kWatchedStep : 0) +
                       (near != skirted.end() ? near->second : 0) +
                       (swept.lanes.count(c) != 0 ? kLaneStep : 0);
            });
        };
        WalkGrid::Routes routes = routesWatching(&foreseen);
        // A goal cell within a hunter's reach is as good as a watched one: a handle is not used
        // there, nor where a bite near reaches a player standing anywhere in the cell, nor where
        // a bite comes soon (the player's own cell too, which its way there does not count).
        std::optional<Cell> best;
        const auto costOf = [&](Cell c) {
            const int cost = routes.steps.at(c);
            return (!hunters_.empty() && (Clearance(WalkGrid::Centre(c)) < 0 ||
                                          BiteClearance(WalkGrid::Centre(c)) < kBiteSlack)) ||
                           InSoonBite(WalkGrid::Centre(c))
                       ? cost + kWatchedStep
                       : cost;
        };
        const auto pickBest = [&] {
            best.reset();
            for (const auto& [c, cost] : routes.steps)
            {
                if (goal(c) && (!best || costOf(c) < costOf(*best)))
                {
                    best = c;
                }
            }
        };
        pickBest();
        if (!biteWatched &&
            (!best || costOf(*best) >= kWatchedStep || SoonMeets(routes.To(start, *best))))
        {
            biteWatched = true;
            routes = routesWatching(&foreseen);
            pickBest();
        }
        Way way;
        if (!best)
        {
            return way;
        }
        way.clear = costOf(*best) < kWatchedStep;
        if (!way.clear && !patrols_.empty())
        {
            // With a patrol in view and the way shut, the player waits hidden in the cover nearest
            // its goal that it reaches out of the hunters' reach now, off the patrol's leg on the
            // way there and before the patrol can, or else out of reach: a way across the ground
            // the patrol walks meets the hunter on it.
            routes = routesWatching(nullptr);
            // A way that a hunter it outruns cuts off, not the patrol, is waited for out of reach
            // near by, not back across the patrol's ground in cover.
            const bool patrolShuts = std::any_of(
                routes.steps.begin(), routes.steps.end(),
                [&](const auto& c) { return goal(c.first) && costOf(c.first) < kWatchedStep; });
            const WalkGrid::Routes offLeg =
                patrolShuts ? routesWatching(&onLeg) : WalkGrid::Routes{};
            if (const std::optional<Cell> cover =
                    patrolShuts ? CoverToWaitIn(grid, offLeg, *best) : std::nullopt)
            {
                way.waiting = true;
                way.cells = offLeg.To(start, *cover);
                coverWait_ = true;
                hop_ = WalkGrid::Centre(*cover);
                going_ = false;
                return way;
            }
        }
        // A way through a watched cell crosses a hunter's reach: the refuge is, of the cells out
        // of reach that the fewest watched cells lead to, the one farthest out of the hunters'
        // reach, less a little for the way there.
        if (!way.clear)
        {
            std::optional<Cell> refuge;
            double refugeScore = 0;
            const bool inBite = BiteClearance(WalkGrid::Centre(start)) < kBiteSlack;
            // Within a cell of a hunter's reach, out in the open or with a hunter chasing, the
            // way to a refuge is weighed by its steps alone (what skirting a hunter it outruns
            // adds to each step near it would keep the player where it stands while the hunter
            // comes on), and kRefugeFar out of reach is as good as any farther: it steps out of
            // reach near by. Hidden in cover from hunters that only look, it stays hidden.
            const bool hidden = of(obj_player)["detection_scale"_v].get().real() <= 0;
            const std::map<Cell, int> stepsOnly =
                (!hidden || hunted_) && Clearance(WalkGrid::Centre(start)) < kReachSlack
                    ? grid.From(start).steps
                    : std::map<Cell, int>{};
            for (const auto& [c, cost] : routes.steps)
            {
                // A refuge dashed to straight is stood on, not anywhere in its cell.
                if (watched.count(c) != 0 || swept.lanes.count(c) != 0 ||
                    std::any_of(soon_.begin(), soon_.end(),
                                [&](const SoonBite& bite) {
                                    return bite.feet.Grown(kSawSlack).Holds(WalkGrid::Centre(c));
                                }) ||
                    std::any_of(coming_.begin(), coming_.end(), [&](const Reach& bite) {
                        return bite.Out(WalkGrid::Centre(c)) < 0;
                    }))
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
                    !soon_.empty() && DashOpen(grid, lookedFrom_, WalkGrid::Centre(c), watched);
                if (!soon_.empty() && !dash)
                {
                    continue;
                }
                const double score =
                    dash ? -SoonLate(lookedFrom_, WalkGrid::Centre(c)) * 1e9 + clearance -
                               kCell / 8.0 * Distance(lookedFrom_, WalkGrid::Centre(c)) / kCell
                         : -cost / kWatchedStep * 1e6 +
                               (stepsOnly.empty() ? clearance : std::min(clearance, kRefugeFar)) -
                               kCell / 8.0 *
                                   (stepsOnly.empty() ? cost % kWatchedStep : stepsOnly.at(c));
                if (!refuge || score > refugeScore)
                {
                    refuge = c;
                    refugeScore = score;
                }
            }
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
            way.clear = costOf(*best) < kWatchedStep;
        }
        return way;
    }

private:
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

    void LookAtPatrols()
    {
        patrols_.clear();
        for (const PatrolDecl& patrol : kPatrols)
        {
            double reach = 0;
            for (const HunterDecl& hunter : kHunters)
            {
                reach = hunter.object.index == patrol.object.index ? hunter.reach : reach;
            }
            // One heard out of sight may set out from where it is at any time.
            for (const Point at : screen_.Heard(patrol.object, kPatrolHeard))
            {
                PatrolSeen heard;
                heard.decl = &patrol;
                heard.reach = reach;
                heard.at = at;
                heard.glide = patrol.glide;
                patrols_.push_back(heard);
            }
            for (const Shown& h : screen_.Remembered(patrol.object))
            {
                PatrolSeen seen;
                seen.decl = &patrol;
                seen.reach = reach;
                seen.at = h.at;
                seen.unseen = screen_.Frame() - h.seenAt;
                if (seen.unseen > kPatrolRemembered)
                {
                    continue;
                }
                const double speed = std::hypot(h.step.x, h.step.y);
                // Walking a leg it runs; standing it idles; anything else hunts.
                if (h.animation == "run")
                {
                    // How long it has walked this leg, when seen from its start; else the whole
                    // leg may lie ahead.
                    seen.legLeft =
                        h.shownFromStart ? std::max(0, patrol.leg - h.shownFor) : patrol.leg;
                    if (speed > 0)
                    {
                        seen.step = {h.step.x / speed * patrol.speed,
                                     h.step.y / speed * patrol.speed};
                    }
                    seen.standLeft = patrol.idle;
                    seen.glide = patrol.glide;
                }
                else if (h.animation == "idle")
                {
                    // A stand not seen from its start may end at once.
                    seen.standLeft = h.shownFromStart ? std::max(0, patrol.idle - h.shownFor) : 0;
                    seen.glide = speed > 0 ? patrol.glide : 0;
                }
                else
                {
                    seen.hunts = true;
                }
                patrols_.push_back(seen);
            }
        }
    }

    // How far the point lies out of the patrolling hunter's reach at the least, `frames` from
    // now: it walks its leg, stands, and then may be anywhere its patrol speed takes it. A player
    // on its way (`going`) keeps on it while the leg and the stand leave it clear: turning back
    // across the hunter's ground is worse than going on.
    static double PatrolClearance(const PatrolSeen& h, Point p, double frames, bool going = false)
    {
        Point at = h.at;
        double spread = 0;
        frames += h.unseen;
        if (h.hunts)
        {
            spread = h.decl->chase * frames;
        }
        else
        {
            const double walked = std::min(frames, h.legLeft);
            at = {at.x + h.step.x * walked, at.y + h.step.y * walked};
            spread = frames > h.legLeft ? h.glide : 0;
            // Its next legs, each of at most `leg` steps and each followed by a stand.
            const double rest =
                going ? 0 : std::max(0.0, std::min(frames, kForesee) - h.legLeft - h.standLeft);
            const double round = h.decl->leg + h.decl->idle;
            spread += h.decl->speed * (std::floor(rest / round) * h.decl->leg +
                                       std::min<double>(std::fmod(rest, round), h.decl->leg));
        }
        return Distance(p, at) - spread - h.reach;
    }

    // How far a refuge lies out of the hunters' reach, and out of where a patrol can be by the
    // time the player has got there (`cost` its route's) and waited a while. With a patrol in
    // view, kRefugeFar out is as good as any farther: the player waits near by rather than
    // crossing the room.
    double RefugeClearance(Cell c, int cost) const
    {
        double clearance = Clearance(WalkGrid::Centre(c));
        for (const PatrolSeen& h : patrols_)
        {
            const double frames = (cost % kWatchedStep) * kCell * kStepStretch / kRunSpeed +
                                  kPatrolMargin + kRefugeWait;
            clearance =
                std::min({clearance, PatrolClearance(h, WalkGrid::Centre(c), frames), kRefugeFar});
        }
        return clearance;
    }

    // Waiting in cover, the player runs on to the cover the way to wait in leads to once that is
    // another, nearer its goal: from cover to cover while the patrol keeps the whole way shut.
    bool HopsOn(Point me) const override
    {
        const double far = hop_ ? Distance(me, *hop_) : 0;
        return coverWait_ && far > kCoverNear / 2 && far <= kHopFar && Clearance(me) > kHideLeave &&
               StandsStill(*hop_);
    }

    // Whether the hiding volume is a grass crab's (the grass on its back), which walks on.
    static bool CrabCover(Inst cover)
    {
        const Value owner = cover["target_id"_v].get();
        return instance_exists(owner).truthy() &&
               of(owner)["object_index"_v].get() == Value(obj_npc_grassCrab);
    }

    // Whether the hiding volume on the spot stays there (grass, not a grass crab's): a player
    // hops on only to cover that will still be where it ran to.
    static bool StandsStill(Point spot)
    {
        for (Inst h : with(obj_hideCollision))
        {
            const Area box{h["bbox_left"_v].get().real(), h["bbox_top"_v].get().real(),
                           h["bbox_right"_v].get().real(), h["bbox_bottom"_v].get().real()};
            if (box.Grown(kCell).Holds(spot))
            {
                return !CrabCover(h);
            }
        }
        return false;
    }

    // Of the hiding volumes reached along a way out of every reach, the one nearest the goal.
    std::optional<Cell> CoverToWaitIn(const WalkGrid& grid, const WalkGrid::Routes& routes,
                                      Cell goal) const
    {
        std::optional<Cell> best;
        for (Inst h : with(obj_hideCollision))
        {
            const Area box{h["bbox_left"_v].get().real(), h["bbox_top"_v].get().real(),
                           h["bbox_right"_v].get().real(), h["bbox_bottom"_v].get().real()};
            Point spot{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            if (!grid.OpenOnGrid(WalkGrid::Of(spot)))
            {
                spot.y = box.top + 1;
            }
            const Cell c = WalkGrid::Of(spot);
            const auto route = routes.steps.find(c);
            if (route == routes.steps.end() || route->second >= kWatchedStep ||
                std::any_of(patrols_.begin(), patrols_.end(), [&](const PatrolSeen& p) {
                    return PatrolClearance(p, spot,
                                           route->second * kCell * kStepStretch / kRunSpeed +
                                               kPatrolMargin) < 0;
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

    // Whether cover that moves (a grass crab's) will, by the time a player running from me meets
    // it, have carried its spot deeper into a hunter's reach than both the player and the spot
    // stand now: running after it would take the player into the hunter's sight.
    bool MovesIntoReach(const WalkGrid& grid, Inst cover, Point me, Point spot) const
    {
        const Shown* crab =
            CrabCover(cover) ? screen_.InSight(cover["target_id"_v].get().real()) : nullptr;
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

    // Whether a player standing on the point, anywhere in its cell, meets a bite that comes soon;
    // or, given how far it runs to get there (`far`), whether it is there while the bite is, on
    // the cell or on its way to or from the next (a step aslant cuts a corner).
    bool InSoonBite(Point p, std::optional<double> far = std::nullopt) const
    {
        return std::any_of(soon_.begin(), soon_.end(), [&](const SoonBite& bite) {
            return bite.feet.Grown(far ? kCell : kCell / 2).Holds(p) &&
                   (!far || ((*far - kCell) / kRunSpeed - kLookFrames <= bite.to &&
                             (*far + 2 * kCell) / kRunSpeed + kLookFrames >= bite.from));
        });
    }

    // How many frames too late a player dashing from `from` to `to` leaves the feet
    // of a bite that comes soon, at the most (0: out of each before it comes).
    double SoonLate(Point from, Point to) const
    {
        double late = 0;
        for (const SoonBite& bite : soon_)
        {
            double out = 0;  // how far along the run it is out for good
            DashAlong(from, to, [&](Point p, double d) {
                if (bite.feet.Holds(p))
                {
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

    // The points of a run along the line's legs, a few pixels apart (each leg's end is the
    // next one's start; the last point itself is not walked), each with how far it lies along the
    // run; `see` stops it by returning false.
    static void RunAlong(const std::vector<Point>& line,
                         const std::function<bool(Point, double)>& see)
    {
        double along = 0;
        for (size_t i = 1; i < line.size(); ++i)
        {
            const Point a = line[i - 1];
            const Point b = line[i];
            const double leg = Distance(a, b);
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

    // A dash from `from` to `to` as the keys make it: aslant till one axis is done, then straight
    // on. The spot dashed to is a refuge's, which the plan has found open and out of every bite.
    static void DashAlong(Point from, Point to, const std::function<bool(Point, double)>& see)
    {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double slant = std::min(std::abs(dx), std::abs(dy));
        RunAlong({from, {from.x + std::copysign(slant, dx), from.y + std::copysign(slant, dy)}, to},
                 see);
    }

    // Whether a dash from `from` to `to` keeps to open cells out of `watched`.
    static bool DashOpen(const WalkGrid& grid, Point from, Point to, const std::set<Cell>& watched)
    {
        bool open = true;
        DashAlong(from, to, [&](Point p, double) {
            open = grid.OpenOnGrid(WalkGrid::Of(p)) && watched.count(WalkGrid::Of(p)) == 0;
            return open;
        });
        return open;
    }

    // Whether a player running from where it looked along the cells meets a bite that comes
    // soon while it lives (a look late either side).
    bool SoonMeets(const std::vector<Cell>& cells) const
    {
        double last = 0;
        for (const SoonBite& bite : soon_)
        {
            last = std::max(last, bite.to + kLookFrames);
        }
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
            return !meets && t <= last;
        });
        return meets;
    }

    // How far the point lies out of the nearest bite near.
    double BiteClearance(Point p) const
    {
        double clearance = 1e9;
        for (const Reach& hunter : hunters_)
        {
            clearance = hunter.halfTall > 0 ? std::min(clearance, hunter.Out(p)) : clearance;
        }
        return clearance;
    }

    // How far the point lies out of the reach of the nearest hunter in sight.
    double Clearance(Point p) const
    {
        double clearance = 1e9;
        for (const Reach& hunter : hunters_)
        {
            clearance = std::min(clearance, hunter.Out(p));
        }
        return clearance;
    }

    // What a hunter in sight reaches: the round about it, or the box of a bite it stands to
    // make, corners and all (the bite meets the hit band's rectangle wherever the two overlap),
    // which a player in it clears by stepping out across or down, whichever is nearer.
    struct Reach
    {
        Point at;
        double reach = 0;  // round
        double halfWide = 0;
        double halfTall = 0;  // a box when not 0

        static Reach Box(Point middle, double halfWide, double halfTall)
        {
            return {middle, 0, halfWide, halfTall};
        }
        // How far the point lies out of it (less than 0: how deep in it).
        double Out(Point p) const
        {
            if (halfTall <= 0)
            {
                return Distance(p, at) - reach;
            }
            const double dx = std::abs(p.x - at.x) - halfWide;
            const double dy = std::abs(p.y - at.y) - halfTall;
            return dx > 0 || dy > 0 ? std::hypot(std::max(dx, 0.0), std::max(dy, 0.0))
                                    : std::max(dx, dy);
        }
    };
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
    bool chased_ = false;               // a hunter run from chases the player
    bool hunted_ = false;               // a hunter in view chases the player
    bool leaperChases_ = false;         // one that does not stand to bite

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

}  // namespace

std::unique_ptr<Pace> CarefulPace()
{
    return std::make_unique<Careful>();
}

// ---------------------------------------------------------------------------------------------
// The careless pace
// ---------------------------------------------------------------------------------------------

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

namespace
{

// ---------------------------------------------------------------------------------------------
// The hands: the keys, the pointer and the button, held across the rooms of a game
// ---------------------------------------------------------------------------------------------

class Hands
{
public:
    void Hold(int32_t key, bool down)
    {
        if (down == (held_.count(key) != 0))
        {
            return;
        }
        call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
        down ? static_cast<void>(held_.insert(key)) : static_cast<void>(held_.erase(key));
    }
    bool Holds(int32_t key) const { return held_.count(key) != 0; }
    // Crouched, whatever the way asks, while `crouched` holds (till it is called again).
    void Wade(bool crouched)
    {
        wading_ = crouched;
        if (crouched)
        {
            Hold(kRun, false);
            Hold(kCrouch, true);
        }
    }
    // The game lets running win over crouching: the run key is let go while crouching.
    void Steer(bool up, bool left, bool down, bool right, bool run, bool crouch = false)
    {
        crouch = crouch || wading_;
        Hold(kUp, up);
        Hold(kLeft, left);
        Hold(kDown, down);
        Hold(kRight, right);
        Hold(kRun, run && !crouch);
        Hold(kCrouch, crouch);
    }
    void Stop() { Steer(false, false, false, false, false); }
    void Release()
    {
        Stop();
        Hold(kUse, false);
        Hold(kAnyKey, false);
        if (buttonDown_)
        {
            ButtonUp();
        }
    }

    // A new target for the pointer.
    void NewAim() { aimedFrames_ = 0; }
    // Whether the pointer has stood on `at` in the room for two frames; else its window point is
    // moved by what is still off: the room's pointer follows the window's through the view, at a
    // scale measured from the last move.
    bool Aim(Point at)
    {
        Point pointer{};
        for (Inst p : with(obj_player))
        {
            pointer = {p["mouse_x"_v].get().real(), p["mouse_y"_v].get().real()};
        }
        if (Distance(pointer, at) <= kAimed && aimedFrames_ > 1)
        {
            return true;
        }
        if (lastPointer_ && std::abs(window_.x - lastWindow_.x) > 0.5)
        {
            scale_ =
                std::clamp((pointer.x - lastPointer_->x) / (window_.x - lastWindow_.x), 1.0, 8.0);
        }
        lastPointer_ = pointer;
        lastWindow_ = window_;
        window_.x =
            std::clamp(window_.x + (at.x - pointer.x) / scale_, 0.0, wadgen::kGameWidth - 1.0);
        window_.y =
            std::clamp(window_.y + (at.y - pointer.y) / scale_, 0.0, wadgen::kGameHeight - 1.0);
        runner::IO_OnMouseMove(static_cast<int>(window_.x), static_cast<int>(window_.y));
        aimedFrames_ = Distance(pointer, at) <= kAimed ? aimedFrames_ + 1 : 0;
        return false;
    }
    void ButtonDown()
    {
        runner::IO_OnMouseButtonDown(1, static_cast<int>(window_.x), static_cast<int>(window_.y));
        buttonDown_ = true;
    }
    void ButtonUp()
    {
        runner::IO_OnMouseButtonUp(1, static_cast<int>(window_.x), static_cast<int>(window_.y));
        buttonDown_ = false;
    }
    bool ButtonIsDown() const { return buttonDown_; }
    void WheelDown() { runner::IO_OnMouseWheelDown(); }

private:
    std::set<int32_t> held_;  // the keys held now
    bool wading_ = false;     // crouched wherever it goes
    Point window_{};          // the pointer in the window
    Point lastWindow_{};
    std::optional<Point> lastPointer_;
    double scale_ = 3;  // room pixels per window pixel
    int aimedFrames_ = 0;
    bool buttonDown_ = false;
};

// ---------------------------------------------------------------------------------------------
// The eyes: what the room holds, as the game's state says where each piece stands
// ---------------------------------------------------------------------------------------------

// A flower, night button or bud, through its handle: it counts a night flower (`night`) or a
// blood flower.
struct Flower
{
    Value handle;
    Value owner;
    Point at;
    bool night = true;
    std::string name;
};

// An item lying in the room (a sack through what it holds): `count` of the item type `type`.
struct Loose
{
    Value id;
    double type = -1;
    int count = 1;
    Point at;
    std::string name;
};

// What stands in a doorway and opens: a house door (to the hand, or locked until it has taken
// its items), a toggle door (by its switches), a key door or chest (on the room's flowers), a
// box (broken).
enum class Kind
{
    HouseDoor,
    ToggleDoor,
    KeyDoor,
    Box,
};

struct Blocker
{
    Kind kind = Kind::HouseDoor;
    Value id;
    std::string name;
    Point at;
    Point handle;  // a house door's handle
    Value handleId;
    bool closed = true;
    std::vector<Cell> cells;
    // A house door.
    bool locked = false;
    double input = -1;  // the item it takes
    int needs = 0;      // of them still
    // A key door: the flowers it counts and the count.
    bool blue = true;
    int keys = 0;
    // A box: what it holds.
    double holds = -1;
};

struct Lever
{
    Value id;
    Value handle;
    Point at;
    std::vector<double> targets;
    bool spawns = false;  // drives a monster spawner
};

struct AndGate
{
    std::vector<double> inputs;
    double output = -1;
};

struct Trader
{
    Value id;
    Point area;  // the trade area's centre
    double input = -1;
    double output = -1;
    int left = 0;  // trades it still makes
    std::string name;
};

struct Chest
{
    Value id;
    Point at;
    int keys = 0;
    double holds = -1;
};

struct Stove
{
    Value id;
    Point fire;
};

// What a lit stove's fire makes of an item thrown into it: pop corn of corn, a lit torch of an
// unlit one.
struct Cooking
{
    Obj made;
    Obj from;
};
const Cooking kCookings[] = {
    {obj_item_corn_popCorn, obj_item_corn},
    {obj_item_torch_on, obj_item_torch_off},
};

struct Spawner
{
    Value id;
    double item = -1;
};

struct Sight
{
    std::vector<Flower> flowers;
    std::vector<Loose> items;
    std::vector<Blocker> blockers;
    std::vector<Lever> levers;
    std::vector<AndGate> gates;
    std::vector<Trader> traders;
    std::vector<Chest> chests;
    std::vector<Stove> stoves;
    std::vector<Spawner> spawners;
    std::map<double, bool> switched;  // the `activate` of what the switches drive, by id
    std::set<Cell> walls;             // cells that walls other than the pieces cover
};

bool Switched(const Value& id)
{
    return variable_instance_exists(id, "activate").truthy() &&
           of(id)["activate"_v].get() == Value(true);
}

std::vector<double> ListOf(const Value& id, Var var)
{
    std::vector<double> out;
    const Value list = VarOr(id, var, Value(-1));
    if (!list.isNumber() || !ds_exists(list, 2).truthy())
    {
        return out;
    }
    const int n = ds_list_size(list).toInt();
    for (int i = 0; i < n; ++i)
    {
        out.push_back(ds_list_find_value(list, i).real());
    }
    return out;
}

// A hunter keeps the trades of the villager it is by day (a fish monster those of its fish) and
// makes none; unless `huntersTrade`, it is no trader.
Sight Look(bool huntersTrade)
{
    Sight s;
    std::set<double> pieces;
    for (Inst h : with(obj_item_handle))
    {
        const Value owner = h["target_id"_v].get();
        if (!instance_exists(owner).truthy())
        {
            continue;
        }
        const Value object = of(owner)["object_index"_v].get();
        const bool night = IsA(object, {obj_nightFlower, obj_nightButton});
        if (night || IsA(object, {obj_bloodFlower}))
        {
            s.flowers.push_back({h["id"_v].get(),
                                 owner,
                                 {h["x"_v].get().real(), h["y"_v].get().real()},
                                 night,
                                 NameOf(object)});
        }
    }
    for (Inst i : with(obj_item_parent))
    {
        const Value id = i["id"_v].get();
        if (VarOr(id, "move_speed"_v, Value(0)) > Value(kRestingSpeed))
        {
            continue;  // in flight
        }
        const Value object = i["object_index"_v].get();
        Loose item{id, object.real(), 1, At(id), NameOf(object)};
        if (IsA(object, {obj_item_sack}))
        {
            item.type = asset_get_index(VarOr(id, "item_name"_v, Value("noone"))).real();
            item.count = VarOr(id, "item_numb"_v, Value(1)).toInt();
            item.name = "a sack of " + NameOf(item.type);
            // A sack is picked up through its handle, high above it, and through no other.
            const Value handle = VarOr(id, "handle_id"_v, Value(noone));
            if (instance_exists(handle).truthy())
            {
                item.at = At(handle);
            }
        }
        if (item.type >= 0)
        {
            s.items.push_back(item);
        }
    }
    for (Inst d : with(obj_door_parent))
    {
        const Value id = d["id"_v].get();
        Blocker b;
        b.kind = Kind::HouseDoor;
        b.id = id;
        b.name = NameOf(d["object_index"_v].get());
        b.at = At(id);
        b.handleId = VarOr(id, "handle_id"_v, Value(noone));
        b.handle = {b.at.x, b.at.y - kHandRise};
        b.closed = !d["isDoorOpen"_v].get().truthy();
        b.locked = d["lock"_v].get().truthy();
        b.input = d["input_item"_v].get().real();
        b.needs = d["item_change_limit"_v].get().toInt() - d["item_changed_numb"_v].get().toInt();
        b.cells = CellsOf(b.at.x - 120, b.at.y - 10, b.at.x + 120, b.at.y + 10);
        // Its leaves are walls of its own, which it slides out of the doorway.
        for (const Var leaf : {"door_left"_v, "door_right"_v})
        {
            pieces.insert(VarOr(id, leaf, Value(noone)).real());
        }
        s.blockers.push_back(b);
    }
    for (const Obj controller : {obj_toggleDoor_h_controller, obj_toggleDoor_v_controller})
    {
        for (Inst t : with(controller))
        {
            const Value id = t["id"_v].get();
            const Value body = t["door_id"_v].get();
            Blocker b;
            b.kind = Kind::ToggleDoor;
            b.id = id;
            b.name = NameOf(controller);
            b.at = At(id);
            b.closed = Switched(id);
            s.switched[id.real()] = b.closed;
            b.cells = instance_exists(body).truthy() ? BoxCells(body) : BoxCells(id);
            if (instance_exists(body).truthy())
            {
                pieces.insert(body.real());
            }
            s.blockers.push_back(b);
        }
    }
    for (Inst k : with(obj_magicDoor_parent))
    {
        const Value id = k["id"_v].get();
        pieces.insert(id.real());
        const bool blue = k["key_type"_v].get() == Value("blue");
        const int keys = k["key_numb"_v].get().toInt();
        if (k["object_index"_v].get() == Value(obj_chest))
        {
            s.chests.push_back({id, BoxCentre(id), keys, k["item_name"_v].get().real()});
            continue;
        }
        Blocker b;
        b.kind = Kind::KeyDoor;
        b.id = id;
        b.name = NameOf(k["object_index"_v].get());
        b.at = BoxCentre(id);
        b.blue = blue;
        b.keys = keys;
        b.cells = BoxCells(id);
        s.blockers.push_back(b);
    }
    for (Inst w : with(obj_woodBox))
    {
        const Value id = w["id"_v].get();
        pieces.insert(id.real());
        Blocker b;
        b.kind = Kind::Box;
        b.id = id;
        b.name = "obj_woodBox";
        b.at = BoxCentre(id);
        b.holds = w["item_obj_index"_v].get().real();
        b.cells = BoxCells(id);
        s.blockers.push_back(b);
    }
    for (Inst l : with(obj_lever))
    {
        const Value id = l["id"_v].get();
        const Value handle = VarOr(id, "handle_id"_v, Value(noone));
        if (!instance_exists(handle).truthy())
        {
            continue;
        }
        Lever lever{id, handle, At(handle), ListOf(id, "activate_inst_list"_v)};
        for (const double t : lever.targets)
        {
            lever.spawns |=
                instance_exists(t).truthy() && IsA(of(t)["object_index"_v].get(), {obj_foxSpowner});
            s.switched[t] = Switched(t);
        }
        s.levers.push_back(lever);
    }
    for (Inst g : with(obj_toggleSign_controller))
    {
        const Value id = g["id"_v].get();
        AndGate gate{ListOf(id, "input_inst_list"_v), g["activate_inst"_v].get().real()};
        for (const double t : gate.inputs)
        {
            s.switched[t] = Switched(t);
        }
        if (instance_exists(gate.output).truthy())
        {
            s.switched[gate.output] = Switched(gate.output);
        }
        s.gates.push_back(gate);
    }
    for (Inst v : with(Value(-3)))  // all: the traders are villagers of several families
    {
        const Value id = v["id"_v].get();
        if (!variable_instance_exists(id, "return_item").truthy() ||
            !variable_instance_exists(id, "input_item").truthy() ||
            !variable_instance_exists(id, "item_change_limit").truthy() ||
            IsA(v["object_index"_v].get(), {obj_door_parent}) ||
            (!huntersTrade && IsHunter(v["object_index"_v].get())))
        {
            continue;
        }
        const Value input = v["input_item"_v].get();
        const Value output = v["return_item"_v].get();
        if (input == Value(noone) || output == Value(noone) || input < Value(0) ||
            output < Value(0))
        {
            continue;
        }
        const int limit = std::max(1, v["item_change_limit"_v].get().toInt());
        const int made = VarOr(id, "item_changed_numb"_v, Value(0)).toInt();
        s.traders.push_back({id,
                             {Num(id, "x"_v), Num(id, "y"_v) - kTradeRise},
                             input.real(),
                             output.real(),
                             std::max(1, limit - made),
                             NameOf(v["object_index"_v].get())});
    }
    // A lit stove burns what its fire volume meets: the part of the volume beside the stove's
    // own box (a wall), above its foot (a stove may stand on the floor's wall), is where an item
    // thrown meets it.
    for (Inst st : with(obj_stove))
    {
        if (st["fire"_v].get() != Value(true))
        {
            continue;
        }
        const Value id = st["id"_v].get();
        const Value fire =
            instance_nearest(Num(id, "x"_v), Num(id, "y"_v) - kFireRise, obj_fireCollition);
        if (fire == Value(noone))
        {
            continue;
        }
        const double left = std::max(Num(fire, "bbox_left"_v), Num(id, "bbox_right"_v));
        const double right = Num(fire, "bbox_right"_v);
        const double top = Num(fire, "bbox_top"_v);
        const double bottom = std::min(Num(fire, "bbox_bottom"_v), Num(id, "bbox_bottom"_v));
        s.stoves.push_back({id, left < right && top < bottom
                                    ? Point{(left + right) / 2, (top + bottom) / 2}
                                    : BoxCentre(fire)});
    }
    for (Inst sp : with(obj_itemSpowner))
    {
        const Value id = sp["id"_v].get();
        if (VarOr(id, "activate_limit"_v, Value(0)) > Value(0))
        {
            s.spawners.push_back({id, VarOr(id, "item"_v, Value(noone)).real()});
        }
    }
    for (Inst w : with(obj_wall))
    {
        const Value id = w["id"_v].get();
        if (pieces.count(id.real()) == 0)
        {
            for (const Cell& c : BoxCells(id))
            {
                s.walls.insert(c);
            }
        }
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// What to do next: targets, and the plan that chooses them
// ---------------------------------------------------------------------------------------------

enum class Goal
{
    Take,   // a handle pressed with E until its owner or itself is gone
    Pick,   // an item picked up with E held
    Open,   // a door's handle pressed with E until the door stands open
    Pull,   // a lever's handle pressed with E once
    Throw,  // an item of the inventory thrown at a piece (chosen with the wheel, the button)
    Box,    // walked into (a room jump's switch)
    Gate,   // touched (a night gate)
};

// Where a thrown item goes: a locked door, a trader's area, a stove's fire, a box.
enum class Into
{
    Door,
    Trader,
    Stove,
    Box,
};

struct Target
{
    Goal goal = Goal::Take;
    Value id;     // the handle, the item, the box or the gate; the piece thrown at
    Value owner;  // what a handle belongs to
    std::string what;
    Point at;  // where the hand (Take, Pick, Open, Pull) or the body (Box, Gate) should be; the
               // point thrown at
    double item = -1;  // Throw, Pick: the item type
    Into into = Into::Door;
    // Throw into a trader: the other traders that take the item thrown, and those that take what
    // it gives back for it (while the walker wants none of what they give).
    std::vector<Value> takeThrown{};
    std::vector<Value> takeReturned{};

    std::string Said() const { return what + " at " + Where(at); }
};

bool ByHand(Goal goal)
{
    return goal != Goal::Box && goal != Goal::Gate;
}

// Whether the goal is a handle pressed once with E at a time (not an item held for, nor a throw).
bool Pressed(Goal goal)
{
    return goal == Goal::Take || goal == Goal::Open || goal == Goal::Pull;
}

// A thrown item hurts with a blow (1.5 times this sprite, about a point up to 50 pixels ahead of
// the item along its flight), and a breakable piece (a box, a stone, a wooden wall) is hurt by a
// blow that comes within 10 pixels of its box.
constexpr const char* kThrownBlowSprite = "spr_npc_saw_hitBox";
constexpr double kThrownBlowScale = 1.5;
constexpr double kBreakableMargin = 10;
constexpr double kFlightStep = 8;  // the flight is followed this many pixels at a time
// The villagers, whose bodies a blow hurts: 100 pixels wide and up to 200 tall above the feet.
const Obj kVillagers[] = {obj_npc_rabbit,        obj_npc_carrotRabbit,   obj_npc_rabbit_baby,
                          obj_npc_rabbit_worker, obj_npc_rabbit_crusher, obj_npc_fish,
                          obj_npc_fish_dancing,  obj_npc_grassCrab,      obj_npc_leafHider,
                          obj_npc_sheepWorker,   obj_npc_autoSeller,     obj_npc_catGuard,
                          obj_npc_corn};
constexpr double kVillagerHalf = 50;
constexpr double kVillagerTall = 200;

// Whether the blow of an item thrown from `hand` to `at` keeps off every breakable piece but
// `piece` on its way there, by `slack` besides (a stone on the way lets out the monster it
// holds, and a box another's item), and off every villager's body but `piece`'s; with
// `breakables` false, off the villagers alone.
bool SparesOthers(Point hand, Point at, const Value& piece, double slack, bool breakables = true)
{
    const Value sprite = asset_get_index(kThrownBlowSprite);
    const double halfWide =
        sprite_get_width(sprite).real() * kThrownBlowScale / 2 + kBreakableMargin + slack;
    const double halfTall =
        sprite_get_height(sprite).real() * kThrownBlowScale / 2 + kBreakableMargin + slack;
    const auto reachOf = [&](const Value& id, double by) {
        return Area{Num(id, "bbox_left"_v) - halfWide + by, Num(id, "bbox_top"_v) - halfTall + by,
                    Num(id, "bbox_right"_v) + halfWide - by,
                    Num(id, "bbox_bottom"_v) + halfTall - by};
    };
    // The flight ends where its blow meets the piece thrown at.
    const double d = Distance(hand, at);
    std::vector<Point> flight;
    const bool aimed = instance_exists(piece).truthy();
    const Area end = aimed ? reachOf(piece, slack) : Area{};
    for (double s = 0; s <= d; s += kFlightStep)
    {
        flight.push_back({hand.x + (at.x - hand.x) * s / d, hand.y + (at.y - hand.y) * s / d});
        if (aimed && end.Holds(flight.back()))
        {
            break;
        }
    }
    const auto meets = [&](const Area& reach) {
        return std::any_of(flight.begin(), flight.end(), [&](Point p) { return reach.Holds(p); });
    };
    for (Inst w : with(obj_wall_breakable))
    {
        const Value id = w["id"_v].get();
        if (breakables && id != piece && meets(reachOf(id, 0)))
        {
            return false;
        }
    }
    // A villager's body takes the blow of a weapon thrown through it, and stops its flight.
    for (const Obj type : kVillagers)
    {
        for (Inst v : with(type))
        {
            const double x = v["x"_v].get().real();
            const double y = v["y"_v].get().real();
            if (v["id"_v].get() != piece &&
                meets(Area{x - kVillagerHalf - halfWide, y - kVillagerTall - halfTall,
                           x + kVillagerHalf + halfWide, y + halfTall}))
            {
                return false;
            }
        }
    }
    return true;
}

// An item thrown from `hand` at the point `at` of the piece `piece` flies there with no wall on
// the way short of the piece itself (a stove or a box is a wall of its own), from within the
// throwing distance (widened by `slack`); at a door, from in front of its doorway. It is thrown
// from the hand, never from under a wall (where it would start at the feet), and its blow keeps
// off the breakable pieces it is not thrown at by `spare`.
bool ClearThrow(Point hand, Point at, const Value& piece, Into into, double slack, double spare = 0)
{
    const double d = Distance(hand, at);
    const double near = into == Into::Door ? kThrowNear : kThrowNear * 0.75;
    const double far = into == Into::Door ? kThrowFar : kThrowReach;
    if (d < near - slack || d > far + slack ||
        (into == Into::Door && std::abs(hand.x - at.x) > kCell / 2 + slack) ||
        collision_line(hand.x, hand.y + kHandRise, hand.x, hand.y, obj_wall, true, true) !=
            Value(noone) ||
        !SparesOthers(hand, at, piece, spare))
    {
        return false;
    }
    const double shortOf = 1 - kCell * (into == Into::Door ? 1.5 : 0.25) / d;
    const Point before{hand.x + (at.x - hand.x) * shortOf, hand.y + (at.y - hand.y) * shortOf};
    const Value wall = collision_line(hand.x, hand.y, before.x, before.y, obj_wall, true, true);
    return wall == Value(noone) || (wall == piece && into != Into::Stove);
}

// The cells the target is reached from.
bool GoalCell(const Target& t, Point centre)
{
    if (t.goal == Goal::Throw)
    {
        return ClearThrow(Hand(centre), t.at, t.owner, t.into, 0, kPass / 2);
    }
    if (ByHand(t.goal))
    {
        return Distance(Hand(centre), t.at) <= kHandGoal;
    }
    return Distance(centre, t.at) <= (t.goal == Goal::Box ? 1.0 : 1.6) * kCell;
}

// The exit the room is left by: its switch (a room jump's trigger box) or its gate.
std::vector<Target> ExitTargets(const Exit& exit)
{
    std::vector<Target> found;
    const Value door = exit.id;
    if (!instance_exists(door).truthy())
    {
        return found;
    }
    if (exit.nightGate)
    {
        found.push_back({Goal::Gate, door, noone, "the night gate", At(door)});
        return found;
    }
    const Value trigger = of(door)["triger_inst"_v].get();
    for (Inst b : with(obj_trigerBox))
    {
        if (b["id"_v].get() == trigger || b["activate_inst"_v].get() == trigger)
        {
            found.push_back({Goal::Box, b["id"_v].get(), noone, "the exit's switch",
                             BoxCentre(b["id"_v].get())});
        }
    }
    return found;
}

// The room's puzzle as far as the walker has come: what it has done, given up and found out of
// reach, and the plan of the next thing to do.
class Puzzle
{
public:
    Puzzle(const Exit& exit, Use use, bool huntersTrade)
        : exit_(exit), use_(use), huntersTrade_(huntersTrade)
    {}

    // The next target of a player standing at `me`, or the fault when none is left.
    std::variant<Target, std::string> Next(const WalkGrid& grid, Point me)
    {
        sight_ = Look(huntersTrade_);
        held_ = Inventory();
        unreached_.clear();
        traderAway_ = false;
        const std::optional<Cell> start = grid.Nearest(me);
        if (!start)
        {
            return std::string("the player stands on no free cell at " + Where(me));
        }
        start_ = *start;
        reach_ = grid.From(*start);
        grid_ = &grid;
        pieceAt_ = BlockerCells();
        if (auto t = Choose())
        {
            return *t;
        }
        return Needs();
    }

    void Done(const Target& t) { done_.insert(t.id.real()); }
    // Whether the last choice found a trader to give an item to out of reach: it walks about,
    // and may come back.
    bool TraderAway() const { return traderAway_; }
    // A target reached: a lever is pulled (and may be again), an item thrown (and more may be),
    // the rest done.
    void Taken(const Target& t)
    {
        ++taken_;
        if (t.goal == Goal::Pull)
        {
            ++pulls_[t.owner.real()];
        }
        else if (t.goal != Goal::Throw)
        {
            Done(t);
        }
    }
    void Missed(const Target& t, const std::string& why)
    {
        missed_.push_back(t.Said() + ": " + why);
        Done(t);
    }
    void Thrown(const Value& at) { ++throws_[at.real()]; }

    // The slot to let go of before an item of type `type` is picked up: a full row throws the
    // selected stack out in a sack, so a player chooses one that nothing in the room takes (the
    // locked doors, the traders, the lit stoves, the boxes). -1 while the row has room.
    int Spare(double type) const
    {
        const Value list = global["item_list"_v];
        const int n = ds_list_size(list).toInt();
        std::vector<double> slots;
        for (int i = 0; i < n; ++i)
        {
            const Value name = ds_map_find_value(ds_list_find_value(list, i), "name");
            if (name == Value("noone") || asset_get_index(name).real() == type)
            {
                return -1;
            }
            slots.push_back(asset_get_index(name).real());
        }
        std::set<double> taken;
        for (const Blocker& b : sight_.blockers)
        {
            taken.insert(b.input);
            if (b.kind == Kind::Box)
            {
                taken.insert(Value(obj_item_hammer).real());
            }
        }
        for (const Trader& t : sight_.traders)
        {
            taken.insert(t.input);
        }
        for (const Cooking& c : kCookings)
        {
            taken.insert(sight_.stoves.empty() ? -1 : Value(c.from).real());
        }
        for (size_t i = 0; i < slots.size(); ++i)
        {
            if (taken.count(slots[i]) == 0)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // A target chosen: the last few are told with a fault.
    void Chosen(const Target& t)
    {
        tried_.push_back(t.Said());
        if (tried_.size() > kTold)
        {
            tried_.erase(tried_.begin());
        }
    }

    // What the exit asks for against what was had, and what could not be had.
    std::string Needs() const
    {
        std::ostringstream out;
        if (exit_.nightGate && instance_exists(exit_.id).truthy())
        {
            out << "the night gate needs " << of(exit_.id)["key_numb"_v].get().text()
                << " night flowers, " << global["nightFlower"_v].get().text() << " picked";
        }
        else
        {
            out << "the exit's switch is not reached";
        }
        out << " (" << taken_ << " things done, blood flowers "
            << global["bloodFlower"_v].get().text() << ")";
        for (const std::string& why : unreached_)
        {
            out << "; " << why;
        }
        for (const std::string& why : missed_)
        {
            out << "; " << why;
        }
        if (!tried_.empty())
        {
            out << "; tried last: " << Join(tried_, ", ");
        }
        return out.str();
    }

private:
    bool Settled(const Value& id) const { return done_.count(id.real()) != 0; }

    int GateNeeds() const
    {
        if (!exit_.nightGate || !instance_exists(exit_.id).truthy())
        {
            return 0;
        }
        return std::max(
            0, of(exit_.id)["key_numb"_v].get().toInt() - global["nightFlower"_v].get().toInt());
    }

    // Whether a target is reached from a cell the player reaches now, and the steps there.
    std::optional<int> Steps(const Target& t) const
    {
        std::optional<int> best;
        for (const auto& [c, n] : reach_.steps)
        {
            if ((!best || n < *best) && GoalCell(t, WalkGrid::Centre(c)))
            {
                best = n;
            }
        }
        return best;
    }

    // The nearest of the targets that the player reaches now; the others are noted as out of
    // reach.
    std::optional<Target> Nearest(const std::vector<Target>& targets)
    {
        std::optional<Target> best;
        int bestSteps = 0;
        for (const Target& t : targets)
        {
            if (Settled(t.id))
            {
                continue;
            }
            const std::optional<int> steps = Steps(t);
            if (!steps)
            {
                unreached_.push_back(t.Said() + ": no route");
                traderAway_ = traderAway_ || (t.goal == Goal::Throw && t.into == Into::Trader);
            }
            else if (!best || *steps < bestSteps)
            {
                best = t;
                bestSteps = *steps;
            }
        }
        return best;
    }

    std::vector<Target> FlowerTargets(bool night) const
    {
        std::vector<Target> found;
        for (const Flower& f : sight_.flowers)
        {
            if (f.night == night && !Settled(f.handle))
            {
                found.push_back({Goal::Take, f.handle, f.owner, f.name, f.at});
            }
        }
        return found;
    }

    int Held(double type) const
    {
        const auto h = held_.find(type);
        return h == held_.end() ? 0 : h->second;
    }

    // ---- the way: what stands between the player and a goal ----

    // Where the piece on a cell is, by index into the sight's blockers; -1 for none.
    std::map<Cell, size_t> BlockerCells() const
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

    int PassCost(const Blocker& b) const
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

    // The way from the player to the first cell where `goal` holds, with the closed pieces on it
    // passable at a cost (the toggle doors as `closedToggles` says, when given): the pieces it
    // passes, in order, and its cost; none when no way is found even so.
    struct Passage
    {
        std::vector<size_t> pieces;
        int cost = -1;
    };
    Passage Across(const std::function<bool(Cell)>& goal,
                   const std::map<double, bool>* toggles = nullptr,
                   std::optional<Cell> from = std::nullopt) const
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

    std::function<bool(Cell)> Reaches(const std::vector<Target>& targets) const
    {
        return [targets](Cell c) {
            return std::any_of(targets.begin(), targets.end(),
                               [&](const Target& t) { return GoalCell(t, WalkGrid::Centre(c)); });
        };
    }

    // ---- the items: what the locked doors take and where it comes from ----

    // The items wanted (by type) for the doors `doors`: what they take, and what makes it when
    // too few lie about or are held: the traders' wares, what a lit stove makes (pop corn of corn,
    // a lit torch of an unlit one), the hammer of a box, the blood flowers of a chest.
    std::map<double, int> Wants(const std::vector<size_t>& doors, int* blood) const
    {
        std::map<double, int> wants;
        for (const size_t i : doors)
        {
            const Blocker& b = sight_.blockers[i];
            if (b.kind == Kind::HouseDoor && b.locked && b.input >= 0)
            {
                wants[b.input] += b.needs;
            }
        }
        std::map<double, int> have;
        for (const auto& [type, n] : held_)
        {
            have[type] += n;
        }
        for (const Loose& l : sight_.items)
        {
            have[l.type] += l.count;
        }
        for (int round = 0; round < 4; ++round)
        {
            std::map<double, int> more;
            for (const auto& [type, n] : wants)
            {
                int shortOf = n - have[type];
                // The traders whose input is at hand first: another's may be locked away.
                for (const bool atHand : {true, false})
                {
                    for (const Trader& t : sight_.traders)
                    {
                        if (shortOf > 0 && t.output == type && t.input != type &&
                            (have[t.input] > 0) == atHand)
                        {
                            const int trades = std::min(shortOf, t.left);
                            more[t.input] += trades;
                            shortOf -= trades;
                        }
                    }
                }
                for (const Cooking& c : kCookings)
                {
                    if (shortOf > 0 && type == Value(c.made).real() && !sight_.stoves.empty())
                    {
                        more[Value(c.from).real()] += shortOf;
                        shortOf = 0;
                    }
                }
                for (const Blocker& b : sight_.blockers)
                {
                    if (shortOf > 0 && b.kind == Kind::Box && b.holds == type)
                    {
                        more[Value(obj_item_hammer).real()] =
                            std::max(1, more[obj_item_hammer.index]);
                        --shortOf;
                    }
                }
                for (const Chest& c : sight_.chests)
                {
                    if (shortOf > 0 && c.holds == type)
                    {
                        *blood = std::max(*blood, c.keys);
                        --shortOf;
                    }
                }
            }
            bool grew = false;
            for (const auto& [type, n] : more)
            {
                if (wants[type] < n)
                {
                    wants[type] = n;
                    grew = true;
                }
            }
            if (!grew)
            {
                break;
            }
        }
        return wants;
    }

    // The next use of the items for the doors `doors`: an item wanted picked up, one held thrown
    // at a door that takes it, traded, cooked, or a box broken, whichever is nearest.
    std::optional<Target> UseItems(const std::vector<size_t>& doors, int* blood)
    {
        const std::map<double, int> wants = Wants(doors, blood);
        if (wants.empty())
        {
            return std::nullopt;
        }
        std::vector<Target> options;
        for (const Loose& l : sight_.items)
        {
            const auto w = wants.find(l.type);
            if (w != wants.end() && w->second > 0 && Held(l.type) < w->second)
            {
                options.push_back({Goal::Pick, l.id, noone, l.name, l.at, l.type});
            }
        }
        for (const size_t i : doors)
        {
            const Blocker& b = sight_.blockers[i];
            if (b.kind == Kind::HouseDoor && b.locked && b.input >= 0 && Held(b.input) > 0 &&
                ThrowsLeft(b.id))
            {
                Target t{Goal::Throw, b.id, b.id, "locked " + b.name, b.at};
                t.item = b.input;
                t.into = Into::Door;
                options.push_back(t);
            }
        }
        for (const Trader& tr : sight_.traders)
        {
            const auto w = wants.find(tr.output);
            if (w != wants.end() && Held(tr.output) < w->second && Held(tr.input) > 0 &&
                ThrowsLeft(tr.id))
            {
                Target t{Goal::Throw, tr.id, tr.id, "the trader " + tr.name, tr.area};
                t.item = tr.input;
                t.into = Into::Trader;
                for (const Trader& other : sight_.traders)
                {
                    const auto give = wants.find(other.output);
                    if (other.id == tr.id ||
                        (give != wants.end() && Held(other.output) < give->second))
                    {
                        continue;
                    }
                    if (other.input == tr.input)
                    {
                        t.takeThrown.push_back(other.id);
                    }
                    if (other.input == tr.output)
                    {
                        t.takeReturned.push_back(other.id);
                    }
                }
                options.push_back(t);
            }
        }
        for (const Cooking& c : kCookings)
        {
            const double made = Value(c.made).real();
            const double from = Value(c.from).real();
            const auto wanted = wants.find(made);
            if (wanted == wants.end() || Held(made) >= wanted->second || Held(from) == 0)
            {
                continue;
            }
            for (const Stove& st : sight_.stoves)
            {
                if (ThrowsLeft(st.id))
                {
                    Target t{Goal::Throw, st.id, st.id, "the lit stove", st.fire};
                    t.item = from;
                    t.into = Into::Stove;
                    options.push_back(t);
                }
            }
        }
        const double hammer = Value(obj_item_hammer).real();
        if (Held(hammer) > 0)
        {
            for (const Blocker& b : sight_.blockers)
            {
                const auto w = wants.find(b.holds);
                if (b.kind == Kind::Box && w != wants.end() && Held(b.holds) < w->second &&
                    ThrowsLeft(b.id))
                {
                    Target t{Goal::Throw, b.id, b.id, "the box", b.at};
                    t.item = hammer;
                    t.into = Into::Box;
                    options.push_back(t);
                }
            }
        }
        // An item spawner drops a sack of its item each time a lever switches it on.
        for (const Spawner& sp : sight_.spawners)
        {
            const auto w = wants.find(sp.item);
            if (w == wants.end() || Held(sp.item) >= w->second)
            {
                continue;
            }
            for (const Lever& l : sight_.levers)
            {
                if (std::find(l.targets.begin(), l.targets.end(), sp.id.real()) !=
                        l.targets.end() &&
                    PullsLeft(l.id))
                {
                    options.push_back({Goal::Pull, l.handle, l.id,
                                       "the lever of the spawner of " + NameOf(Value(sp.item)),
                                       l.at});
                }
            }
        }
        if (std::optional<Target> t = Nearest(options))
        {
            return t;
        }
        return ToTrader(options);
    }

    // A trader walks about, and a door it walked through may shut behind it: the way to a trader
    // out of reach opens the door, closed but not locked, that stands on it.
    std::optional<Target> ToTrader(const std::vector<Target>& options)
    {
        for (const Target& t : options)
        {
            if (t.goal != Goal::Throw || t.into != Into::Trader)
            {
                continue;
            }
            for (const size_t i : Across(Reaches({t})).pieces)
            {
                const Blocker& b = sight_.blockers[i];
                if (b.kind == Kind::HouseDoor && b.closed && !b.locked &&
                    instance_exists(b.handleId).truthy())
                {
                    const Target open{Goal::Open, b.handleId, b.id, b.name, b.handle};
                    if (Steps(open))
                    {
                        return open;
                    }
                }
            }
        }
        return std::nullopt;
    }

    bool PullsLeft(const Value& lever) const
    {
        const auto p = pulls_.find(lever.real());
        return p == pulls_.end() || p->second < kPullsPerLever;
    }

    bool ThrowsLeft(const Value& at) const
    {
        const auto t = throws_.find(at.real());
        return t == throws_.end() || t->second < kThrowsPerTarget;
    }

    // ---- the switches: which levers to pull ----

    // What the toggle doors come to when the levers in `pulled` are pulled once more each (by
    // their links, the AND gates' included): closed or not, by controller.
    std::map<double, bool> Toggled(const std::vector<bool>& pulled) const
    {
        std::map<double, bool> state = sight_.switched;
        std::map<double, bool> flipped;
        for (size_t i = 0; i < sight_.levers.size(); ++i)
        {
            if (pulled[i])
            {
                for (const double t : sight_.levers[i].targets)
                {
                    flipped[t] = !flipped[t];
                }
            }
        }
        for (auto& [id, on] : state)
        {
            on = on != flipped[id];
        }
        // An AND gate flips its output when its result changes; gates that feed gates settle
        // in a few rounds.
        for (int round = 0; round < 3; ++round)
        {
            std::map<double, bool> out = state;
            for (const AndGate& g : sight_.gates)
            {
                const auto result = [&](const std::map<double, bool>& of) {
                    return std::all_of(g.inputs.begin(), g.inputs.end(), [&](double in) {
                        const auto s = of.find(in);
                        return s != of.end() && s->second;
                    });
                };
                if (result(state) != result(sight_.switched) && out.count(g.output) != 0)
                {
                    out[g.output] = !(state.at(g.output));
                }
            }
            state = out;
        }
        return state;
    }

    // The pulls that bring the way to `goal` past the fewest closed pieces: a search over the
    // levers the player reaches, each pulled once or not, the player standing by the last lever
    // pulled. The first pull of the best, when it passes fewer than the way does now.
    // With `everyDoor`, each toggle door left closed counts as a piece passed.
    std::optional<Target> Pulls(const std::function<bool(Cell)>& goal, bool everyDoor = false)
    {
        const size_t n = std::min<size_t>(sight_.levers.size(), kMaxLevers);
        if (n == 0)
        {
            return std::nullopt;
        }
        const auto closedDoors = [&](const std::map<double, bool>& toggles) {
            int closed = 0;
            for (const Blocker& b : sight_.blockers)
            {
                const auto t = toggles.find(b.id.real());
                closed +=
                    everyDoor && b.kind == Kind::ToggleDoor && t != toggles.end() && t->second;
            }
            return closed * kPassSwitched;
        };
        const int now = Across(goal).cost + closedDoors(sight_.switched);
        struct State
        {
            std::vector<bool> pulled;
            Cell at;
            int first = -1;  // the lever pulled first on the way here
            int pulls = 0;
        };
        std::optional<State> best;
        int bestCost = now < 0 ? INT32_MAX : now;
        std::set<std::pair<std::vector<bool>, Cell>> seen;
        std::deque<State> next = {{std::vector<bool>(sight_.levers.size(), false), start_}};
        constexpr size_t kStates = 4096;
        while (!next.empty() && seen.size() < kStates)
        {
            const State s = next.front();
            next.pop_front();
            if (!seen.insert({s.pulled, s.at}).second)
            {
                continue;
            }
            const std::map<double, bool> toggles = Toggled(s.pulled);
            if (s.pulls > 0)
            {
                const Passage p = Across(goal, &toggles, s.at);
                int spawners = 0;
                for (size_t i = 0; i < n; ++i)
                {
                    spawners += s.pulled[i] && sight_.levers[i].spawns ? kSpawnerPull : 0;
                }
                const int cost =
                    p.cost < 0 ? INT32_MAX : p.cost + spawners + 4 * s.pulls + closedDoors(toggles);
                if (cost < bestCost)
                {
                    best = s;
                    bestCost = cost;
                }
            }
            // The levers reached from here with the doors as they now stand.
            const std::map<Cell, size_t>& pieceAt = pieceAt_;
            const Search reach = Cheapest(
                grid_->Across(), grid_->Down(), s.at,
                [&](Cell c) {
                    const auto p = pieceAt.find(c);
                    if (p != pieceAt.end())
                    {
                        const Blocker& b = sight_.blockers[p->second];
                        if (b.kind == Kind::ToggleDoor)
                        {
                            const auto t = toggles.find(b.id.real());
                            return t != toggles.end() && t->second ? -1 : 0;
                        }
                        return b.closed ? -1 : 0;
                    }
                    return grid_->Free(c) ? 0 : -1;
                },
                {}, true);
            for (size_t i = 0; i < n; ++i)
            {
                if (!PullsLeft(sight_.levers[i].id))
                {
                    continue;
                }
                Target pull{Goal::Pull, sight_.levers[i].handle, sight_.levers[i].id, "",
                            sight_.levers[i].at};
                std::optional<Cell> from;
                reach.ForEach([&](Cell c, int steps) {
                    if ((!from || steps < reach.To(*from)) && GoalCell(pull, WalkGrid::Centre(c)))
                    {
                        from = c;
                    }
                });
                if (!from)
                {
                    continue;
                }
                State t = s;
                t.pulled[i] = !t.pulled[i];
                t.at = *from;
                t.first = s.first < 0 ? static_cast<int>(i) : s.first;
                ++t.pulls;
                next.push_back(t);
            }
        }
        if (!best)
        {
            return std::nullopt;
        }
        const Lever& lever = sight_.levers[static_cast<size_t>(best->first)];
        return Target{Goal::Pull, lever.handle, lever.id,
                      NameOf(of(lever.id)["object_index"_v].get()), lever.at};
    }

    // ---- choosing ----

    // What opens the piece `b` on the way: its handle, its items, its flowers, its switches.
    std::optional<Target> Open(const Blocker& b, const std::function<bool(Cell)>& goal,
                               bool* flowersElsewhere)
    {
        switch (b.kind)
        {
            case Kind::HouseDoor:
            {
                if (!b.locked && instance_exists(b.handleId).truthy() && !Settled(b.handleId))
                {
                    const Target t{Goal::Open, b.handleId, b.id, b.name, b.handle};
                    if (Steps(t))
                    {
                        return t;
                    }
                }
                return std::nullopt;
            }
            case Kind::ToggleDoor:
                return Pulls(goal);
            case Kind::KeyDoor:
            {
                if (std::optional<Target> t = Nearest(FlowerTargets(b.blue)))
                {
                    return t;
                }
                // Too few night flowers left in the room for the door: the boxes and chests that
                // hold a night button.
                const int needs = b.keys - global["nightFlower"_v].get().toInt();
                if (b.blue && NightSources() < needs)
                {
                    int blood = 0;
                    if (std::optional<Target> t = HiddenFlowers(&blood))
                    {
                        return t;
                    }
                    if (blood > global["bloodFlower"_v].get().toInt())
                    {
                        if (std::optional<Target> t = Nearest(FlowerTargets(false)))
                        {
                            return t;
                        }
                    }
                }
                // The flowers that none in reach gives: a box that holds one, broken with the
                // hammer.
                const std::set<double> flowers =
                    b.blue ? std::set<double>{Value(obj_nightFlower).real(),
                                              Value(obj_nightButton).real()}
                           : std::set<double>{Value(obj_bloodFlower).real()};
                if (std::optional<Target> t = Nearest(Breaks(flowers)))
                {
                    return t;
                }
                *flowersElsewhere = true;
                return std::nullopt;
            }
            case Kind::Box:
            {
                const double hammer = Value(obj_item_hammer).real();
                if (Held(hammer) > 0 && ThrowsLeft(b.id))
                {
                    Target t{Goal::Throw, b.id, b.id, "the box", b.at};
                    t.item = hammer;
                    t.into = Into::Box;
                    if (Steps(t))
                    {
                        return t;
                    }
                }
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // A box broken with a held hammer: the targets for the boxes that hold one of `types`.
    std::vector<Target> Breaks(const std::set<double>& types) const
    {
        std::vector<Target> found;
        const double hammer = Value(obj_item_hammer).real();
        for (const Blocker& b : sight_.blockers)
        {
            if (b.kind == Kind::Box && types.count(b.holds) != 0 && Held(hammer) > 0 &&
                ThrowsLeft(b.id))
            {
                Target t{Goal::Throw, b.id, b.id, "the box", b.at};
                t.item = hammer;
                t.into = Into::Box;
                found.push_back(t);
            }
        }
        return found;
    }

    // A hammer lying in reach in a room of wood boxes, while none is held: the boxes break with
    // it.
    std::optional<Target> Hammer()
    {
        const double hammer = Value(obj_item_hammer).real();
        const bool boxes = std::any_of(sight_.blockers.begin(), sight_.blockers.end(),
                                       [](const Blocker& b) { return b.kind == Kind::Box; });
        if (Held(hammer) > 0 || !boxes)
        {
            return std::nullopt;
        }
        std::vector<Target> found;
        for (const Loose& l : sight_.items)
        {
            if (l.type == hammer)
            {
                found.push_back({Goal::Pick, l.id, noone, l.name, l.at, l.type});
            }
        }
        std::optional<Target> t = Nearest(found);
        unreached_.clear();
        return t;
    }

    // The night flowers the room still gives loose: the open flowers not yet picked and the night
    // buttons not yet pressed.
    static int NightSources()
    {
        int sources = instance_number(obj_nightFlower).toInt();
        for (Inst b : with(obj_nightButton))
        {
            sources += instance_exists(b["light"_v].get()).truthy() ? 1 : 0;
        }
        return sources;
    }

    // Where the night flowers come from that no flower of the room gives yet: the boxes and
    // chests that hold a flower or a night button.
    std::optional<Target> HiddenFlowers(int* blood)
    {
        const std::set<double> flowers = {Value(obj_nightFlower).real(),
                                          Value(obj_nightButton).real()};
        if (std::optional<Target> t = Nearest(Breaks(flowers)))
        {
            return t;
        }
        for (const Chest& c : sight_.chests)
        {
            if (flowers.count(c.holds) != 0)
            {
                *blood = std::max(*blood, c.keys);
            }
        }
        return std::nullopt;
    }

    std::optional<Target> Choose()
    {
        const bool every = use_ != Use::Needed;
        // The flowers first where every one is taken.
        if (every)
        {
            std::vector<Target> flowers = FlowerTargets(true);
            for (const Target& t : FlowerTargets(false))
            {
                flowers.push_back(t);
            }
            if (std::optional<Target> t = Nearest(flowers))
            {
                return t;
            }
        }
        if (std::optional<Target> t = Hammer())
        {
            return t;
        }
        // The goal: the exit once its gate is open, else the night flowers it asks for.
        const std::vector<Target> exits = ExitTargets(exit_);
        const int gate = GateNeeds();
        std::vector<Target> goals = gate > 0 ? FlowerTargets(true) : exits;
        int blood = 0;
        if (gate > 0)
        {
            if (std::optional<Target> t = Nearest(goals))
            {
                return t;
            }
            if (NightSources() < gate)
            {
                if (std::optional<Target> t = HiddenFlowers(&blood))
                {
                    return t;
                }
            }
        }
        if (blood > global["bloodFlower"_v].get().toInt())
        {
            if (std::optional<Target> t = Nearest(FlowerTargets(false)))
            {
                return t;
            }
        }
        if (goals.empty())
        {
            unreached_.push_back(gate > 0 ? "no night flower is left for the gate"
                                          : "the exit has no switch the player walks into");
            return std::nullopt;
        }
        // What stands in the way, the pieces the cheapest way passes: what opens the first that
        // can be opened now, after the items the locked doors among them take.
        for (int depth = 0; depth < 4; ++depth)
        {
            const std::function<bool(Cell)> goal = Reaches(goals);
            const Passage way = Across(goal);
            if (way.cost < 0)
            {
                unreached_.push_back("no way to " + goals.front().Said() +
                                     " even through the room's doors");
                break;
            }
            std::vector<size_t> doors = way.pieces;
            if (use_ == Use::Every)
            {
                for (size_t i = 0; i < sight_.blockers.size(); ++i)
                {
                    if (sight_.blockers[i].closed &&
                        std::find(doors.begin(), doors.end(), i) == doors.end())
                    {
                        doors.push_back(i);
                    }
                }
            }
            if (std::optional<Target> t = UseItems(doors, &blood))
            {
                return t;
            }
            // Every closed piece opened, where every one is: the doors to the hand, the switched
            // doors by their levers, the boxes with a held hammer.
            if (use_ == Use::Every)
            {
                std::set<double> anything;
                for (const Blocker& b : sight_.blockers)
                {
                    anything.insert(b.holds);
                }
                if (std::optional<Target> t = Nearest(Breaks(anything)))
                {
                    return t;
                }
                bool pulled = false;  // the switches are planned once for every door
                for (const size_t i : doors)
                {
                    const Blocker& b = sight_.blockers[i];
                    bool elsewhere = false;
                    if (b.kind == Kind::ToggleDoor && pulled)
                    {
                        continue;
                    }
                    pulled |= b.kind == Kind::ToggleDoor;
                    std::optional<Target> t =
                        b.kind == Kind::ToggleDoor ? Pulls(goal, true) : Open(b, goal, &elsewhere);
                    if (t && Steps(*t))
                    {
                        return t;
                    }
                }
                unreached_.clear();
            }
            if (blood > global["bloodFlower"_v].get().toInt())
            {
                if (std::optional<Target> t = Nearest(FlowerTargets(false)))
                {
                    return t;
                }
            }
            if (way.pieces.empty())
            {
                if (std::optional<Target> t = Nearest(goals))
                {
                    return t;
                }
                unreached_.push_back(goals.front().Said() + ": not reached from " +
                                     Where(WalkGrid::Centre(start_)));
                break;
            }
            bool flowersElsewhere = false;
            std::optional<size_t> flowerDoor;
            for (const size_t i : way.pieces)
            {
                const Blocker& b = sight_.blockers[i];
                if (std::optional<Target> t = Open(b, goal, &flowersElsewhere))
                {
                    return t;
                }
                if (flowersElsewhere && !flowerDoor)
                {
                    flowerDoor = i;
                }
                unreached_.push_back(b.name + " at " + Where(b.at) + " stands closed in the way" +
                                     (b.locked ? " (locked, " + std::to_string(b.needs) + " of " +
                                                     NameOf(b.input) + " to give)"
                                               : ""));
            }
            // The flowers a key door counts lie behind another piece: the way to them.
            if (flowerDoor)
            {
                std::vector<Target> flowers = FlowerTargets(sight_.blockers[*flowerDoor].blue);
                if (!flowers.empty())
                {
                    goals = flowers;
                    continue;
                }
            }
            break;
        }
        // Nothing on the way opens now: a closed door in reach that opens to the hand may lead to
        // what does (a lever behind it).
        std::vector<Target> doors;
        for (const Blocker& b : sight_.blockers)
        {
            if (b.kind == Kind::HouseDoor && b.closed && !b.locked &&
                instance_exists(b.handleId).truthy())
            {
                doors.push_back({Goal::Open, b.handleId, b.id, b.name, b.handle});
            }
        }
        const std::vector<std::string> noted = unreached_;
        std::optional<Target> door = Nearest(doors);
        unreached_ = noted;
        return door;
    }

    const Exit& exit_;
    Use use_;
    bool huntersTrade_;  // the walker gives items to a hunter that holds a villager's trades
    Sight sight_;
    std::map<double, int> held_;
    Cell start_{};
    WalkGrid::Routes reach_;
    const WalkGrid* grid_ = nullptr;
    std::map<Cell, size_t> pieceAt_;      // the cells of the pieces that open, by piece
    std::set<double> done_;               // ids of the targets taken or given up
    std::vector<std::string> unreached_;  // out of reach at the last plan, and why
    bool traderAway_ = false;             // a trader to give an item to was out of reach
    std::vector<std::string> missed_;     // what was given up, and why
    std::map<double, int> pulls_;         // pulls of each lever
    std::map<double, int> throws_;        // items thrown at each piece
    std::vector<std::string> tried_;      // the last targets chosen
    int taken_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The walker of one room: its puzzle's targets reached with the hands, at the pace's pace
// ---------------------------------------------------------------------------------------------

class RoomWalker
{
public:
    RoomWalker(const Exit& exit, Use use, Hands& hands, std::unique_ptr<Pace> pace)
        : exit_(exit),
          puzzle_(exit, use, pace->TradesWithHunters()),
          hands_(hands),
          pace_(std::move(pace))
    {}

    // The first frame in the room.
    void Begin(int frame)
    {
        grid_.Read();
        hp_ = of(obj_player)["hp"_v].get().real();
        player_ = instance_find(obj_player, 0).real();
        arrived_ = frame;
        if (pace_->KeepsOffThorns())
        {
            KeepOffThorns();
            KeepOffOtherGates();
        }
        else
        {
            WalkIntoThorns();
        }
    }

    double Player() const { return player_; }

    // Seen before the player's step, which takes the hit.
    void WatchHits()
    {
        const Point me = Position();
        const Value hit = collision_rectangle(me.x - 30, me.y - 80, me.x + 30, me.y - 10,
                                              obj_damage_collision, true, true);
        if (hit != Value(noone))
        {
            lastHit_ = NameOf(of(hit)["object_index"_v].get()) + " at " + Where(me);
        }
    }

    // A heart lost in the first frames in the room.
    const std::string& HurtOnArrival() const { return hurtOnArrival_; }

    // One frame's keys, held for the next frame; a fault when the room cannot be passed.
    // Looks at the frame just drawn, every frame the player is in the room, whether it walks or
    // stands.
    void See(int frame) { pace_->See(frame); }

    std::optional<std::string> Step(int frame)
    {
        See(frame);
        frameNow_ = frame;
        const Point me = Position();
        const double hp = of(obj_player)["hp"_v].get().real();
        if (hp < hp_)
        {
            const std::string hit =
                "frame " + std::to_string(frame - arrived_) + ": " +
                (lastHit_.empty() ? "a hit beside " + NearestDanger(me) : lastHit_);
            hits_.push_back(hit);
            if (frame - arrived_ <= kSafeFrames && hurtOnArrival_.empty())
            {
                hurtOnArrival_ = "a heart lost on arrival, " + hit;
            }
        }
        lastHit_.clear();
        hp_ = hp;
        // A player that throws from cover stays crouched in it between its throws.
        coverThrows_ = coverThrows_ && Hidden();
        hands_.Wade(pace_->Crouches(me) || coverThrows_);
        // A text box takes E and holds the player: it is read through.
        if (instance_exists(obj_gui_textBox).truthy())
        {
            hands_.Stop();
            hands_.Hold(kUse, frame % 2 == 0);
            return std::nullopt;
        }
        if (target_ && Reached(*target_, frame))
        {
            if (target_->goal == Goal::Open)
            {
                openedAt_ = frame;
            }
            puzzle_.Taken(*target_);
            Drop();
        }
        // In cover while a hunter comes near, crouched; once it has gone, on along a new way.
        if (target_ && hiding_ && frame - lookedAt_ >= kLookFrames)
        {
            pace_->Look(grid_, me);
            Route(me);
            lookedAt_ = frame;
        }
        const bool wayClear = way_.clear && !way_.cells.empty();
        if (const std::optional<Point> spot =
                target_ ? pace_->Cover(grid_, me, wayClear) : std::nullopt)
        {
            // Hidden in cover within throwing reach of the piece it throws at: the throw is made
            // from there, crouched.
            if (target_->goal == Goal::Throw && Hidden() &&
                (useTries_ > 0 ||
                 ClearThrow(Hand(me), target_->at, target_->owner, target_->into, kCell / 2)))
            {
                coverThrows_ = true;
                hands_.Wade(true);
                Use(frame);
            }
            else
            {
                Hide(me, *spot);
            }
            hiding_ = true;
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
            return std::nullopt;
        }
        // Hidden in cover, it waits there while the way on waits for a hunter to go: a refuge out
        // in the open is no safer.
        if (target_ && hiding_ && way_.waiting && Hidden() && !pace_->HopsOn(me))
        {
            hands_.Stop();
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
            return std::nullopt;
        }
        if (hiding_)
        {
            hiding_ = false;
            hands_.Release();
            if (target_)
            {
                Route(me);
            }
        }
        if (target_ && ByHand(target_->goal) && InReach(*target_, me))
        {
            if (frame - lookedAt_ >= kLookFrames)
            {
                pace_->Look(grid_, me);
                lookedAt_ = frame;
            }
            if (!pace_->Exposed(me))
            {
                // With a hunter on its heels the player goes on along its way as it presses.
                const bool running = pace_->PressesOnTheRun() && Pressed(target_->goal);
                if (running)
                {
                    Walk(me);
                }
                Use(frame, running);
                return std::nullopt;
            }
            // A hunter reaches the spot: the use waits, and the way leads out of its reach. An
            // item thrown already lands wherever the player goes.
            if (target_->goal == Goal::Throw && useTries_ > 0 && !hands_.ButtonIsDown())
            {
                if (frame - lookedAt_ == 0)
                {
                    Route(me);
                }
                Walk(me);
                return std::nullopt;
            }
            useTries_ = 0;
            heldUse_ = 0;
            hands_.Release();
            Route(me, true);
        }
        hands_.Hold(kUse, false);
        if (!target_)
        {
            if (auto fault = Choose(me))
            {
                // A door just opened leaves the walking grid a frame or two after it stands open:
                // what lies behind it is looked for again meanwhile.
                if (frame - openedAt_ < kDoorClears)
                {
                    hands_.Stop();
                    return std::nullopt;
                }
                return fault;
            }
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
            lookedAt_ = frame;
        }
        else if (frame - lookedAt_ >= kLookFrames)
        {
            // The way is looked for again while a danger is in view, and once more as it goes.
            const bool alert = pace_->Alert();
            pace_->Look(grid_, me);
            if (alert || pace_->Alert())
            {
                Route(me);
            }
            lookedAt_ = frame;
        }
        if (way_.waiting)
        {
            // Standing out of a danger's reach is not being stuck.
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
        }
        // On the spot it throws from, with a villager come into the way: the throw waits a while
        // for it to move on, then is made from another spot.
        if (target_ && target_->goal == Goal::Throw && useTries_ == 0 && !way_.cells.empty() &&
            waypoint_ + 1 >= way_.cells.size() &&
            !SparesOthers(Hand(me), target_->at, target_->owner, 0, false))
        {
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
            if (++villagerWait_ >= kStuckFrames)
            {
                villagerWait_ = 0;
                missedFrom_[target_->owner.real()].insert(way_.cells.back());
                Route(me);
            }
        }
        else
        {
            villagerWait_ = 0;
        }
        if (frame - lastPlaceFrame_ >= kStuckFrames)
        {
            if (Distance(me, lastPlace_) < kStuckMove && !FollowTrader(me))
            {
                return Stuck(me);
            }
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
        }
        // A handle to be pressed in passing: the pointer is on it by the time it is in reach.
        if (target_ && pace_->PressesOnTheRun() && Pressed(target_->goal) &&
            Distance(Hand(me), target_->at) <= kAimAhead)
        {
            hands_.Aim(target_->at);
        }
        Walk(me);
        return std::nullopt;
    }

    std::string Going() const
    {
        return target_ ? "going to " + target_->Said() : std::string("going nowhere");
    }
    std::string Killed() const
    {
        return "the player was killed (" +
               (hits_.empty() ? std::string("no hit seen") : "hits: " + Join(hits_, ", ")) + ")";
    }
    std::string Needs() const { return puzzle_.Needs(); }

private:
    // The creature or hazard nearest the player (for a hit whose box came and went within the
    // steps of one frame).
    static std::string NearestDanger(Point me)
    {
        std::string name = "nothing";
        double nearest = 0;
        for (Inst c : with(Value(-3)))  // all
        {
            const Value object = c["object_index"_v].get();
            const std::string n = NameOf(object);
            const bool harmful =
                n.rfind("obj_npc_", 0) == 0 || n.find("thorn") != std::string::npos ||
                n.find("saw") != std::string::npos || n.find("Trap") != std::string::npos;
            const Point at{c["x"_v].get().real(), c["y"_v].get().real()};
            if (harmful && (name == "nothing" || Distance(at, me) < nearest))
            {
                name = NameOf(object) + " at " + Where(at);
                nearest = Distance(at, me);
            }
        }
        return name;
    }

    // A player keeps its body off the thorn flowers, shut or open (a shut one opens as the blood
    // flowers are picked): the cells from which the hit band, with the slack of the steering,
    // meets a flower's box are left out of the routes. The grid blocks only the feet's cells.
    void KeepOffThorns()
    {
        for (Inst flower : with(obj_thornFlower))
        {
            KeepBandOff(flower, kBodyHalf, kBodyRise, -kBodyLow);
        }
    }

    // A player who minds its way keeps the volume that a night gate takes in (140 across, from 300
    // above the feet to 20 below them), with the steering's slack, off the gates of the room's
    // other exits: one that skirts a hunter beside such a gate is not taken into another room.
    void KeepOffOtherGates()
    {
        for (Inst gate : with(obj_nightDoor))
        {
            if (gate["id"_v].get().real() == exit_.id)
            {
                continue;
            }
            KeepBandOff(gate, kVolumeHalf, kVolumeRise, kVolumeLow);
        }
    }

    // Keeps the routes off the cells from whose feet a band (halfWide either side, from rise
    // above the feet to low below them), with the steering's slack, meets the instance's box.
    void KeepBandOff(Inst i, double halfWide, double rise, double low)
    {
        const double left = i["bbox_left"_v].get().real();
        const double top = i["bbox_top"_v].get().real();
        const double right = i["bbox_right"_v].get().real();
        const double bottom = i["bbox_bottom"_v].get().real();
        for (int r = 0; r < grid_.Down(); ++r)
        {
            for (int c = 0; c < grid_.Across(); ++c)
            {
                const Point feet = WalkGrid::Centre({c, r});
                if (feet.x + halfWide + kBodySlack > left &&
                    feet.x - halfWide - kBodySlack < right && feet.y + low + kBodySlack > top &&
                    feet.y - rise - kBodySlack < bottom)
                {
                    grid_.KeepOff({c, r});
                }
            }
        }
    }

    // A player who minds no thorn flower walks straight through the cells that an open one blocks
    // on the grid (for the hunters).
    void WalkIntoThorns()
    {
        for (Inst flower : with(obj_thornFlower))
        {
            const Cell from = WalkGrid::Of(
                {flower["bbox_left"_v].get().real(), flower["bbox_top"_v].get().real()});
            const Cell to = WalkGrid::Of({flower["bbox_right"_v].get().real() - 0.5,
                                          flower["bbox_bottom"_v].get().real() - 0.5});
            for (int c = from.first; c <= to.first; ++c)
            {
                for (int r = from.second; r <= to.second; ++r)
                {
                    grid_.Open({c, r});
                }
            }
        }
    }

    // The next target and the way to it; a fault when none is left.
    std::optional<std::string> Choose(Point me)
    {
        grid_.Refresh();
        auto next = puzzle_.Next(grid_, me);
        if (std::holds_alternative<std::string>(next))
        {
            // Nothing else to do while a trader is away: the player waits for it.
            if (puzzle_.TraderAway() && ++traderAwayWait_ <= kTradeWait)
            {
                hands_.Stop();
                return std::nullopt;
            }
            return std::get<std::string>(next);
        }
        traderAwayWait_ = 0;
        target_ = std::get<Target>(next);
        puzzle_.Chosen(*target_);
        // A box still standing after the last throw at it is thrown at from another cell.
        if (thrownFrom_ && target_->goal == Goal::Throw && target_->into == Into::Box &&
            target_->owner == thrownFrom_->first && instance_exists(target_->owner).truthy())
        {
            missedFrom_[target_->owner.real()].insert(thrownFrom_->second);
            thrownFrom_.reset();
        }
        if (const char* trace = std::getenv("WALK_TRACE"))
        {
            std::ofstream(trace, std::ios::app)
                << frameNow_ << " " << Where(me) << ": " << target_->Said() << "\n";
        }
        useTries_ = 0;
        aimFrames_ = 0;
        tradeWait_ = 0;
        spareFrames_ = 0;
        heldUse_ = 0;
        usedAt_ = -kUseWait;
        thrownAt_ = -kLandFrames;
        hands_.NewAim();
        pace_->Look(grid_, me);
        Route(me);
        return std::nullopt;
    }

    // The way to the target, as the pace chooses it.
    // `offExposed`: to a cell the target is reached from where no danger reaches a player
    // standing to use it (a saw's blow coming down its lane), when there is one.
    void Route(Point me, bool offExposed = false)
    {
        way_ = {};
        waypoint_ = 0;
        grid_.Refresh();
        if (const std::optional<Cell> start = grid_.Nearest(me))
        {
            const Target t = *target_;
            const auto missed = missedFrom_.find(t.owner.real());
            const auto goal = [&](Cell c) {
                return GoalCell(t, WalkGrid::Centre(c)) &&
                       (missed == missedFrom_.end() || missed->second.count(c) == 0);
            };
            if (offExposed)
            {
                way_ = pace_->Plan(grid_, *start, [&](Cell c) {
                    return goal(c) && !pace_->Exposed(WalkGrid::Centre(c));
                });
            }
            if (way_.cells.empty())
            {
                way_ = pace_->Plan(grid_, *start, goal);
            }
        }
    }

    void Drop()
    {
        target_.reset();
        way_ = {};
        hands_.Hold(kUse, false);
    }
    void GiveUp(const std::string& why)
    {
        puzzle_.Missed(*target_, why);
        Drop();
        hands_.Release();
    }

    // No headway: the cell ahead counts as blocked and the way is looked for again; stuck too
    // often on the way to one target, it is given up (the exit ends the walk).
    std::optional<std::string> Stuck(Point me)
    {
        const double id = target_->id.real();
        if (++replans_[id] <= kReplans && way_.cells.size() > 1)
        {
            grid_.Learn(way_.cells[std::min(waypoint_ + 1, way_.cells.size() - 1)]);
            Drop();
            hands_.Release();
            return std::nullopt;
        }
        const bool exit = !ByHand(target_->goal);
        GiveUp("the way is blocked, the player stuck at " + Where(me));
        if (exit)
        {
            return puzzle_.Needs();
        }
        return std::nullopt;
    }

    // The keys on the way along the route; the last waypoint is the target's own point for the
    // exits (walked into), its cell's centre for the rest.
    void Walk(Point me)
    {
        const std::vector<Cell>& path = way_.cells;
        while (waypoint_ + 1 < path.size())
        {
            const Point w = WalkGrid::Centre(path[waypoint_]);
            if (std::abs(w.x - me.x) > kPass || std::abs(w.y - me.y) > kPass)
            {
                break;
            }
            ++waypoint_;
        }
        if (path.empty())
        {
            hands_.Stop();
            return;
        }
        // In a hunter's reach the player leaves by the next cell at once: the middle of its own
        // may lie in the hunter's body.
        if (waypoint_ == 0 && path.size() > 1 && WalkGrid::Of(me) == path[0] && pace_->Exposed(me))
        {
            waypoint_ = 1;
        }
        const bool last = waypoint_ + 1 >= path.size();
        const Point w = last && !ByHand(target_->goal) && !way_.waiting
                            ? target_->at
                            : WalkGrid::Centre(path[waypoint_]);
        const double band = last && ByHand(target_->goal) ? kCoast : kDeadBand;
        const double dx = w.x - me.x;
        const double dy = w.y - me.y;
        // A held direction key sets the speed and the heading at once, so the player runs all the
        // way but the last two cells, where it walks so as to coast less past its goal.
        hands_.Steer(dy<-band, dx<-band, dy> band, dx> band,
                     pace_->Runs(waypoint_ + 2 >= path.size()));
    }

    // To the spot in cover: running there, crouching on it.
    void Hide(Point me, Point spot)
    {
        const double dx = spot.x - me.x;
        const double dy = spot.y - me.y;
        const bool on = std::abs(dx) < kCoverHalf && std::abs(dy) < kCrouchNear;
        hands_.Hold(kUse, false);
        hands_.Steer(dy<-kHideBand, dx<-kCoverHalf / 2, dy> kHideBand, dx> kCoverHalf / 2, !on, on);
    }

    // Crouched in cover, out of the hunters' sight: the player has let go of its detection
    // volume.
    static bool Hidden() { return of(obj_player)["detection_scale"_v].get().real() <= 0; }

    bool Reached(const Target& t, int frame) const
    {
        switch (t.goal)
        {
            case Goal::Take:
                return !instance_exists(t.id).truthy() || !instance_exists(t.owner).truthy();
            case Goal::Pick:
                return !instance_exists(t.id).truthy();
            case Goal::Open:
                return !instance_exists(t.owner).truthy() ||
                       of(t.owner)["isDoorOpen"_v].get().truthy();
            case Goal::Pull:
                return useTries_ > 0 && heldUse_ == 0;
            case Goal::Throw:
                // A trade is over once the trader has taken the item: what it gives back is
                // picked up at once.
                return useTries_ > 0 && !hands_.ButtonIsDown() &&
                       (frame - thrownAt_ >= kLandFrames ||
                        (t.into == Into::Trader && instance_exists(t.owner).truthy() &&
                         VarOr(t.owner, "item_changed_numb"_v, Value(0)).real() > tradesBefore_));
            case Goal::Box:
            case Goal::Gate:
                return false;
        }
        return false;
    }

    bool InReach(const Target& t, Point me) const
    {
        if (t.goal == Goal::Throw)
        {
            return useTries_ > 0 || (waypoint_ + 1 >= way_.cells.size() &&
                                     ClearThrow(Hand(me), t.at, t.owner, t.into, kCell / 2));
        }
        return Distance(Hand(me), t.at) <= kHandUse;
    }

    // E at the target in reach: held for an item, pressed and let go for a handle; an item
    // thrown at a piece. The player stands for it, or, `running`, goes on with the keys it holds.
    void Use(int frame, bool running = false)
    {
        if (!running)
        {
            hands_.Stop();
        }
        if (target_->goal == Goal::Throw)
        {
            Throw(frame);
            return;
        }
        if (target_->goal == Goal::Pick && heldUse_ == 0)
        {
            // A full row: the slot that the pick-up throws out is chosen with the wheel first.
            const int spare = puzzle_.Spare(target_->item);
            if (spare >= 0 && global["inven_index"_v].get().toInt() != spare &&
                ++spareFrames_ <= kAimFrames)
            {
                if (frame - wheeledAt_ >= 2)
                {
                    hands_.WheelDown();
                    wheeledAt_ = frame;
                }
                return;
            }
        }
        if (target_->goal == Goal::Pick && heldUse_ < kPickFrames)
        {
            // E held gathers an item of a kind the inventory holds or has room for.
            hands_.Hold(kUse, true);
            ++heldUse_;
            return;
        }
        if (hands_.Holds(kUse))
        {
            hands_.Hold(kUse, false);
            if (target_->goal != Goal::Pick)
            {
                heldUse_ = 0;
            }
            return;
        }
        if (frame - usedAt_ < kUseWait)
        {
            return;
        }
        if (useTries_ >= kUseTries)
        {
            GiveUp(target_->goal == Goal::Pick ? "not picked up with E" : "its handle takes no E");
            return;
        }
        // The hand reaches out towards the pointer, and E uses the handle nearest the hand: the
        // pointer goes onto the handle first.
        if (!hands_.Aim(target_->at))
        {
            if (++aimFrames_ > kAimFrames)
            {
                GiveUp("the pointer does not come onto its handle in " +
                       std::to_string(kAimFrames) + " frames");
            }
            return;
        }
        aimFrames_ = 0;
        ++useTries_;
        if (target_->goal != Goal::Pick)
        {
            heldUse_ = 1;
        }
        usedAt_ = frame;
        hands_.Hold(kUse, true);
    }

    // The item's slot chosen with the wheel, the pointer on the piece, a click; then the wait for
    // the item to land.
    void Throw(int frame)
    {
        if (hands_.ButtonIsDown())
        {
            hands_.ButtonUp();
            thrownAt_ = frame;
            puzzle_.Thrown(target_->id);
            return;
        }
        if (useTries_ > 0)
        {
            return;  // landing
        }
        if (SlotOf(Value(target_->item)) < 0)
        {
            GiveUp("no " + NameOf(Value(target_->item)) + " is held to throw");
            return;
        }
        if (++aimFrames_ > kAimFrames)
        {
            GiveUp("the item is not chosen and aimed in " + std::to_string(kAimFrames) + " frames");
            return;
        }
        // A turn of the wheel moves the selection in the next frame's Draw.
        if (frame - wheeledAt_ < 2)
        {
            return;
        }
        if (global["inven_index"_v].get().toInt() != SlotOf(Value(target_->item)))
        {
            hands_.WheelDown();
            wheeledAt_ = frame;
            return;
        }
        // A trader walks about: the pointer follows its area.
        if (target_->into == Into::Trader && instance_exists(target_->owner).truthy())
        {
            target_->at = {Num(target_->owner, "x"_v), Num(target_->owner, "y"_v) - kTradeRise};
            if (const std::optional<Value> rival = TradeRival())
            {
                if (++tradeWait_ > kTradeWait)
                {
                    GiveUp(NameOf(of(*rival)["object_index"_v].get()) + " at " + Where(At(*rival)) +
                           " stays by the trade for " + std::to_string(kTradeWait) + " frames");
                }
                // Waiting, not aiming, nor stuck.
                --aimFrames_;
                lastPlace_ = Position();
                lastPlaceFrame_ = frame;
                return;
            }
        }
        if (!hands_.Aim(target_->at))
        {
            return;
        }
        ++useTries_;
        hands_.ButtonDown();
        if (const std::optional<Cell> from = grid_.Nearest(Position()))
        {
            thrownFrom_ = std::make_pair(target_->owner, *from);
        }
        if (target_->into == Into::Trader)
        {
            tradesBefore_ = VarOr(target_->owner, "item_changed_numb"_v, Value(0)).real();
        }
        if (const char* trace = std::getenv("WALK_TRACE"))
        {
            std::ofstream(trace, std::ios::app) << frame << " " << Where(Position()) << ": thrown "
                                                << NameOf(Value(target_->item)) << "\n";
        }
    }

    // A trader walks about while the player waits to give it an item: the way's end, chosen where
    // it stood, may have left its throwing reach. The way to where it stands now is taken, as
    // long as the wait lasts.
    bool FollowTrader(Point me)
    {
        if (!target_ || target_->goal != Goal::Throw || target_->into != Into::Trader ||
            useTries_ > 0 || !instance_exists(target_->owner).truthy() ||
            (tradeWait_ += kStuckFrames) > kTradeWait)
        {
            return false;
        }
        target_->at = {Num(target_->owner, "x"_v), Num(target_->owner, "y"_v) - kTradeRise};
        Route(me);
        return true;
    }

    // A trader other than the one thrown at that would take the item on its way, or what comes
    // back for it where it appears and falls to the floor, or could walk there before it is in
    // hand: while one stands so, a careful player holds the item.
    std::optional<Value> TradeRival() const
    {
        const Point hand = Hand(Position());
        const Area zone = TradeArea(target_->owner);
        Area back = zone;
        const double x = (zone.left + zone.right) / 2;
        for (Cell c = WalkGrid::Of({x, zone.bottom}); grid_.OpenOnGrid(c); ++c.second)
        {
            back.bottom = WalkGrid::Centre(c).y + kCell / 2;
        }
        for (const Value& other : target_->takeReturned)
        {
            if (instance_exists(other).truthy() &&
                TradeArea(other).Grown(kVillagerPace * kCatchFrames).Meets(back))
            {
                return other;
            }
        }
        const double d = Distance(hand, target_->at);
        for (const Value& other : target_->takeThrown)
        {
            if (!instance_exists(other).truthy())
            {
                continue;
            }
            const Area near = TradeArea(other).Grown(kVillagerPace * kFlightFrames);
            for (double f = 0; f <= 1; f += kCell / 4 / std::max(d, kCell / 4))
            {
                if (near.Holds({hand.x + (target_->at.x - hand.x) * f,
                                hand.y + (target_->at.y - hand.y) * f}))
                {
                    return other;
                }
            }
        }
        return std::nullopt;
    }

    const Exit& exit_;
    Puzzle puzzle_;
    Hands& hands_;
    std::unique_ptr<Pace> pace_;
    WalkGrid grid_;
    std::optional<Target> target_;
    Way way_;
    size_t waypoint_ = 0;
    int lookedAt_ = 0;                                  // the frame of the last look at the dangers
    std::map<double, int> replans_;                     // times stuck on the way to each target
    std::optional<std::pair<Value, Cell>> thrownFrom_;  // the piece last thrown at, and from where
    std::map<double, std::set<Cell>> missedFrom_;       // cells not thrown from again at a piece
    int villagerWait_ = 0;  // frames on the spot a throw is made from, a villager in the way
    Point lastPlace_{};
    int lastPlaceFrame_ = 0;
    int useTries_ = 0;
    int heldUse_ = 0;  // frames E has been held at the target
    int usedAt_ = 0;   // the frame of the last press of E
    int thrownAt_ = 0;
    int wheeledAt_ = 0;
    int aimFrames_ = 0;            // frames spent choosing the item and aiming
    bool hiding_ = false;          // crouched in cover, or on the way there
    int tradeWait_ = 0;            // frames spent waiting for the traders to stand apart
    int traderAwayWait_ = 0;       // frames spent waiting for a trader out of reach to come back
    int openedAt_ = -kDoorClears;  // the frame the last door the player opened stood open
    double tradesBefore_ = 0;      // the trades that the trader thrown at had made
    int spareFrames_ = 0;          // frames spent choosing the slot a pick-up lets go of
    double hp_ = 0;
    int frameNow_ = 0;
    double player_ = -1;  // the player's instance
    int arrived_ = 0;
    std::string lastHit_;
    std::vector<std::string> hits_;
    std::string hurtOnArrival_;
    // It throws from the cover it is hidden in, and stays crouched there between its throws.
    bool coverThrows_ = false;
};

void ShrinkSurface()
{
    // The frames are drawn at the small window's size: the software renderer's work is most of
    // a frame's cost, and nothing here reads pixels.
    call(BuiltinFn<"surface_resize">(), global["application_surface"_v].get(),
         wadgen::kGameWidth / 4, wadgen::kGameHeight / 4);
}

}  // namespace

std::string PlayExit(const RoomDecl& room, int32_t from, const Exit& exit, const fs::path& output,
                     Light light, const std::function<Watch()>& watch, Use use)
{
    return PlayExitAtPace(room, from, exit, output, CarefulPace, light, watch, use);
}

std::string PlayExitAtPace(const RoomDecl& room, int32_t from, const Exit& exit,
                           const fs::path& output, const PaceMaker& pace, Light light,
                           const std::function<Watch()>& watch, Use use)
{
    const RoomDecl& target = RoomTable()[static_cast<size_t>(exit.target)];
    const bool player = PlacesPlayer(target.name);
    const auto spot = ArrivalSpot(target.name, room.index);
    const std::string in = "room " + std::string(room.name) + ": ";
    std::string fault;
    int arrived = 0;
    bool done = false;
    bool stopped = false;  // by the watch
    std::optional<std::pair<double, double>> entered;
    Hands hands;
    RoomWalker walker(exit, use, hands, pace());
    GameRun run;
    StartIn(room, &run);
    run.noPixels();  // every Draw event runs; the walk reads no pixel
    if (from >= 0)
    {
        run.atStart([from] { global["room_left"_v] = from; });
    }
    run.frames(kRoomFrames + kStayFrames + 2).option("-output").option(output.string());
    // Whether the player is the one of the room played: an exit may lead back into its own room,
    // whose player made again is another instance.
    const auto playing = [&room, &walker] {
        return global["room"_v].get().toInt() == room.index &&
               instance_exists(obj_player).truthy() &&
               instance_find(obj_player, 0).real() == walker.Player();
    };
    run.at(1, [&](Frame& f) {
        ShrinkSurface();
        if (light == Light::Night)
        {
            for (Inst manager : with(obj_light_manager))
            {
                manager["shadow_alpha"_v] = 1;
                manager["target_shadow_alpha"_v] = 1;
            }
        }
        if (!instance_exists(obj_player).truthy())
        {
            fault += in + "no player\n";
            done = true;
            return;
        }
        walker.Begin(f.number());
    });
    run.every(
        [&](Frame& f) {
            if (f.number() == 1 || done || arrived != 0)
            {
                return;
            }
            if (playing())
            {
                walker.WatchHits();
            }
            else if (!entered && instance_exists(obj_player).truthy())
            {
                entered = std::pair{of(obj_player)["x"_v].get().real(),
                                    of(obj_player)["y"_v].get().real()};
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            if (f.number() == 1 || done)
            {
                if (done)
                {
                    f.end();
                }
                return;
            }
            const int now = global["room"_v].get().toInt();
            if (arrived == 0 && playing())
            {
                std::optional<std::string> stop;
                if (f.number() > kRoomFrames)
                {
                    stop = "not through in " + std::to_string(kRoomFrames) +
                           " frames, the player at " + Where(Position()) + " " + walker.Going() +
                           "; " + walker.Needs();
                }
                else if (const Watch w = watch ? watch() : Watch::Walk; w != Watch::Walk)
                {
                    walker.See(f.number());
                    hands.Release();
                    if (w == Watch::End)
                    {
                        done = true;
                        stopped = true;
                        f.end();
                    }
                    return;
                }
                else
                {
                    stop = walker.Step(f.number());
                }
                if (stop)
                {
                    fault += in + *stop + "\n";
                    done = true;
                    f.end();
                }
                return;
            }
            if (arrived == 0)
            {
                arrived = f.number();
                hands.Release();
                if (now == map_gameOver.index)
                {
                    fault += in + walker.Killed() + "\n";
                    done = true;
                }
                else if (!player)
                {
                    // A room of the start path with no player may go on at once: entering it is
                    // enough.
                    done = true;
                }
                else
                {
                    fault += ArrivalFault(now, exit.target, spot, entered);
                }
                if (done)
                {
                    f.end();
                }
                return;
            }
            const bool left = now != exit.target || !instance_exists(obj_player).truthy();
            if (left)
            {
                fault += "went on at once to room " + std::to_string(now) + "\n";
            }
            if (left || f.number() >= arrived + kStayFrames)
            {
                done = true;
                f.end();
            }
        },
        When::EndStep);
    const gametest::GameResult result = run.start();
    if (arrived == 0 && fault.empty() && !stopped)
    {
        fault += in + "the exit did not enter room " + std::to_string(exit.target) + "\n";
    }
    if (!result.ranClean())
    {
        fault += "a script error: exit code " + std::to_string(result.exitCode) + "\n" +
                 result.buildError + result.printed + result.errors;
    }
    return fault.empty() ? kClean : fault;
}

namespace
{

std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char c : text)
    {
        line += c == '\n' ? std::string("\\n") : c == '\t' ? std::string(" ") : std::string(1, c);
    }
    return line;
}

std::string Lines(const std::string& line)
{
    std::string text;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n')
        {
            text += '\n';
            ++i;
        }
        else
        {
            text += line[i];
        }
    }
    return text;
}

// One game of the walk: from the step `first` on, as a new game (the route's first step) or a
// game started in the step's room, until the route's end or a step that the game cannot go on
// from.
class WorldGame
{
public:
    WorldGame(const std::vector<WalkStep>& route, size_t first, const PaceMaker& pace, Use use,
              const fs::path& output, std::ofstream& log,
              const std::function<void(size_t)>& entered, const std::function<void(int)>& eachFrame)
        : onEnter_(entered),
          eachFrame_(eachFrame),
          route_(route),
          step_(first),
          pace_(pace),
          use_(use),
          output_(output),
          log_(log),
          fresh_(first != 0)
    {}

    // Plays; the step to go on from in another game (the route's size when it is done).
    size_t Play()
    {
        GameRun run;
        if (fresh_)
        {
            const WalkStep& s = route_[step_];
            StartIn(RoomTable()[static_cast<size_t>(s.from)], &run);
            run.noPixels();
            if (s.arrivedFrom >= 0)
            {
                // Once: the game enters its first room again when a way back leads to it.
                run.atStart([from = s.arrivedFrom, started = false]() mutable {
                    if (!started)
                    {
                        global["room_left"_v] = from;
                        started = true;
                    }
                });
            }
            phase_ = Phase::Rooms;
        }
        else
        {
            // A first start: the title takes any key and leads to the language select.
            run.titleStart().smallWindow().noPixels();  // every Draw event runs; no pixel is read
            run.key(kAnyKey, 2, 4);
            phase_ = Phase::Title;
        }
        const int frames = static_cast<int>(route_.size() - step_) * (kRoomFrames + 20) + 600;
        run.frames(frames).option("-output").option(output_.string());
        run.at(1, [&](Frame& f) {
            ShrinkSurface();
            if (phase_ == Phase::Rooms)
            {
                Enter(f);
            }
        });
        run.every([&](Frame&) { BeginStep(); }, When::BeginStep);
        run.every(
            [&](Frame& f) {
                EndStep(f);
                if (eachFrame_)
                {
                    eachFrame_(f.number());
                }
            },
            When::EndStep);
        const gametest::GameResult result = run.start();
        const std::string error =
            result.ranClean() ? std::string()
                              : "a script error: exit code " + std::to_string(result.exitCode) +
                                    "\n" + result.buildError + result.printed + result.errors;
        if (phase_ != Phase::Over)
        {
            Log(step_, result.frames - arrived_,
                faults_ + "room " + RoomName(route_[step_].from) + ": the game ended in room " +
                    RoomName(lastRoom_) + " after " + std::to_string(result.frames) + " frames\n" +
                    error);
            resume_ = step_ + 1;
        }
        else if (!error.empty())
        {
            Log(std::min(step_, route_.size() - 1), 0, error);
        }
        return resume_;
    }

private:
    enum class Phase
    {
        Title,     // waiting for the language select
        Language,  // walking through its English gate, on the left
        Rooms,     // the route's rooms
        Over,
    };

    void Log(size_t step, int frames, const std::string& fault)
    {
        log_ << step << '\t' << frames << '\t' << (fresh_ && step == firstStep() ? 1 : 0) << '\t'
             << OneLine(fault.empty() ? std::string(kClean) : fault) << '\n';
        log_.flush();
    }
    size_t firstStep() const { return first_; }

    const char* RoomName(int32_t room) const { return RoomTable()[static_cast<size_t>(room)].name; }

    // A step that ends the game: its fault logged, the walk to go on from the next step.
    void Fail(const std::string& why, int frame)
    {
        if (phase_ == Phase::Over)
        {
            return;
        }
        faults_ += "room " + std::string(RoomName(route_[step_].from)) + ": " + why + "\n";
        Log(step_, frame - arrived_, faults_);
        resume_ = step_ + 1;
        phase_ = Phase::Over;
        hands_.Release();
    }

    // The step's room entered: its walker takes over.
    void Enter(Frame& f)
    {
        const WalkStep& s = route_[step_];
        faults_.clear();
        entered_.reset();
        firstEntered_ = -1;
        arrived_ = f.number();
        current_ = s.from;
        if (!instance_exists(obj_player).truthy())
        {
            Fail("no player in the room", f.number());
            f.end();
            return;
        }
        walker_ = std::make_unique<RoomWalker>(s.exit, use_, hands_, pace_());
        walker_->Begin(f.number());
        if (onEnter_)
        {
            onEnter_(step_);
        }
    }

    void BeginStep()
    {
        if (phase_ != Phase::Rooms || !walker_)
        {
            return;
        }
        const int now = global["room"_v].get().toInt();
        if (now == current_ && instance_exists(obj_player).truthy() &&
            instance_find(obj_player, 0).real() == walker_->Player())
        {
            walker_->WatchHits();
        }
        else
        {
            if (firstEntered_ < 0)
            {
                firstEntered_ = now;
            }
            if (!entered_ && instance_exists(obj_player).truthy())
            {
                // Where the arriving player stands before the frame's steps move it.
                entered_ = std::pair{of(obj_player)["x"_v].get().real(),
                                     of(obj_player)["y"_v].get().real()};
            }
        }
    }

    void EndStep(Frame& f)
    {
        const int now = global["room"_v].get().toInt();
        lastRoom_ = now;
        switch (phase_)
        {
            case Phase::Over:
                f.end();
                return;
            case Phase::Title:
                if (now == map_demoLanguageSelect.index)
                {
                    phase_ = Phase::Language;
                }
                else if (now != kTitleRoom || f.number() > kRoomFrames)
                {
                    Fail("the title did not lead to the language select (room " +
                             std::to_string(now) + ")",
                         f.number());
                }
                return;
            case Phase::Language:
                if (now == route_[step_].from)
                {
                    hands_.Release();
                    phase_ = Phase::Rooms;
                    Enter(f);
                }
                else if (now != map_demoLanguageSelect.index || f.number() > kRoomFrames)
                {
                    Fail("the language select's English gate did not lead to room " +
                             std::to_string(route_[step_].from) + " (room " + std::to_string(now) +
                             ")",
                         f.number());
                }
                else
                {
                    hands_.Hold(kLeft, true);
                }
                return;
            case Phase::Rooms:
                break;
        }
        if (!walker_)
        {
            return;
        }
        const bool here = now == current_ && instance_exists(obj_player).truthy() &&
                          instance_find(obj_player, 0).real() == walker_->Player();
        if (here)
        {
            if (f.number() - arrived_ > kRoomFrames)
            {
                Fail("not through in " + std::to_string(kRoomFrames) + " frames, the player at " +
                         Where(Position()) + " " + walker_->Going() + "; " + walker_->Needs(),
                     f.number());
                return;
            }
            if (std::optional<std::string> stop = walker_->Step(f.number()))
            {
                Fail(*stop, f.number());
                return;
            }
            if (!walker_->HurtOnArrival().empty() && !hurtNoted_)
            {
                faults_ += "room " + std::string(RoomName(current_)) + ": " +
                           walker_->HurtOnArrival() + "\n";
                hurtNoted_ = true;
            }
            return;
        }
        // The room was left.
        hands_.Release();
        const WalkStep& s = route_[step_];
        if (now == map_gameOver.index)
        {
            Fail(walker_->Killed(), f.number());
            return;
        }
        const char* target = RoomName(s.exit.target);
        // A room of the start path with no player may go on at once (the title under a held key
        // to the loader, and the loader to the lobby, before a step of its own): entering it is
        // enough.
        const bool passedOn = !PlacesPlayer(target) && firstEntered_ >= 0;
        if (now != s.exit.target && !passedOn)
        {
            Fail(now == current_ ? std::string("the room started again")
                                 : "entered room " + std::string(RoomName(now)) + ", not " +
                                       RoomName(s.exit.target),
                 f.number());
            return;
        }
        if (PlacesPlayer(target))
        {
            const std::string arrival =
                ArrivalFault(now, s.exit.target, ArrivalSpot(target, s.from), entered_);
            if (!arrival.empty())
            {
                faults_ += "room " + std::string(target) + ": " + arrival;
            }
            if (s.exit.target != kTitleRoom && WalkableExits(target).empty())
            {
                faults_ += "room " + std::string(target) + ": a dead end, no exit to take\n";
            }
        }
        Log(step_, f.number() - arrived_, faults_);
        hurtNoted_ = false;
        walker_.reset();
        if (++step_ >= route_.size())
        {
            resume_ = route_.size();
            phase_ = Phase::Over;
            f.end();
            return;
        }
        if (route_[step_].from != s.exit.target)
        {
            // A way in from a room walked before: it goes on in a game started there.
            resume_ = step_;
            phase_ = Phase::Over;
            f.end();
            return;
        }
        Enter(f);
    }

    const std::function<void(size_t)>& onEnter_;
    const std::function<void(int)>& eachFrame_;
    const std::vector<WalkStep>& route_;
    size_t step_;
    const size_t first_ = step_;
    const PaceMaker& pace_;
    Use use_;
    fs::path output_;
    std::ofstream& log_;
    bool fresh_;
    Phase phase_ = Phase::Title;
    Hands hands_;
    std::unique_ptr<RoomWalker> walker_;
    int32_t current_ = -1;
    int32_t lastRoom_ = kTitleRoom;
    int arrived_ = 0;
    std::string faults_;
    bool hurtNoted_ = false;
    std::optional<std::pair<double, double>> entered_;
    int32_t firstEntered_ = -1;  // the first room seen after the step's room
    size_t resume_ = 0;
};

}  // namespace

void PlayWorld(const std::vector<WalkStep>& route, size_t first, const PaceMaker& pace,
               const fs::path& output, const fs::path& log, Use use,
               const std::function<void(size_t)>& entered,
               const std::function<void(int)>& eachFrame)
{
    std::ofstream out(log, std::ios::app);
    for (size_t at = first; at < route.size();)
    {
        WorldGame game(route, at, pace, use, output, out, entered, eachFrame);
        at = std::max(at + 1, game.Play());
    }
}

std::vector<StepResult> ReadStepLog(const fs::path& log)
{
    std::vector<StepResult> results;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        StepResult r;
        int fresh = 0;
        fields >> r.step >> r.frames >> fresh;
        fields.ignore(1);
        std::string fault;
        std::getline(fields, fault);
        r.fresh = fresh != 0;
        r.fault = Lines(fault);
        results.push_back(r);
    }
    return results;
}

}  // namespace roomwalk
