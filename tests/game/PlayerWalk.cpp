#include "game/PlayerWalk.h"

#include "Files/IO/IO_Main.h"
#include "game/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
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

constexpr double kCell = 64;
constexpr int kStayFrames = 8;  // the arrival holds this long
// The virtual keys of the default bindings.
constexpr int32_t kUp = 'W';
constexpr int32_t kLeft = 'A';
constexpr int32_t kDown = 'S';
constexpr int32_t kRight = 'D';
constexpr int32_t kRun = ' ';
constexpr int32_t kUse = 'E';
constexpr double kHandRise = 100;  // the hand's origin stands this far above the feet
// The player's hit band: 30 to each side of the feet, from 80 to 10 above them; a route keeps
// it this much further from a thorn flower than the waypoints' and coasting's slack.
constexpr double kBodyHalf = 30;
constexpr double kBodyRise = 80;
constexpr double kBodyLow = 10;
constexpr double kBodySlack = 24;
// A handle is used from a cell whose hand origin lies this near it, and once the hand's origin
// is this near (the hand reaches 200).
constexpr double kHandGoal = 130;
constexpr double kHandUse = 185;
// Passing a waypoint: within this much on both axes. A key is held while the waypoint lies
// further than the dead band along its axis; before the last one the player lets go early and
// coasts in (walking at 8 a frame with a friction of 0.7 it coasts some 35 pixels).
constexpr double kPass = 28;
constexpr double kDeadBand = 10;
constexpr double kCoast = 34;
constexpr int kStuckFrames = 45;  // moving less than kStuckMove in this long is being stuck
constexpr double kStuckMove = 12;
constexpr int kReplans = 4;   // stuck this often on the way to one target: its route is blocked
constexpr int kUseTries = 4;  // presses of E before a handle counts as not taking it
constexpr int kUseWait = 6;   // frames after a press to see it taken
// A key is thrown at a locked door from this far, and lands (or does not) within kLandFrames.
constexpr double kThrowNear = 96;
constexpr double kThrowFar = 224;
constexpr int kLandFrames = 45;
constexpr double kAimed = 24;  // the pointer this near the door in the room
constexpr int kAimFrames = 120;
// The hunters that a player sees coming by their lights, and how it keeps clear of them. One that
// it cannot outrun it keeps out of the reach of its senses: a cat biter chases a player nearer
// than 600 pixels at 12.5 a step, a little faster than a running player. The player keeps a cell
// beyond that reach, and while no way to its goal stays clear it waits out of reach, on a cell
// near by that lies farthest from them. One that it outruns it only gives a wide berth: a fish
// monster sees the player from 360 pixels and chases at 12, so that it never catches a player
// running away, but bites one that runs past it. The routes pass as far from it as they can,
// within kSkirt of it a step costs the more the nearer it lies, and the player never waits for
// it. The player runs while any hunter is in sight and looks again every kLookFrames.
struct HunterDecl
{
    Obj object;
    double reach;
    bool outrun;  // skirted, not waited for
};
const HunterDecl kHunters[] = {
    {obj_npc_catBiter, 600, false},
    {obj_npc_fishMonster, 0, true},
};
constexpr double kSkirt = 480;
constexpr int kSkirtCost = 40;  // a step at a skirted hunter's own spot
constexpr double kReachSlack = kCell;
constexpr int kLookFrames = 3;
constexpr int kWatchedStep = 100000;  // the cost of a step into a watched cell

using Cell = std::pair<int, int>;

struct Point
{
    double x = 0;
    double y = 0;
};

double Distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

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

enum class Goal
{
    Take,   // a handle pressed with E until its owner or itself is gone
    Pick,   // an item picked up with E held
    Open,   // a door's handle pressed with E until the door stands open
    Pull,   // a lever's handle pressed with E once
    Throw,  // a locked door the keys held are thrown at (aimed with the mouse, the left button)
    Box,    // walked into (a room jump's switch)
    Gate,   // touched (a night gate)
};

