// What the walker's files share: the keys a player uses, the player's body and hand, how near a
// handle is used and an item thrown from, and small helpers on places and areas.
#pragma once

#include "game/GameFixture.h"
#include "game/core/Creatures.h"
#include "game/walk/Walker.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace roomwalk::detail
{

using namespace game;
using gametest::Frame;
using gametest::GameRun;
using gametest::When;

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
constexpr double kVolumeHalf = stats::obj_player.detection.half;
constexpr double kVolumeRise = stats::obj_player.detection.top;
constexpr double kVolumeLow = -stats::obj_player.detection.low;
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
// The trade area of a villager, as a rabbit villager's, which the walker takes for them all.
constexpr double kTradeRise =
    (stats::obj_npc_rabbit.trade.top + stats::obj_npc_rabbit.trade.low) / 2;
constexpr double kTradeWidth = stats::obj_npc_rabbit.trade.half * 2;
constexpr double kTradeHeight = stats::obj_npc_rabbit.trade.top - stats::obj_npc_rabbit.trade.low;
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

double Distance(Point a, Point b);

std::string Where(Point p);

std::string NameOf(const Value& object);

bool IsA(const Value& object, std::initializer_list<Obj> types);

// The area in which a trading villager standing at `place` takes what it wants.
Area TradeArea(Point place);

Point Hand(Point feet);

// The grid cells that a rectangle of the room covers.
std::vector<Cell> CellsOf(double left, double top, double right, double bottom);

std::vector<Cell> BoxCells(const Area& box);

std::string Join(const std::vector<std::string>& parts, const char* between);

}  // namespace roomwalk::detail
