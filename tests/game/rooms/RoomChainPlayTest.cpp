// Rooms that are their puzzles, played through the runner by the real player with the keys:
// - from the spawn as a new game enters the room, the walker of the world walk (walk/Walker.h),
//   which pulls the levers it reaches when the exit is out of reach, passes map_foxPolice_1,
//   whose exit stands behind four gates, the last the AND gate of three levers;
// - the makers that the rule supplies the inputs of, where the player is put beside each piece
//   in turn (the walks between them are the walking tests'): in map_heartLake_5_1 each corn
//   picked and thrown into the lit stove's fire pops into pop corn, which thrown at the fish-house
//   door that asks for four unlocks it; in map_heartLake_6_1 each earthworm thrown to the fish
//   that trades them comes back a key, and four keys unlock the door that asks for them.
#include "game/GameFixture.h"
#include "game/RoomWalk.h"
#include "game/core/Table.h"
#include "game/walk/Walker.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <string>
#include <vector>

namespace room_chain_play_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
namespace fs = std::filesystem;

const RoomDecl& RoomNamed(const char* name)
{
    for (const RoomDecl& room : RoomTable())
    {
        if (std::string(room.name) == name)
        {
            return room;
        }
    }
    ADD_FAILURE() << name << " is no room of the table";
    return RoomTable().front();
}

TEST(RoomChainPlay, ThePlayerPullsTheLeversOfTheAndGateAndPassesFoxPoliceOne)
{
    const RoomDecl& room = RoomNamed("map_foxPolice_1");
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(room.name);
    ASSERT_FALSE(exits.empty());
    const roomwalk::Exit exit = exits.front();
    EXPECT_EQ(exit.target, map_foxPolice_2.index);
    const std::string report = roomwalk::RunApart(
        "chain_play_foxPolice_1",
        [&](const fs::path& out) { return roomwalk::PlayExit(room, -1, exit, out); });
    EXPECT_EQ(report, roomwalk::kClean);
}

constexpr int kUse = 'E';
constexpr int kThrow = 1;  // the left button
// The pointer above or below the middle of the window, where the player stands: a throw up or
// down.
constexpr int32_t kMiddleX = 960;
constexpr int32_t kAbove = 100;
constexpr int32_t kBelow = 1000;

double Num(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().real() : -1e9;
}

void PutPlayer(double x, double y)
{
    for (Inst p : with(obj_player))
    {
        p["x"_v] = x;
        p["y"_v] = y;
    }
}

// The nearest instance of the type to (x, y), or noone.
Value Nearest(Obj type, double x, double y)
{
    return instance_nearest(x, y, type);
}

// The locked fish-house door of the room that takes items of the type.
Value DoorTaking(Obj item)
{
    for (Inst d : with(obj_door_parent))
    {
        if (d["input_item"_v].get() == Value(item) && d["lock"_v].get().truthy())
        {
            return d["id"_v].get();
        }
    }
    return noone;
}

// One item turned into another and thrown at the locked door that takes it, `times` times: the
// item nearest what turns it picked up where it lies (the player's hand, 100 above its feet, on
// it, E held), thrown from where `turnFrom` puts the player with the pointer as `turnPointerY`
// says; what it turns into picked up where it lies, and thrown up at the door from just below it.
struct Turning
{
    const char* room;
    Obj item;
    Obj turned;
    int times;
    std::function<std::pair<double, double>()> turnFrom;
    int32_t turnPointerY;
};

struct Turned
{
    std::string result;  // what went wrong, or "clean"
    int picked = 0;      // items picked up
    int turned = 0;      // items they turned into
    int taken = 0;       // by the door
    bool unlocked = false;
};

// How many of the item the inventory holds.
int Held(Obj item)
{
    int n = 0;
    const Value list = global["item_list"_v];
    for (int i = 0; i < ds_list_size(list).toInt(); ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        if (asset_get_index(ds_map_find_value(slot, "name")) == Value(item))
        {
            n += ds_map_find_value(slot, "numb").toInt();
        }
    }
    return n;
}

