// The puzzles of the table's rooms played with keys on the shipped data file, in their rooms as
// the data file lays them out: the player walks (W A S D), uses handles (E) and throws (the left
// button), and the test reads what the player gets: whether a door stands or lets the player
// pass, the room the player comes to, the inventory. The player is put next to a puzzle's piece
// where a long walk would only repeat the walking tests.
#include "Files/IO/IO_Main.h"
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace room_puzzles_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr int kUse = 'E';
constexpr int kRight = 'D';
constexpr int kThrow = 1;  // the left button

double Num(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().real() : -1e9;
}

Value Player()
{
    return instance_exists(obj_player).truthy() ? of(obj_player)["id"_v].get() : Value(-4.0);
}

void PutPlayer(double x, double y)
{
    of(obj_player)["x"_v] = x;
    of(obj_player)["y"_v] = y;
}

// A lying item's handle is the item itself: the player stands with its hand origin, 100 pixels
// above its feet, on it.
void PutPlayerAtItem(Obj item)
{
    PutPlayer(of(item)["x"_v].get().real(), of(item)["y"_v].get().real() + 100);
}

// The first instance of `type` whose variable holds `value`.
Value FindBy(Obj type, Var var, double value)
{
    for (Inst i : with(type))
    {
        if (i[var].get().real() == value)
        {
            return i["id"_v].get();
        }
    }
    return Value(-4.0);
}

// The names of the items the inventory holds ("obj_item_key 1 "), slot by slot, free slots left
// out.
std::string Inventory()
{
    std::string out;
    const Value list = global["item_list"_v];
    for (int i = 0; i < ds_list_size(list).toInt(); ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        const std::string name = ds_map_find_value(slot, "name").text();
        if (name != "noone")
        {
            out += name + " " + ds_map_find_value(slot, "numb").text() + " ";
        }
    }
    return out;
}

GameRun TableRoom(const char* room)
{
    GameRun run;
    run.tableRoom(room, {{room, "obj_game_manager"}});
    return run;
}

// map_heartLake_2_1: the lever of entry 4 drives 107160, the toggle door that stands next to it,
// closed (a controller's default). Walking right at the door's body stops at it; one pull of the
// lever removes it, and the same walk passes where it stood.
TEST(RoomPuzzles, ALeverOpensItsToggleDoorAndThePlayerPassesWhereItStood)
{
    constexpr double kDoor = 107160;
    constexpr double kApproach = 150;  // the walk starts this far left of the door's body
    constexpr int kWalk = 50;          // frames of each walk
    constexpr int kFirstWalk = 3;
    constexpr int kPull = kFirstWalk + kWalk + 3;
    constexpr int kSecondWalk = kPull + 8;
    double left = 0, right = 0, middleY = 0;
    bool closedAtFirst = false, openAfterPull = false, leverDrivesDoor = false;
    double stoppedAt = 0, passedTo = 0;

    GameRun run = TableRoom("map_heartLake_2_1");
    run.frames(kSecondWalk + kWalk + 2);
    run.at(kFirstWalk - 1, [&](Frame&) {
        const Value body = of(Value(kDoor))["door_id"_v].get();
        closedAtFirst = instance_exists(body).truthy();
        left = Num(body, "bbox_left"_v);
        right = Num(body, "bbox_right"_v);
        middleY = (Num(body, "bbox_top"_v) + Num(body, "bbox_bottom"_v)) / 2 + 10;
        PutPlayer(left - kApproach, middleY);
    });
    run.key(kRight, kFirstWalk, kFirstWalk + kWalk);
    run.at(kFirstWalk + kWalk + 1, [&](Frame&) {
        stoppedAt = Num(Player(), "x"_v);
        // The player stands where the lever is, its handle 100 pixels above at the player's hand.
        const Value lever = FindBy(obj_lever, "activate_inst_0"_v, kDoor);
        leverDrivesDoor = instance_exists(lever).truthy();
        PutPlayer(Num(lever, "x"_v), Num(lever, "y"_v));
    });
    run.key(kUse, kPull, kPull + 1);
    run.at(kSecondWalk - 1, [&](Frame&) {
        openAfterPull = !of(Value(kDoor))["activate"_v].get().truthy() &&
                        !instance_exists(of(Value(kDoor))["door_id"_v].get()).truthy();
        PutPlayer(left - kApproach, middleY);
    });
    run.key(kRight, kSecondWalk, kSecondWalk + kWalk);
    run.at(kSecondWalk + kWalk + 1, [&](Frame&) { passedTo = Num(Player(), "x"_v); });
    const GameResult result = run.start();

    ASSERT_TRUE(result.ranClean()) << result.errors;
    EXPECT_TRUE(leverDrivesDoor);
    ASSERT_TRUE(closedAtFirst);
    EXPECT_LT(stoppedAt, left) << "the closed door lets the player through";
    EXPECT_TRUE(openAfterPull);
    EXPECT_GT(passedTo, right) << "the player does not pass the opened door";
}

