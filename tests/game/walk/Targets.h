// What a walker goes to: a target (a handle, an item, a throw at a piece, the exit's switch or
// gate), the cells it is reached from, and whether a throw flies clear.
#pragma once

#include "game/walk/Common.h"

#include <string>
#include <vector>

namespace roomwalk::detail
{

enum class Goal
{
    Take,   // a handle pressed with E until its owner or itself is gone
    Pick,   // an item picked up with E held
    Open,   // a door's handle pressed with E until the door stands open
    Pull,   // a lever's handle pressed with E once
    Throw,  // an item of the inventory thrown at a piece (chosen with the wheel, the button)
    Box,    // walked into (a room jump's switch)
    Gate,   // touched (a night gate)
    // walked to till the screen shows a cell of the room it has not shown (`sees`)
    Explore,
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
    Point sees{};  // Explore: the cell to be shown

    std::string Said() const { return what + " at " + Where(at); }
};

bool ByHand(Goal goal);

// Whether the goal is a handle pressed once with E at a time (not an item held for, nor a throw).
bool Pressed(Goal goal);

// A thrown item hurts with a blow (1.5 times this sprite, about a point up to 50 pixels ahead of
// the item along its flight), and a breakable piece (a box, a stone, a wooden wall) is hurt by a
// blow that comes within 10 pixels of its box.
constexpr const char* kThrownBlowSprite = "spr_npc_saw_hitBox";
constexpr double kThrownBlowScale = 1.5;
constexpr double kBreakableMargin = 10;
constexpr double kFlightStep = 8;  // the flight is followed this many pixels at a time
// The villagers, whose bodies a blow hurts: 100 pixels wide and up to 200 tall above the feet,
// as a rabbit villager's, which the walker takes for them all.
inline const Obj kVillagers[] = {obj_npc_rabbit,        obj_npc_carrotRabbit,   obj_npc_rabbit_baby,
                                 obj_npc_rabbit_worker, obj_npc_rabbit_crusher, obj_npc_fish,
                                 obj_npc_fish_dancing,  obj_npc_grassCrab,      obj_npc_leafHider,
                                 obj_npc_sheepWorker,   obj_npc_autoSeller,     obj_npc_catGuard,
                                 obj_npc_corn};
constexpr double kVillagerHalf = stats::obj_npc_rabbit.hit.half;
constexpr double kVillagerTall = stats::obj_npc_rabbit.hit.top;

// Whether the blow of an item thrown from `hand` to `at` keeps off every breakable piece but
// `piece` on its way there, by `slack` besides (a stone on the way lets out the monster it
// holds, and a box another's item), and off every villager's body but `piece`'s; with
// `breakables` false, off the villagers alone, and with `villagers` false, off the breakables
// alone.
bool SparesOthers(Point hand, Point at, const Value& piece, double slack, bool breakables = true,
                  bool villagers = true);

// An item thrown from `hand` at the point `at` of the piece `piece` flies there with no wall on
// the way short of the piece itself (a stove or a box is a wall of its own), from within the
// throwing distance (widened by `slack`); at a door, from in front of its doorway. It is thrown
// from the hand, never from under a wall (where it would start at the feet), and its blow keeps
// off the breakable pieces it is not thrown at by `spare`.
bool ClearThrow(Point hand, Point at, const Value& piece, Into into, double slack, double spare = 0,
                bool villagers = true);

// The cells the target is reached from; with `villagers` false, a throw is taken as clear of the
// villagers that stand in its flight now.
bool GoalCell(const Target& t, Point centre, bool villagers = true);

// The exit the room is left by: its switch (a room jump's trigger box) or its gate.
std::vector<Target> ExitTargets(const Exit& exit);

}  // namespace roomwalk::detail
