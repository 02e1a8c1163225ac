// The room's pieces as the screen shows them: the flowers, the items lying about, the doors and
// boxes that stand in doorways, the levers and AND gates, the traders, chests, stoves and
// spawners, each where it is drawn, as the snapshot's Pieces reads them from the room.
#pragma once

#include "game/walk/Common.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace roomwalk::detail
{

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
// its items), a toggle door (by its switches), a key door (on the room's flowers), a wood box
// (broken, when it lets out what it holds, which no player sees before).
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
};

struct Lever
{
    Value id;
    Value handle;
    Point at;
    // What it drives, as learned by pulling it: empty till it is pulled once.
    std::vector<double> targets;
    bool pulled = false;  // pulled once in the room, its links learned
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

// A chest opens on the blood flowers it counts and lets out what it holds, which no player sees
// before.
struct Chest
{
    Value id;
    Point at;
    int keys = 0;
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
inline const Cooking kCookings[] = {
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

}  // namespace roomwalk::detail