// map_heartLake_2_1: its night door asks for one night flower, which blooms beside it. Walking
// into the door does nothing until the player has picked the flower; then the same walk enters
// the door's room, 82.
TEST(RoomPuzzles, ANightFlowerPickedOpensTheNightDoorToItsRoom)
{
    constexpr double kApproach = 150;
    constexpr int kWalk = 40;
    constexpr int kFirstWalk = 2;
    constexpr int kPick = kFirstWalk + kWalk + 3;
    constexpr int kSecondWalk = kPick + 8;
    double doorX = 0, doorY = 0, target = -1;
    double roomAfterFirstWalk = -1, flowersAfterFirstWalk = -1, flowersAfterPick = -1;
    double roomAtEnd = -1;
    bool flowerThere = false, flowerGone = false;

    GameRun run = TableRoom("map_heartLake_2_1");
    run.frames(kSecondWalk + kWalk + 2);
    run.at(1, [&](Frame&) {
        const Value door = of(obj_nightDoor)["id"_v].get();
        doorX = Num(door, "x"_v);
        doorY = Num(door, "y"_v);
        target = Num(door, "target_room"_v);
        flowerThere = instance_exists(obj_nightFlower).truthy();
        PutPlayer(doorX - kApproach, doorY);
    });
    run.key(kRight, kFirstWalk, kFirstWalk + kWalk);
    run.at(kFirstWalk + kWalk + 1, [&](Frame&) {
        roomAfterFirstWalk = global["room"_v].get().real();
        flowersAfterFirstWalk = global["nightFlower"_v].get().real();
        PutPlayer(of(obj_nightFlower)["x"_v].get().real(), of(obj_nightFlower)["y"_v].get().real());
    });
    run.key(kUse, kPick, kPick + 1);
    run.at(kSecondWalk - 1, [&](Frame&) {
        flowerGone = !instance_exists(obj_nightFlower).truthy();
        flowersAfterPick = global["nightFlower"_v].get().real();
        PutPlayer(doorX - kApproach, doorY);
    });
    run.key(kRight, kSecondWalk, kSecondWalk + kWalk);
    run.every([&](Frame&) { roomAtEnd = global["room"_v].get().real(); });
    const GameResult result = run.start();

    ASSERT_TRUE(result.ranClean()) << result.errors;
    ASSERT_TRUE(flowerThere);
    EXPECT_EQ(target, 82);
    EXPECT_EQ(roomAfterFirstWalk, map_heartLake_2_1.index) << "the door let the player through";
    EXPECT_EQ(flowersAfterFirstWalk, 0);
    EXPECT_TRUE(flowerGone);
    EXPECT_EQ(flowersAfterPick, 1);
    EXPECT_EQ(roomAtEnd, 82);
}