struct Target
{
    Goal goal = Goal::Take;
    Value id;     // the handle, the item, the box or the gate
    Value owner;  // what a handle belongs to
    std::string what;
    Point at;  // where the hand (Take, Pick, Open, Pull) or the body (Box, Gate) should be

    std::string Said() const { return what + " at " + Where(at); }
};

// The walking grid of the room, and routes over it.
struct Grid
{
    Value id;
    int across = 0;
    int down = 0;
    std::set<Cell> learned;       // cells the player got stuck going into
    std::set<Cell> thorny;        // cells where the player's body would meet a thorn flower
    std::set<Cell> watched;       // cells that a hunter in sight watches now
    std::map<Cell, int> skirted;  // cells near a hunter that the player outruns, and their cost

    bool Free(int c, int r) const
    {
        return c >= 0 && r >= 0 && c < across && r < down && learned.count({c, r}) == 0 &&
               thorny.count({c, r}) == 0 && mp_grid_get_cell(id, c, r) == Value(0);
    }
    // A player keeps its body off the thorn flowers, shut or open (a shut one opens as the blood
    // flowers are picked): the cells from which the hit band, with the slack of the steering,
    // meets a flower's box are left out of the routes. The grid blocks only the feet's cells.
    void KeepOffThorns()
    {
        for (Inst flower : with(obj_thornFlower))
        {
            const double left = flower["bbox_left"_v].get().real();
            const double top = flower["bbox_top"_v].get().real();
            const double right = flower["bbox_right"_v].get().real();
            const double bottom = flower["bbox_bottom"_v].get().real();
            for (int r = 0; r < down; ++r)
            {
                for (int c = 0; c < across; ++c)
                {
                    const Point feet = Centre({c, r});
                    if (feet.x + kBodyHalf + kBodySlack > left &&
                        feet.x - kBodyHalf - kBodySlack < right &&
                        feet.y - kBodyLow + kBodySlack > top &&
                        feet.y - kBodyRise - kBodySlack < bottom)
                    {
                        thorny.insert({c, r});
                    }
                }
            }
        }
    }
    static Point Centre(Cell cell)
    {
        return {cell.first * kCell + kCell / 2, cell.second * kCell + kCell / 2};
    }
    // The free cell nearest the point (the player may stand in a strip that the grid leaves out).
    std::optional<Cell> Nearest(Point p) const
    {
        const int c0 = static_cast<int>(std::floor(p.x / kCell));
        const int r0 = static_cast<int>(std::floor(p.y / kCell));
        std::optional<Cell> best;
        for (int r = r0 - 2; r <= r0 + 2; ++r)
        {
            for (int c = c0 - 2; c <= c0 + 2; ++c)
            {
                if (Free(c, r) &&
                    (!best || Distance(Centre({c, r}), p) < Distance(Centre(*best), p)))
                {
                    best = Cell{c, r};
                }
            }
        }
        return best;
    }

    // The routes from `start` over free cells, eight ways with no corner cut: the step count to
    // every cell reached and the cell each is reached from.
    struct Routes
    {
        std::map<Cell, int> steps;
        std::map<Cell, Cell> from;
    };
    Routes From(Cell start) const
    {
        Routes routes;
        routes.steps[start] = 0;
        for (std::deque<Cell> next = {start}; !next.empty(); next.pop_front())
        {
            const Cell cell = next.front();
            for (int dr = -1; dr <= 1; ++dr)
            {
                for (int dc = -1; dc <= 1; ++dc)
                {
                    const Cell to{cell.first + dc, cell.second + dr};
                    if ((dc == 0 && dr == 0) || routes.steps.count(to) != 0 ||
                        !Free(to.first, to.second) ||
                        (dc != 0 && dr != 0 &&
                         (!Free(to.first, cell.second) || !Free(cell.first, to.second))))
                    {
                        continue;
                    }
                    routes.steps[to] = routes.steps[cell] + 1;
                    routes.from[to] = cell;
                    next.push_back(to);
                }
            }
        }
        return routes;
    }