Turned Turn(const Turning& t)
{
    constexpr int kCycle = 70;
    constexpr int kPick = 2;   // the item picked, from this frame of a cycle
    constexpr int kToss = 12;  // the item thrown to what turns it
    constexpr int kPickTurned = 40;
    constexpr int kAtDoor = 52;  // the turned item thrown at the door
    constexpr int kHold = 5;
    Turned out;
    Value door = noone;
    double doorX = 0, doorY = 0;
    GameRun run;
    run.tableRoom(t.room, {{t.room, "obj_game_manager"}}).smallWindow();
    run.frames(t.times * kCycle + 20);
    run.at(1, [&](Frame&) {
        door = DoorTaking(t.turned);
        doorX = Num(door, "x"_v);
        doorY = Num(door, "y"_v);
    });
    for (int k = 0; k < t.times; ++k)
    {
        const int at = 2 + k * kCycle;
        run.at(at + kPick - 1, [&](Frame&) {
            // The one nearest what turns it first: the others lie out of the hand's reach there.
            const auto [tx, ty] = t.turnFrom();
            const Value item = Nearest(t.item, tx, ty);
            PutPlayer(Num(item, "x"_v), Num(item, "y"_v) + 100);
        });
        run.key(kUse, at + kPick, at + kPick + kHold);
        run.at(at + kToss - 2, [&](Frame&) {
            out.picked += Held(t.item);
            const auto [x, y] = t.turnFrom();
            PutPlayer(x, y);
        });
        run.mouse(at + kToss - 1, kMiddleX, t.turnPointerY);
        run.click(at + kToss, kThrow);
        run.at(at + kPickTurned - 1, [&, k](Frame&) {
            const Value turned = Nearest(t.turned, doorX, doorY);
            out.turned += instance_exists(turned).truthy() ? 1 : 0;
            if (instance_exists(turned).truthy())
            {
                PutPlayer(Num(turned, "x"_v), Num(turned, "y"_v) + 100);
            }
            else
            {
                out.result += "throw " + std::to_string(k + 1) + " turned into nothing\n";
            }
        });
        run.key(kUse, at + kPickTurned, at + kPickTurned + kHold);
        run.at(at + kAtDoor - 2, [&, k](Frame&) {
            if (Held(t.turned) == 0)
            {
                out.result +=
                    "throw " + std::to_string(k + 1) + ": nothing picked up to throw at the door\n";
            }
            PutPlayer(doorX, doorY + 40);
        });
        run.mouse(at + kAtDoor - 1, kMiddleX, kAbove);
        run.click(at + kAtDoor, kThrow);
    }
    run.at(t.times * kCycle + 15, [&](Frame&) {
        out.unlocked = instance_exists(door).truthy() && !of(door)["lock"_v].get().truthy();
        out.taken = static_cast<int>(Num(door, "item_changed_numb"_v));
    });
    const GameResult result = run.start();
    if (!result.ranClean())
    {
        out.result += "a script error: " + result.errors;
    }
    if (out.result.empty())
    {
        out.result = roomwalk::kClean;
    }
    return out;
}

TEST(RoomChainPlay, CornThrownIntoTheStovePopsAndThePopCornUnlocksItsDoor)
{
    Value stoveAt;
    double sx = 0, sy = 0;
    const Turned turned = Turn({"map_heartLake_5_1", obj_item_corn, obj_item_corn_popCorn, 4,
                                [&] {
                                    // Beside the stove, the hand above its fire (128 x 128 from 60
                                    // above the stove's foot), a throw down through it.
                                    const Value stove = of(obj_stove)["id"_v].get();
                                    sx = Num(stove, "x"_v);
                                    sy = Num(stove, "y"_v);
                                    return std::pair{sx + 100, sy};
                                },
                                kBelow});
    EXPECT_EQ(turned.result, roomwalk::kClean);
    EXPECT_EQ(turned.picked, 4);
    EXPECT_EQ(turned.turned, 4);
    EXPECT_EQ(turned.taken, 4);
    EXPECT_TRUE(turned.unlocked);
}

TEST(RoomChainPlay, EarthwormsThrownToTheFishComeBackKeysThatUnlockItsDoor)
{
    const Turned turned =
        Turn({"map_heartLake_6_1", obj_item_earthworm, obj_item_key, 4,
              [] {
                  // At the feet of the fish that trades earthworms, a throw up
                  // into its trade area.
                  for (Inst fish : with(obj_npc_fish))
                  {
                      if (fish["input_item"_v].get() == Value(obj_item_earthworm))
                      {
                          return std::pair{fish["x"_v].get().real(), fish["y"_v].get().real()};
                      }
                  }
                  return std::pair{0.0, 0.0};
              },
              kAbove});
    EXPECT_EQ(turned.result, roomwalk::kClean);
    EXPECT_EQ(turned.picked, 4);
    EXPECT_EQ(turned.turned, 4);
    EXPECT_EQ(turned.taken, 4);
    EXPECT_TRUE(turned.unlocked);
}

}  // namespace room_chain_play_test