// map_heartLake_2, a day room: its two levers switch its two toggle flowers off, each deepening the
// darkness by a half. The player who pulls both brings full night: the fish turn into fish
// monsters, and the fish house door, which asks for two keys by day, asks for two human heads.
// Both pairs lie on the floor before the door's wall, where the player comes by them.
TEST(RoomPuzzles, TheLakesLeversBringTheNightAndTheFishHouseDoorThenAsksForTheHeadsOnTheWay)
{
    constexpr int kFirstPull = 4;
    constexpr int kSecondPull = 10;
    constexpr int kNightFalls = 200;  // the darkness eases a sixteenth of the way a frame
    struct Light
    {
        double darkness = -1, asked = -1;
        int fish = -1, monsters = -1;
    };
    Light day, night;
    int keysBefore = 0, headsBefore = 0;
    const auto look = [](Light* l) {
        l->darkness = of(obj_light_manager)["shadow_alpha"_v].get().real();
        l->asked = of(obj_fishHouse_door_controller)["input_item"_v].get().real();
        l->fish = instance_number(obj_npc_fish).toInt();
        l->monsters = instance_number(obj_npc_fishMonster).toInt();
    };

    GameRun run = TableRoom("map_heartLake_2");
    run.frames(kSecondPull + kNightFalls);
    run.at(kFirstPull - 1, [&](Frame&) {
        look(&day);
        const double wall = Num(of(obj_fishHouse_door_controller)["id"_v].get(), "x"_v) - 120;
        for (Inst i : with(obj_item_key))
        {
            keysBefore += i["x"_v].get().real() < wall ? 1 : 0;
        }
        for (Inst i : with(obj_item_humanHead))
        {
            headsBefore += i["x"_v].get().real() < wall ? 1 : 0;
        }
        const Value lever = instance_find(obj_lever, 0);
        PutPlayer(Num(lever, "x"_v), Num(lever, "y"_v));
    });
    run.key(kUse, kFirstPull, kFirstPull + 1);
    run.at(kSecondPull - 1, [&](Frame&) {
        const Value lever = instance_find(obj_lever, 1);
        PutPlayer(Num(lever, "x"_v), Num(lever, "y"_v));
    });
    run.key(kUse, kSecondPull, kSecondPull + 1);
    run.at(kSecondPull + kNightFalls - 1, [&](Frame&) { look(&night); });
    const GameResult result = run.start();

    ASSERT_TRUE(result.ranClean()) << result.errors;
    EXPECT_EQ(day.darkness, 0);
    EXPECT_EQ(day.asked, obj_item_key.index);
    EXPECT_EQ(day.fish, 2);
    EXPECT_EQ(keysBefore, 2);
    EXPECT_EQ(headsBefore, 2);
    EXPECT_GE(night.darkness, 1 - 1e-5);
    EXPECT_EQ(night.asked, obj_item_humanHead.index);
    EXPECT_EQ(night.fish, 0);
    EXPECT_EQ(night.monsters, 2);
}