    // The same routes by cost, where each step into a cell that a hunter watches costs
    // kWatchedStep more: the cheapest route crosses the fewest such cells.
    Routes Around(Cell start) const
    {
        Routes routes;
        routes.steps[start] = 0;
        using Entry = std::pair<int, Cell>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> next;
        for (next.push({0, start}); !next.empty();)
        {
            const auto [cost, cell] = next.top();
            next.pop();
            if (cost > routes.steps[cell])
            {
                continue;
            }
            for (int dr = -1; dr <= 1; ++dr)
            {
                for (int dc = -1; dc <= 1; ++dc)
                {
                    const Cell to{cell.first + dc, cell.second + dr};
                    if ((dc == 0 && dr == 0) || !Free(to.first, to.second) ||
                        (dc != 0 && dr != 0 &&
                         (!Free(to.first, cell.second) || !Free(cell.first, to.second))))
                    {
                        continue;
                    }
                    const auto near = skirted.find(to);
                    const int toCost = cost + 1 + (watched.count(to) != 0 ? kWatchedStep : 0) +
                                       (near != skirted.end() ? near->second : 0);
                    const auto known = routes.steps.find(to);
                    if (known == routes.steps.end() || toCost < known->second)
                    {
                        routes.steps[to] = toCost;
                        routes.from[to] = cell;
                        next.push({toCost, to});
                    }
                }
            }
        }
        return routes;
    }
};

bool ByHand(Goal goal)
{
    return goal != Goal::Box && goal != Goal::Gate;
}

// A key thrown from `hand` flies to the door at `door` with no wall on the way short of the
// door's own leaves, from within the throwing distance (widened by `slack`) and from in front of
// the doorway: its leaves slide along the wall, and a key thrown at them from aside bounces off
// a leaf before it lands in the doorway.
bool ClearThrow(Point hand, Point door, double slack)
{
    const double d = Distance(hand, door);
    if (d < kThrowNear - slack || d > kThrowFar + slack ||
        std::abs(hand.x - door.x) > kCell / 2 + slack)
    {
        return false;
    }
    const double shortOf = 1 - kCell * 1.5 / d;
    const Point before{hand.x + (door.x - hand.x) * shortOf, hand.y + (door.y - hand.y) * shortOf};
    return collision_line(hand.x, hand.y, before.x, before.y, obj_wall, true, true) == Value(noone);
}

// The cells the target is reached from.
bool GoalCell(const Target& t, Point centre)
{
    if (t.goal == Goal::Throw)
    {
        return ClearThrow({centre.x, centre.y - kHandRise}, t.at, 0);
    }
    if (ByHand(t.goal))
    {
        return Distance({centre.x, centre.y - kHandRise}, t.at) <= kHandGoal;
    }
    return Distance(centre, t.at) <= (t.goal == Goal::Box ? 1.0 : 1.6) * kCell;
}

Point Position()
{
    return {of(obj_player)["x"_v].get().real(), of(obj_player)["y"_v].get().real()};
}

// The player's side of a room: what it holds down, where it goes and what it found.
class Walker
{
public:
    explicit Walker(const Exit& exit) : exit_(exit) {}

    // The first frame in the room.
    void Begin()
    {
        grid_.id = global["nomal_grid"_v].get();
        for (Inst p : with(obj_player))
        {
            grid_.across = static_cast<int>(p["room_width"_v].get().real() / kCell);
            grid_.down = static_cast<int>(p["room_height"_v].get().real() / kCell);
        }
        hp_ = of(obj_player)["hp"_v].get().real();
        grid_.KeepOffThorns();
    }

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