// A lever that drives a darkness adder, which adds 1 to the darkness target, in map_foxPolice_5_1
// (at dusk, 0.2) and in map_foxPolice_4 (by day): the player's pull brings full night, and the
// rabbit villagers take their night form, rabbit monsters.
TEST(RoomPuzzles, ALeverThatDrivesADarknessAdderBringsTheNightAndTheRabbitsTurnMonsters)
{
    struct Case
    {
        const char* room;
        double dusk;  // the darkness before the pull
    };
    const Case kCases[] = {{"map_foxPolice_5_1", 0.2}, {"map_foxPolice_4", 0}};
    // The player is put on the lever, then points at its handle, 100 above its feet, as the view
    // comes to it (the lever takes E only while drawn), and pulls it.
    constexpr int kPlace = 4;
    constexpr int kAim = kPlace + 120;
    constexpr int kAimFrames = 12;
    constexpr int kPull = kAim + kAimFrames;
    constexpr int kPointerX = 960;  // where the window's pointer starts
    constexpr int kPointerY = 540;
    constexpr int kNightFalls = 200;  // the darkness eases a sixteenth of the way a frame
    struct Light
    {
        double darkness = -1;
        int rabbits = -1, monsters = -1;
    };
    const auto look = [](Light* l) {
        l->darkness = of(obj_light_manager)["shadow_alpha"_v].get().real();
        l->rabbits = instance_number(obj_npc_rabbit).toInt();
        l->monsters = instance_number(obj_npc_rabbit_monster).toInt();
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.room);
        Light before, after;
        bool leverFound = false;
        std::array<double, 2> handle{};
        std::array<double, 2> pointer{kPointerX, kPointerY};
        GameRun run = TableRoom(c.room);
        run.frames(kPull + kNightFalls);
        run.at(kPlace, [&](Frame&) {
            look(&before);
            for (Inst lever : with(obj_lever))
            {
                for (int slot = 0; slot < 10 && !leverFound; ++slot)
                {
                    const Value target = variable_instance_get(
                        lever["id"_v].get(), "activate_inst_" + std::to_string(slot));
                    leverFound = instance_exists(target).truthy() &&
                                 of(target)["object_index"_v].get() == Value(obj_shadowAdd.index);
                }
                if (leverFound)
                {
                    handle = {lever["x"_v].get().real(), lever["y"_v].get().real() - 100};
                    PutPlayer(handle[0], handle[1] + 100);
                    break;
                }
            }
        });
        run.mouse(kPlace + 1, kPointerX, kPointerY);
        for (int f = kAim; f < kPull; ++f)
        {
            run.at(f, [&](Frame&) {
                // Where the pointer shows in the room, and the window's pointer moved by half what
                // is left to the handle (the window is smaller than the view).
                for (Inst p : with(obj_player))
                {
                    pointer[0] += (handle[0] - p["mouse_x"_v].get().real()) / 2;
                    pointer[1] += (handle[1] - p["mouse_y"_v].get().real()) / 2;
                }
                runner::IO_OnMouseMove(static_cast<int>(pointer[0]), static_cast<int>(pointer[1]));
            });
        }
        run.key(kUse, kPull, kPull + 1);
        run.at(kPull + kNightFalls - 1, [&](Frame&) { look(&after); });
        const GameResult result = run.start();

        ASSERT_TRUE(result.ranClean()) << result.errors;
        ASSERT_TRUE(leverFound);
        EXPECT_NEAR(before.darkness, c.dusk, 1e-9);
        EXPECT_GT(before.rabbits, 0);
        EXPECT_EQ(before.monsters, 0);
        EXPECT_GE(after.darkness, 1 - 1e-5);
        EXPECT_EQ(after.rabbits, 0);
        EXPECT_EQ(after.monsters, before.rabbits);
    }
}

// map_heartLake_9, at full night: its key door (entry 5) asks for three night flowers, which stand
// before it, and its night gate two, which the same three meet (no count spends them): the room
// holds three. Walking right at the door stops at it; once the player has picked three flowers the
// door is gone, and the same walk passes where it stood.
TEST(RoomPuzzles, AKeyDoorGoesOnceThePlayerHasPickedItsNightFlowers)
{
    constexpr double kApproach = 150;
    constexpr int kWalk = 50;
    constexpr int kFirstWalk = 3;
    constexpr int kFirstPick = kFirstWalk + kWalk + 3;
    constexpr int kPicks = 3;
    constexpr int kPickEvery = 6;
    constexpr int kSecondWalk = kFirstPick + kPicks * kPickEvery + 4;
    Value door(-4.0);
    double left = 0, right = 0, middleY = 0, stoppedAt = 0, passedTo = 0;
    double flowersBefore = -1, flowersAfter = -1;
    int blooming = 0;
    bool doorBefore = false, doorAfter = true;

    GameRun run = TableRoom("map_heartLake_9");
    run.frames(kSecondWalk + kWalk + 2);
    run.at(kFirstWalk - 1, [&](Frame&) {
        door = FindBy(obj_magicDoor_parent, "key_numb"_v, 3);
        left = Num(door, "bbox_left"_v);
        right = Num(door, "bbox_right"_v);
        middleY = (Num(door, "bbox_top"_v) + Num(door, "bbox_bottom"_v)) / 2 + 10;
        blooming = instance_number(obj_nightFlower).toInt();
        PutPlayer(left - kApproach, middleY);
    });
    run.key(kRight, kFirstWalk, kFirstWalk + kWalk);
    run.at(kFirstWalk + kWalk + 1, [&](Frame&) {
        stoppedAt = Num(Player(), "x"_v);
        doorBefore = instance_exists(door).truthy();
        flowersBefore = global["nightFlower"_v].get().real();
    });
    for (int k = 0; k < kPicks; ++k)
    {
        const int pick = kFirstPick + k * kPickEvery;
        run.at(pick - 1, [&](Frame&) {
            if (instance_exists(obj_nightFlower).truthy())
            {
                PutPlayer(of(obj_nightFlower)["x"_v].get().real(),
                          of(obj_nightFlower)["y"_v].get().real());
            }
        });
        run.key(kUse, pick, pick + 1);
    }
    run.at(kSecondWalk - 1, [&](Frame&) {
        flowersAfter = global["nightFlower"_v].get().real();
        doorAfter = instance_exists(door).truthy();
        PutPlayer(left - kApproach, middleY);
    });
    run.key(kRight, kSecondWalk, kSecondWalk + kWalk);
    run.at(kSecondWalk + kWalk + 1, [&](Frame&) { passedTo = Num(Player(), "x"_v); });
    const GameResult result = run.start();

    ASSERT_TRUE(result.ranClean()) << result.errors;
    EXPECT_EQ(blooming, 3);
    ASSERT_TRUE(doorBefore);
    EXPECT_EQ(flowersBefore, 0);
    EXPECT_LT(stoppedAt, left) << "the key door lets the player through";
    EXPECT_EQ(flowersAfter, 3);
    EXPECT_FALSE(doorAfter);
    EXPECT_GT(passedTo, right) << "the player does not pass where the key door stood";
}

// The cells of the walking grid in the doorway's band of a sliding door at (x, y): every column
// from x - 120 to x + 120, in the row of y.
std::vector<double> DoorwayCells(double x, double y)
{
    std::vector<double> cells;
    const double row = std::floor(y / 64);
    // The cells the doorway's 240 pixels (its leaves' span, x - 120 to x + 120) lie in.
    for (double column = std::floor((x - 120) / 64); column < std::ceil((x + 120) / 64); ++column)
    {
        cells.push_back(mp_grid_get_cell(global["nomal_grid"_v], column, row).real());
    }
    return cells;
}