    // One frame's keys, held for the next frame; a fault when the room cannot be passed.
    std::optional<std::string> Step(int frame)
    {
        const Point me = Position();
        const double hp = of(obj_player)["hp"_v].get().real();
        if (hp < hp_)
        {
            hits_.push_back("frame " + std::to_string(frame) + ": " +
                            (lastHit_.empty() ? "a hit beside " + Nearest(me) : lastHit_));
        }
        lastHit_.clear();
        hp_ = hp;
        // A text box takes E and holds the player: it is read through.
        if (instance_exists(obj_gui_textBox).truthy())
        {
            Stop();
            Hold(kUse, frame % 2 == 0);
            return std::nullopt;
        }
        if (target_ && Reached(*target_))
        {
            Taken();
        }
        if (target_ && ByHand(target_->goal) && InReach(*target_, me))
        {
            Use(frame);
            return std::nullopt;
        }
        Hold(kUse, false);
        if (!target_)
        {
            if (auto fault = Choose(me))
            {
                return fault;
            }
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
            lookedAt_ = frame;
        }
        else if (frame - lookedAt_ >= kLookFrames)
        {
            // The route is planned again while a hunter is in sight, and once more as it goes.
            const bool watched = InSight();
            Look(me);
            if (watched || InSight())
            {
                Route(me);
            }
            lookedAt_ = frame;
        }
        if (waiting_)
        {
            // Standing out of a hunter's reach is not being stuck.
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
        }
        if (frame - lastPlaceFrame_ >= kStuckFrames)
        {
            if (Distance(me, lastPlace_) < kStuckMove)
            {
                return Stuck(me);
            }
            lastPlace_ = me;
            lastPlaceFrame_ = frame;
        }
        Walk(me);
        return std::nullopt;
    }

    void Stop() { Steer(false, false, false, false, false); }
    void Release()
    {
        Stop();
        Hold(kUse, false);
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
        out << " (" << taken_ << " things taken, blood flowers "
            << global["bloodFlower"_v].get().text() << ")";
        for (const auto& [id, why] : unreached_)
        {
            out << "; " << why;
        }
        for (const std::string& why : missed_)
        {
            out << "; " << why;
        }
        return out.str();
    }

private:
    static std::string Join(const std::vector<std::string>& parts, const char* between)
    {
        std::string all;
        for (const std::string& p : parts)
        {
            all += (all.empty() ? "" : between) + p;
        }
        return all;
    }

    // The creature or hazard nearest the player (for a hit whose box came and went within the
    // steps of one frame).
    static std::string Nearest(Point me)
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

    void Hold(int32_t key, bool down)
    {
        if (down == (held_.count(key) != 0))
        {
            return;
        }
        call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
        down ? static_cast<void>(held_.insert(key)) : static_cast<void>(held_.erase(key));
    }
    void Steer(bool up, bool left, bool down, bool right, bool run)
    {
        Hold(kUp, up);
        Hold(kLeft, left);
        Hold(kDown, down);
        Hold(kRight, right);
        Hold(kRun, run);
    }

    // The inventory slot that holds an item of type `item`, or -1.
    static int KeySlot(const Value& item)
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

    // The key slot chosen with the wheel, the pointer on the door, a click; then the wait for the
    // key to land.
    void ThrowKey(int frame)
    {
        if (buttonDown_)
        {
            runner::IO_OnMouseButtonUp(1, static_cast<int>(window_.x), static_cast<int>(window_.y));
            buttonDown_ = false;
            usedAt_ = frame;
            return;
        }
        if (useTries_ > 0 && frame - usedAt_ < kLandFrames)
        {
            return;
        }
        const int slot = KeySlot(of(target_->owner)["input_item"_v].get());
        if (slot < 0 || useTries_ >= 2 * of(target_->owner)["item_change_limit"_v].get().toInt())
        {
            GiveUp("the door stays locked after " + std::to_string(useTries_) + " keys thrown");
            return;
        }
        if (++aimFrames_ > kAimFrames)
        {
            GiveUp("the key is not chosen and aimed in " + std::to_string(kAimFrames) + " frames");
            return;
        }
        if (global["inven_index"_v].get().toInt() != slot)
        {
            runner::IO_OnMouseWheelDown();
            return;
        }
        if (!Aim(target_->at))
        {
            return;
        }
        ++useTries_;
        aimFrames_ = 0;
        runner::IO_OnMouseButtonDown(1, static_cast<int>(window_.x), static_cast<int>(window_.y));
        buttonDown_ = true;
    }

    bool Settled(double id) const { return done_.count(id) != 0 || unreached_.count(id) != 0; }

    // The flowers, night buttons and blood flowers (through their handles) and the keys lying
    // about that are still to take.
    std::vector<Target> Takeable() const
    {
        std::vector<Target> found;
        for (Inst h : with(obj_item_handle))
        {
            const Value owner = h["target_id"_v].get();
            if (Settled(h["id"_v].get().real()) || !instance_exists(owner).truthy())
            {
                continue;
            }
            const Value object = of(owner)["object_index"_v].get();
            if (IsA(object, {obj_nightFlower, obj_nightButton, obj_bloodFlower}))
            {
                found.push_back({Goal::Take,
                                 h["id"_v].get(),
                                 owner,
                                 NameOf(object),
                                 {h["x"_v].get().real(), h["y"_v].get().real()}});
            }
        }
        for (Inst k : with(obj_item_key))
        {
            if (!Settled(k["id"_v].get().real()))
            {
                found.push_back({Goal::Pick,
                                 k["id"_v].get(),
                                 noone,
                                 "obj_item_key",
                                 {k["x"_v].get().real(), k["y"_v].get().real()}});
            }
        }
        return found;
    }

    // The closed doors that open to the hand and the levers, tried when nothing else is reached.
    std::vector<Target> Openers() const
    {
        std::vector<Target> found;
        for (Inst h : with(obj_item_handle))
        {
            const Value owner = h["target_id"_v].get();
            if (Settled(h["id"_v].get().real()) || !instance_exists(owner).truthy())
            {
                continue;
            }
            const Value object = of(owner)["object_index"_v].get();
            const Point at{h["x"_v].get().real(), h["y"_v].get().real()};
            if (IsA(object, {obj_door_parent}) && !of(owner)["isDoorOpen"_v].get().truthy() &&
                !of(owner)["lock"_v].get().truthy())
            {
                found.push_back({Goal::Open, h["id"_v].get(), owner, NameOf(object), at});
            }
            else if (IsA(object, {obj_lever}))
            {
                found.push_back({Goal::Pull, h["id"_v].get(), owner, NameOf(object), at});
            }
            else if (IsA(object, {obj_door_parent}) && of(owner)["lock"_v].get().truthy() &&
                     KeySlot(of(owner)["input_item"_v].get()) >= 0)
            {
                found.push_back({Goal::Throw,
                                 h["id"_v].get(),
                                 owner,
                                 "locked " + NameOf(object),
                                 {of(owner)["x"_v].get().real(), of(owner)["y"_v].get().real()}});
            }
        }
        return found;
    }

    // What the player walks into to take the exit.
    std::vector<Target> ExitTargets() const
    {
        std::vector<Target> found;
        const Value door = exit_.id;
        if (!instance_exists(door).truthy())
        {
            return found;
        }
        if (exit_.nightGate)
        {
            found.push_back({Goal::Gate,
                             door,
                             noone,
                             "the night gate",
                             {of(door)["x"_v].get().real(), of(door)["y"_v].get().real()}});
            return found;
        }
        const Value trigger = of(door)["triger_inst"_v].get();
        for (Inst b : with(obj_trigerBox))
        {
            if (b["id"_v].get() == trigger || b["activate_inst"_v].get() == trigger)
            {
                const Point centre{
                    (b["bbox_left"_v].get().real() + b["bbox_right"_v].get().real()) / 2,
                    (b["bbox_top"_v].get().real() + b["bbox_bottom"_v].get().real()) / 2};
                found.push_back({Goal::Box, b["id"_v].get(), noone, "the exit's switch", centre});
            }
        }
        return found;
    }