// map_re_5_market: the house door of entry 5 is unlocked and closed. The player walking up at it
// from below and down at it from above stops at its leaves, and the door blocks its doorway on
// the walking grid; the door's handle opens it, the doorway stays free on the grid through a
// rebuild, and the same walks take the player through it.
TEST(RoomPuzzles, AClosedHouseDoorStopsThePlayerAndItsHandleOpensTheWay)
{
    constexpr double kApproach = 150;  // each walk starts this far below or above the door
    constexpr int kWalk = 30;          // frames of each walk
    constexpr int kOpen = 3 + 2 * (kWalk + 2);
    constexpr int kRebuild = kOpen + 30;
    constexpr int kFirstPass = kRebuild + 4;
    constexpr int kSecondPass = kFirstPass + kWalk + 2;
    struct Walk
    {
        const char* what;
        int key;
        int start;
        double from;  // the start below (+) or above (-) the door
    };
    const Walk walks[] = {
        {"up at the closed door", 'W', 3, kApproach},
        {"down at the closed door", 'S', 3 + kWalk + 2, -kApproach},
        {"up through the open door", 'W', kFirstPass, kApproach},
        {"down back through it", 'S', kSecondPass, 0},
    };
    Value door(-4.0);
    double doorX = 0, doorY = 0, leafTop = 0, leafBottom = 0, leafWidth = 0;
    std::vector<double> ends(std::size(walks));
    std::vector<double> closedCells, openCells;
    bool open = false;

    GameRun run = TableRoom("map_re_5_market");
    run.frames(kSecondPass + kWalk + 1);
    run.at(1, [&](Frame&) {
        door = of(obj_door_parent)["id"_v].get();
        doorX = Num(door, "x"_v);
        doorY = Num(door, "y"_v);
        const Value leaf = of(door)["door_left"_v].get();
        leafTop = Num(leaf, "bbox_top"_v);
        leafBottom = Num(leaf, "bbox_bottom"_v);
        leafWidth = Num(leaf, "bbox_right"_v) - Num(leaf, "bbox_left"_v);
    });
    for (size_t i = 0; i < std::size(walks); ++i)
    {
        const Walk& w = walks[i];
        if (w.from != 0)
        {
            run.at(w.start - 1, [&, from = w.from](Frame&) { PutPlayer(doorX, doorY + from); });
        }
        run.key(w.key, w.start, w.start + kWalk);
        run.at(w.start + kWalk, [&, i](Frame&) { ends[i] = Num(Player(), "y"_v); });
    }
    run.at(kOpen - 1, [&](Frame&) {
        closedCells = DoorwayCells(doorX, doorY);
        // Below the door, its handle 100 above it within the hand's reach.
        PutPlayer(doorX, doorY + 40);
    });
    run.key(kUse, kOpen, kOpen + 1);
    run.at(
        kRebuild, [](Frame&) { global["do_grid_update"_v] = true; }, When::BeginStep);
    run.at(kRebuild + 2, [&](Frame&) {
        open = of(door)["isDoorOpen"_v].get().truthy();
        openCells = DoorwayCells(doorX, doorY);
    });
    const GameResult result = run.start();

    ASSERT_TRUE(result.ranClean()) << result.errors;
    // Each leaf covers its half of the doorway's band, y - 10 .. y + 10.
    EXPECT_NEAR(leafWidth, 120, 1);
    EXPECT_LE(leafTop, doorY - 10);
    EXPECT_GE(leafBottom, doorY + 9);
    // The player's mask reaches 20 above its feet.
    EXPECT_GT(ends[0] - 20, leafBottom) << walks[0].what;
    EXPECT_LT(ends[0], doorY + kApproach / 2) << walks[0].what;
    EXPECT_LE(ends[1], leafTop + 1) << walks[1].what;
    EXPECT_GT(ends[1], doorY - kApproach / 2) << walks[1].what;
    ASSERT_GE(closedCells.size(), 4u);
    EXPECT_EQ(closedCells, std::vector<double>(closedCells.size(), -1));
    EXPECT_TRUE(open);
    EXPECT_EQ(openCells, std::vector<double>(closedCells.size(), 0));
    EXPECT_LT(ends[2] - 20, leafTop - kApproach / 2) << walks[2].what;
    EXPECT_GT(ends[3], leafBottom + kApproach / 2) << walks[3].what;
}