    bool Reached(const Target& t) const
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
                return !instance_exists(t.owner).truthy() || !of(t.owner)["lock"_v].get().truthy();
            case Goal::Box:
            case Goal::Gate:
                return false;
        }
        return false;
    }

    // A target taken: what no route reached may be reached now.
    void Taken()
    {
        ++taken_;
        done_.insert(target_->id.real());
        target_.reset();
        unreached_.clear();
        Hold(kUse, false);
    }
    void GiveUp(const std::string& why)
    {
        missed_.push_back(target_->Said() + ": " + why);
        done_.insert(target_->id.real());
        target_.reset();
        Release();
    }

    bool InReach(const Target& t, Point me) const
    {
        const double d = Distance({me.x, me.y - kHandRise}, t.at);
        if (t.goal == Goal::Throw)
        {
            return waypoint_ + 1 >= path_.size() &&
                   ClearThrow({me.x, me.y - kHandRise}, t.at, kCell / 2);
        }
        return d <= kHandUse;
    }

    // E at the target in reach: held for an item, pressed and let go for a handle.
    void Use(int frame)
    {
        Stop();
        if (target_->goal == Goal::Throw)
        {
            ThrowKey(frame);
            return;
        }
        if (target_->goal == Goal::Pick)
        {
            Hold(kUse, true);
            if (++heldUse_ > kUseTries * kUseWait)
            {
                GiveUp("not picked up with E held");
            }
            return;
        }
        if (held_.count(kUse) != 0)
        {
            Hold(kUse, false);
            heldUse_ = 0;
            return;
        }
        if (frame - usedAt_ < kUseWait)
        {
            return;
        }
        if (useTries_ >= kUseTries)
        {
            GiveUp("its handle takes no E");
            return;
        }
        // The hand reaches out towards the pointer, and E uses the handle nearest the hand: the
        // pointer goes onto the handle first.
        if (!Aim(target_->at))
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
        heldUse_ = 1;
        usedAt_ = frame;
        Hold(kUse, true);
    }

    // The next target and the route to it: the nearest thing to take, else the exit once it is
    // open, else a door or a lever that may open a way. A fault when none is left.
    std::optional<std::string> Choose(Point me)
    {
        if (Plan(Takeable(), me))
        {
            return std::nullopt;
        }
        const bool open =
            !exit_.nightGate || (instance_exists(exit_.id).truthy() &&
                                 global["nightFlower"_v] >= of(exit_.id)["key_numb"_v].get());
        const std::vector<Target> exits = ExitTargets();
        if (open && exits.empty())
        {
            return "the exit has no switch the player walks into; " + Needs();
        }
        if ((open && Plan(exits, me)) || Plan(Openers(), me))
        {
            return std::nullopt;
        }
        return open ? "no route to the exit from " + Where(me) + "; " + Needs() : Needs();
    }

    // Chooses the nearest of `targets` by route, the others that no route reaches kept aside.
    bool Plan(const std::vector<Target>& targets, Point me)
    {
        target_.reset();
        path_.clear();
        waypoint_ = 0;
        useTries_ = 0;
        aimFrames_ = 0;
        heldUse_ = 0;
        usedAt_ = -kUseWait;
        const std::optional<Cell> start = grid_.Nearest(me);
        const Grid::Routes routes = start ? grid_.From(*start) : Grid::Routes{};
        const Target* best = nullptr;
        int bestSteps = -1;
        for (const Target& t : targets)
        {
            int steps = -1;
            for (const auto& [c, n] : routes.steps)
            {
                if ((steps < 0 || n < steps) && GoalCell(t, Grid::Centre(c)))
                {
                    steps = n;
                }
            }
            if (steps < 0)
            {
                unreached_[t.id.real()] = t.Said() + ": no route from " + Where(me);
            }
            else if (bestSteps < 0 || steps < bestSteps)
            {
                best = &t;
                bestSteps = steps;
            }
        }
        if (best == nullptr)
        {
            return false;
        }
        target_ = *best;
        Look(me);
        Route(me);
        return true;
    }

    // How far the point lies out of the reach of the nearest hunter in sight.
    double Clearance(Point p) const
    {
        double clearance = 1e9;
        for (const auto& [at, reach] : hunters_)
        {
            clearance = std::min(clearance, Distance(p, at) - reach);
        }
        return clearance;
    }

    bool InSight() const { return !hunters_.empty() || !outrun_.empty(); }

    // The hunters in sight: those within half a screen's width of the player.
    void Look(Point me)
    {
        hunters_.clear();
        outrun_.clear();
        for (const HunterDecl& hunter : kHunters)
        {
            for (Inst h : with(hunter.object))
            {
                const Point at{h["x"_v].get().real(), h["y"_v].get().real()};
                if (std::abs(at.x - me.x) > wadgen::kGameWidth / 2.0)
                {
                    continue;
                }
                if (hunter.outrun)
                {
                    outrun_.push_back(at);
                }
                else
                {
                    hunters_.emplace_back(at, hunter.reach);
                }
            }
        }
    }

    // The cells within the hunters' reach and a cell beyond; for a player already in reach, the
    // cells deeper in it than its own (a way away from them is open).
    void Watch(Cell start)
    {
        grid_.skirted.clear();
        for (const Point at : outrun_)
        {
            for (int r = 0; r < grid_.down; ++r)
            {
                for (int c = 0; c < grid_.across; ++c)
                {
                    const double d = Distance(Grid::Centre({c, r}), at);
                    if (d < kSkirt)
                    {
                        grid_.skirted[{c, r}] +=
                            static_cast<int>(std::lround(kSkirtCost * (1 - d / kSkirt)));
                    }
                }
            }
        }
        grid_.watched.clear();
        const double limit = std::min(Clearance(Grid::Centre(start)), kReachSlack);
        for (int r = 0; hunters_.size() > 0 && r < grid_.down; ++r)
        {
            for (int c = 0; c < grid_.across; ++c)
            {
                if (Clearance(Grid::Centre({c, r})) < limit)
                {
                    grid_.watched.insert({c, r});
                }
            }
        }
    }

    // The route to the target that keeps out of the hunters' reach; while none does, the route to
    // a refuge out of their reach, where the player waits for the way to clear.
    void Route(Point me)
    {
        path_.clear();
        waypoint_ = 0;
        waiting_ = false;
        const std::optional<Cell> start = grid_.Nearest(me);
        if (!start)
        {
            return;
        }
        Watch(*start);
        const Grid::Routes routes = grid_.watched.empty() && grid_.skirted.empty()
                                        ? grid_.From(*start)
                                        : grid_.Around(*start);
        std::optional<Cell> goal;
        std::optional<Cell> refuge;
        for (const auto& [c, cost] : routes.steps)
        {
            if (GoalCell(*target_, Grid::Centre(c)) && (!goal || cost < routes.steps.at(*goal)))
            {
                goal = c;
            }
        }
        // The refuge: of the cells out of reach that the fewest watched cells lead to, the one
        // farthest out of the hunters' reach, less a little for the way there.
        double refugeScore = 0;
        for (const auto& [c, cost] : routes.steps)
        {
            if (grid_.watched.count(c) != 0)
            {
                continue;
            }
            const double score = -cost / kWatchedStep * 1e6 + Clearance(Grid::Centre(c)) -
                                 kCell / 2.0 * (cost % kWatchedStep);
            if (!refuge || score > refugeScore)
            {
                refuge = c;
                refugeScore = score;
            }
        }
        if (!goal)
        {
            return;
        }
        // A route through a watched cell crosses a hunter's reach.
        if (routes.steps.at(*goal) >= kWatchedStep && refuge)
        {
            goal = refuge;
            waiting_ = true;
        }
        for (Cell c = *goal; c != *start; c = routes.from.at(c))
        {
            path_.push_back(c);
        }
        path_.push_back(*start);
        std::reverse(path_.begin(), path_.end());
    }

    // No headway: the cell ahead counts as blocked and the route is planned again; stuck too often
    // on the way to one target, it is given up (the exit ends the walk).
    std::optional<std::string> Stuck(Point me)
    {
        const double id = target_->id.real();
        if (++replans_[id] <= kReplans && path_.size() > 1)
        {
            grid_.learned.insert(path_[std::min(waypoint_ + 1, path_.size() - 1)]);
            target_.reset();
            Release();
            return std::nullopt;
        }
        const bool exit = !ByHand(target_->goal);
        GiveUp("the route is blocked, the player stuck at " + Where(me));
        if (exit)
        {
            return Needs();
        }
        return std::nullopt;
    }

    // The keys on the way along the route; the last waypoint is the target's own point for the
    // exits (walked into), its cell's centre for the rest.
    void Walk(Point me)
    {
        while (waypoint_ + 1 < path_.size())
        {
            const Point w = Grid::Centre(path_[waypoint_]);
            if (std::abs(w.x - me.x) > kPass || std::abs(w.y - me.y) > kPass)
            {
                break;
            }
            ++waypoint_;
        }
        if (path_.empty())
        {
            Stop();
            return;
        }
        const bool last = waypoint_ + 1 >= path_.size();
        const Point w = last && !ByHand(target_->goal) && !waiting_
                            ? target_->at
                            : Grid::Centre(path_[waypoint_]);
        const double band = last && ByHand(target_->goal) ? kCoast : kDeadBand;
        const double dx = w.x - me.x;
        const double dy = w.y - me.y;
        // A held direction key sets the speed and the heading at once, so the player runs all the
        // way but the last two cells, where it walks so as to coast less past its goal.
        // With a hunter in sight it runs all the way.
        Steer(dy<-band, dx<-band, dy> band, dx> band, waypoint_ + 2 < path_.size() || InSight());
    }

    const Exit& exit_;
    Grid grid_;
    std::optional<Target> target_;
    std::vector<Cell> path_;
    size_t waypoint_ = 0;
    bool waiting_ = false;  // the route leads out of a hunter's reach, not to the target
    std::vector<std::pair<Point, double>> hunters_;  // those in sight, and their reach
    std::vector<Point> outrun_;                      // those in sight that the player outruns
    int lookedAt_ = 0;                               // the frame of the last look at the hunters
    std::set<double> done_;                          // ids of the targets taken or given up
    std::map<double, std::string> unreached_;        // no route now, and from where
    std::vector<std::string> missed_;                // what was given up, and why
    std::map<double, int> replans_;                  // times stuck on the way to each target
    std::set<int32_t> held_;                         // the keys held now
    Point lastPlace_{};
    int lastPlaceFrame_ = 0;
    int useTries_ = 0;
    int heldUse_ = 0;  // frames E has been held at the target
    int usedAt_ = 0;   // the frame of the last press of E
    int taken_ = 0;
    Point window_{};  // the pointer in the window
    Point lastWindow_{};
    std::optional<Point> lastPointer_;
    double scale_ = 3;  // room pixels per window pixel
    int aimedFrames_ = 0;
    int aimFrames_ = 0;  // frames spent choosing the key and aiming
    bool buttonDown_ = false;
    double hp_ = 0;
    std::string lastHit_;
    std::vector<std::string> hits_;
};

}  // namespace