// map_heartLake_2_1: the locked door of entry 5 asks for one key (its object's default request),
// which lies below it. The player picks the key up and throws it standing at the door, which
// takes it and unlocks; the door's handle then opens it. The player stands just below the door's
// leaves, which are walls, its hand within reach of the handle 100 above the door.
TEST(RoomPuzzles, AKeyThrownAtTheLockedDoorUnlocksItAndItsHandleOpensIt)
{
    constexpr int kPick = 3;
    constexpr int kThrowAt = kPick + 6;
    constexpr int kOpen = kThrowAt + 10;
    constexpr int kEnd = kOpen + 20;
    double doorX = 0, doorY = 0;
    std::string carried, afterThrow;
    bool lockedAtFirst = false, usedWhileLocked = false, unlocked = false, open = false;

    GameRun run = TableRoom("map_heartLake_2_1");
    run.frames(kEnd + 1);
    run.at(1, [&](Frame&) {
        const Value door = FindBy(obj_door_parent, "lock"_v, 1);
        lockedAtFirst = instance_exists(door).truthy();
        doorX = Num(door, "x"_v);
        doorY = Num(door, "y"_v);
        // The handle of the locked door, used first, does nothing.
        PutPlayer(doorX, doorY + 40);
    });
    run.key(kUse, 2, 3);
    run.at(kPick - 1, [&](Frame&) {
        usedWhileLocked = of(obj_door_parent)["isDoorOpen"_v].get().truthy();
        PutPlayerAtItem(obj_item_key);
    });
    run.key(kUse, kPick, kPick + 1);
    run.at(kThrowAt - 2, [&](Frame&) {
        carried = Inventory();
        // Standing at the door, the key leaves the hand inside the door's reach.
        PutPlayer(doorX, doorY + 40);
    });
    run.mouse(kThrowAt - 1, 960, 100);
    run.click(kThrowAt, kThrow);
    run.at(kOpen - 1, [&](Frame&) {
        afterThrow = Inventory();
        unlocked = !of(obj_door_parent)["lock"_v].get().truthy();
        PutPlayer(doorX, doorY + 40);
    });
    run.key(kUse, kOpen, kOpen + 1);
    run.at(kEnd, [&](Frame&) { open = of(obj_door_parent)["isDoorOpen"_v].get().truthy(); });
    const GameResult result = run.start();

    ASSERT_TRUE(result.ranClean()) << result.errors;
    ASSERT_TRUE(lockedAtFirst);
    EXPECT_FALSE(usedWhileLocked);
    EXPECT_EQ(carried, "obj_item_key 1 ");
    EXPECT_EQ(afterThrow, "");
    EXPECT_TRUE(unlocked);
    EXPECT_TRUE(open);
}

// map_market_0: the rabbit of entry 4 takes a turnip for a hammer. The player picks up the
// turnip lying by it, throws it standing at the rabbit, and picks up the hammer the rabbit gives.
TEST(RoomPuzzles, ATurnipThrownToTheRabbitIsTradedForAHammerThePlayerPicksUp)
{
    constexpr int kPick = 3;
    constexpr int kThrowAt = kPick + 6;
    constexpr int kPickReturn = kThrowAt + 12;
    std::string carried, afterThrow, atEnd;
    bool traded = false;
    Value rabbit(-4.0);

    GameRun run = TableRoom("map_market_0");
    run.frames(kPickReturn + 8);
    run.at(kPick - 1, [&](Frame&) {
        // The keys of the room's locked door lie within the hand's reach of the turnip: they go
        // to the room's far end (a picked item is one destroyed), so the trade alone is what
        // this test follows.
        for (Inst key : with(obj_item_key))
        {
            key["x"_v] = global["room_width"_v].get().real() - 400;
        }
        rabbit = FindBy(obj_npc_rabbit, "return_item"_v, obj_item_hammer.index);
        PutPlayerAtItem(obj_item_turnip);
    });
    run.key(kUse, kPick, kPick + 1);
    run.at(kThrowAt - 2, [&](Frame&) {
        carried = Inventory();
        PutPlayer(Num(rabbit, "x"_v), Num(rabbit, "y"_v));
    });
    run.mouse(kThrowAt - 1, 960, 100);
    run.click(kThrowAt, kThrow);
    run.at(kPickReturn - 1, [&](Frame&) {
        afterThrow = Inventory();
        traded = instance_exists(obj_item_hammer).truthy();
        if (traded)
        {
            PutPlayerAtItem(obj_item_hammer);
        }
    });
    run.key(kUse, kPickReturn, kPickReturn + 1);
    run.at(kPickReturn + 6, [&](Frame&) { atEnd = Inventory(); });
    const GameResult result = run.start();

    ASSERT_TRUE(result.ranClean()) << result.errors;
    EXPECT_EQ(carried, "obj_item_turnip 1 ");
    EXPECT_EQ(afterThrow, "");
    EXPECT_TRUE(traded);
    EXPECT_EQ(atEnd, "obj_item_hammer 1 ");
}

}  // namespace room_puzzles_test