std::string PlayExit(const RoomDecl& room, int32_t from, const Exit& exit, const fs::path& output,
                     Light light, const std::function<Watch()>& watch)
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
    Walker walker(exit);
    GameRun run;
    StartIn(room, &run);
    if (from >= 0)
    {
        run.atStart([from] { global["room_left"_v] = from; });
    }
    run.frames(kRoomFrames + kStayFrames + 2).option("-output").option(output.string());
    // Whether the player is the one of the room played: an exit may lead back into its own room,
    // whose player made again has no mark.
    const auto playing = [&room] {
        return global["room"_v].get().toInt() == room.index &&
               instance_exists(obj_player).truthy() && of(obj_player)["walk_from"_v].exists();
    };
    run.at(1, [&](Frame&) {
        // The frames are drawn at the small window's size: the software renderer's work is most
        // of a frame's cost, and nothing here reads pixels.
        for (Inst p : with(obj_player))
        {
            call(BuiltinFn<"surface_resize">(), p["application_surface"_v].get(),
                 wadgen::kGameWidth / 4, wadgen::kGameHeight / 4);
            p["walk_from"_v] = room.index;
        }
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
        walker.Begin();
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
                    walker.Release();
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
                walker.Release();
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
            const bool left = now != exit.target || (instance_exists(obj_player).truthy() &&
                                                     of(obj_player)["walk_from"_v].exists());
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

}  // namespace roomwalk
