// Doors that count flowers through the running game: the night gate with its key row, opening and
// entry, and the chests and the locker that hand the player something.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace doors_key_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

Inst Me()
{
    return Inst(Context::self());
}

void Mask(double w, double h)
{
    Me()["mask_index"_v] = frameworktest::kBoxSprite;
    Me()["image_xscale"_v] = w / frameworktest::kBoxSize;
    Me()["image_yscale"_v] = h / frameworktest::kBoxSize;
}

bool InRoom(const char* name)
{
    return room_get_name(global["room"_v]).text() == std::string(name);
}

// A gate that needs three night flowers, with the player standing on it from the start and one
// flower picked; the other two come after the steps of frame 7. The closed gate keeps the player;
// the open one sends the game to its room when the player touches it.
TEST(NightGate, ItOpensAtItsFlowerCountAndSendsThePlayerToItsRoom)
{
    GameRun run;
    run.atStart([] {
        itemtest::SetItemGlobals({.sfxVol = 0.5});
        global["nightFlower"_v] = 1;
    });
    wadgen::GameRoom there;
    there.name = "room_there";
    run.addRoom(there);
    run.place(obj_nightDoor, 900, 800, [] {
        Mask(128, 128);
        Me()["target_room"_v] = asset_get_index("room_there");
    });
    run.at(
        1,
        [](Frame&) {
            instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            playertest::MakePlayer(960, 860);
        },
        When::BeginStep);
    struct Seen
    {
        double frame, light;
        int glows, lights;
        std::vector<double> glowX;
    };
    std::vector<Seen> seen;
    const auto look = [&](Frame&) {
        const Value gate = instance_find(obj_nightDoor, 0);
        Seen s{of(gate)["image_index"_v].get().real(),
               of(gate)["light"_v] == Value(noone) ? 0.0 : 1.0,
               instance_number(obj_effect_nightDoor_key_glow).toInt(),
               instance_number(obj_light_preset).toInt(),
               {}};
        for (int i = 0; i < s.glows; ++i)
        {
            s.glowX.push_back(
                of(instance_find(obj_effect_nightDoor_key_glow, i))["x"_v].get().real());
        }
        seen.push_back(s);
    };
    run.at(6, look, When::DrawGuiEnd);
    run.at(
        7, [](Frame&) { global["nightFlower"_v] = 3; }, When::EndStep);
    run.at(7, look, When::DrawGuiEnd);
    int firstThere = 0;
    run.every([&](Frame& f) {
        if (firstThere == 0 && InRoom("room_there"))
        {
            firstThere = f.number();
        }
    });
    run.frames(10);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 2u);
    // Closed with one of three keys lit: one glow, on the leftmost icon, which eases towards
    // 100 pixels left of the gate.
    EXPECT_EQ(seen[0].frame, 0);
    EXPECT_EQ(seen[0].light, 0);
    EXPECT_EQ(seen[0].glows, 1);
    EXPECT_EQ(seen[0].lights, 0);
    ASSERT_EQ(seen[0].glowX.size(), 1u);
    EXPECT_LT(seen[0].glowX[0], 900 - 10);
    EXPECT_GT(seen[0].glowX[0], 900 - 100);
    // Open in the frame the count is reached: frame 1, two lights, three glows.
    EXPECT_EQ(seen[1].frame, 1);
    EXPECT_EQ(seen[1].light, 1);
    EXPECT_EQ(seen[1].glows, 3);
    EXPECT_EQ(seen[1].lights, 2);
    // The touch of the open gate in the next frame's collisions changes the room after it.
    EXPECT_EQ(firstThere, 9);
    std::vector<int32_t> sounds;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        sounds.push_back(s.sound);
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0), 2) << "opening and entering";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 92), 1);
}

struct KeyDoorCase
{
    const char* what;
    Obj door;
    double keys;          // key_numb
    double night, blood;  // the flower counts from frame 3 on
    bool opens;
    Obj remains;    // what it leaves (noone: nothing)
    Obj ownEffect;  // its own opening effect besides the magic door's (noone: none)
};

// Key doors count the flowers of their colour held in this room visit and, once there are
// enough, leave their remains, play the magic door's effect (and their own) and ask for the grids
// to be rebuilt. They spend nothing.
TEST(KeyDoors, TheyOpenOnTheFlowersOfTheirColour)
{
    const KeyDoorCase cases[] = {
        {"an iron door on its two night flowers", obj_iron_door, 2, 2, 0, true, obj_iron_door_bais,
         obj_effect_chainDoor_open},
        {"one night flower of two", obj_iron_door_v, 2, 1, 5, false, obj_iron_door_v_bais,
         obj_effect_chainDoor_open},
        {"a grass door on more flowers than it needs", obj_grass_door_v, 1, 3, 0, true,
         obj_grass_door_v_bais, obj_effect_grassDoor_open},
        {"the tree wall counts blood flowers", obj_treeWall_1_h, 1, 0, 1, true,
         obj_treeWall_1_h_bais, Obj{-1}},
        {"blood flowers do not open a blue door", obj_grass_door, 1, 0, 4, false,
         obj_grass_door_bais, obj_effect_grassDoor_open},
    };
    for (const KeyDoorCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] {
            itemtest::SetItemGlobals();
            global["nightFlower"_v] = 0;
            global["bloodFlower"_v] = 0;
            global["do_grid_update"_v] = false;
        });
        run.place(c.door, 640, 500, [k = c.keys] { Me()["key_numb"_v] = k; });
        run.at(
            3,
            [&](Frame&) {
                global["nightFlower"_v] = c.night;
                global["bloodFlower"_v] = c.blood;
            },
            When::BeginStep);
        bool stands = true, grid = false;
        int remains = 0, magic = 0, own = 0;
        double flowers = -1;
        run.at(5, [&](Frame&) {
            stands = instance_exists(c.door).truthy();
            remains = instance_number(c.remains).toInt();
            magic = instance_number(obj_effect_magicDoor_open).toInt();
            own = c.ownEffect.index >= 0 ? instance_number(c.ownEffect).toInt() : 0;
            grid = global["do_grid_update"_v] == Value(true);
            flowers = global["nightFlower"_v].get().real() + global["bloodFlower"_v].get().real();
        });
        run.frames(5);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(stands, !c.opens);
        EXPECT_EQ(remains, c.opens ? 1 : 0);
        EXPECT_EQ(magic, c.opens ? 1 : 0);
        EXPECT_EQ(own, c.opens && c.ownEffect.index >= 0 ? 1 : 0);
        EXPECT_EQ(grid, c.opens);
        EXPECT_EQ(flowers, c.night + c.blood) << "opening spends no flower";
    }
}

struct ChestCase
{
    const char* what;
    Obj chest;
    double keys;        // key_numb of a flower chest
    double item;        // item_name (negative: the default)
    const char* count;  // the global raised in frame 4: "bloodFlower", or "activate" of the chest
    double before, after;
    bool opens;
    Obj drop;
};

TEST(Chests, TheyOpenOnTheirKeysOrTheirLinkAndDropTheirItem)
{
    const ChestCase cases[] = {
        {"a flower chest opens on its second blood flower", obj_chest, 2, -1, "bloodFlower", 0, 2,
         true, obj_item_carrot},
        {"one blood flower of two is not enough", obj_chest, 2, -1, "bloodFlower", 0, 1, false,
         obj_item_carrot},
        {"night flowers do not open a flower chest", obj_chest, 1, -1, "nightFlower", 0, 3, false,
         obj_item_carrot},
        {"the room's item", obj_chest, 1, obj_item_syringe_empty.index, "bloodFlower", 0, 1, true,
         obj_item_syringe_empty},
        {"a switch chest opens on its link", obj_chest_toggle, 0, -1, "activate", 0, 1, true,
         obj_item_carrot},
        {"a switch chest stays shut on 2", obj_chest_toggle, 0, -1, "activate", 0, 2, false,
         obj_item_carrot},
    };
    for (const ChestCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] {
            itemtest::SetItemGlobals();
            global["nightFlower"_v] = 0;
            global["bloodFlower"_v] = 0;
            global["do_grid_update"_v] = false;
        });
        run.place(c.chest, 600, 500, [&c] {
            if (c.keys > 0)
            {
                Me()["key_numb"_v] = c.keys;
            }
            if (c.item >= 0)
            {
                Me()["item_name"_v] = c.item;
            }
        });
        run.at(
            4,
            [&](Frame&) {
                if (std::string(c.count) == "activate")
                {
                    of(instance_find(c.chest, 0))["activate"_v] = c.after;
                }
                else
                {
                    global[c.count == std::string("bloodFlower") ? "bloodFlower"_v
                                                                 : "nightFlower"_v] = c.after;
                }
            },
            When::BeginStep);
        bool standsAt3 = false, standsAt5 = false, gridAsked = false;
        int drops = 0, effects = 0;
        double dropX = 0, dropY = 0;
        run.at(3, [&](Frame&) { standsAt3 = instance_exists(c.chest).truthy(); });
        run.at(5, [&](Frame&) {
            standsAt5 = instance_exists(c.chest).truthy();
            drops = instance_number(c.drop).toInt();
            effects = instance_number(obj_effect_magicDoor_open).toInt();
            gridAsked = global["do_grid_update"_v] == Value(true);
            if (drops > 0)
            {
                dropX = of(instance_find(c.drop, 0))["x"_v].get().real();
                dropY = of(instance_find(c.drop, 0))["y"_v].get().real();
            }
        });
        run.frames(5);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(standsAt3);
        EXPECT_EQ(standsAt5, !c.opens);
        EXPECT_EQ(drops, c.opens ? 1 : 0);
        EXPECT_EQ(effects, c.opens ? 1 : 0);
        if (c.opens)
        {
            EXPECT_EQ(dropX, 600);
            EXPECT_EQ(dropY, 500);
            EXPECT_EQ(gridAsked, c.chest == obj_chest) << "a key door asks for the grid rebuild";
        }
    }
}

// The locker counts one night flower in the first step the player owns the dash, then goes.
TEST(Chests, TheLockerAddsANightFlowerOnceTheDashIsOwned)
{
    std::vector<double> flowers;
    std::vector<int> lockers;
    GameRun run;
    run.atStart([] {
        itemtest::SetItemGlobals();
        global["nightFlower"_v] = 2;
    });
    run.place(obj_locker, 300, 300);
    run.at(
        3, [](Frame&) { global["jump_level"_v] = 1; }, When::BeginStep);
    for (int frame : {2, 3, 4})
    {
        run.at(frame, [&](Frame&) {
            flowers.push_back(global["nightFlower"_v].get().real());
            lockers.push_back(instance_number(obj_locker).toInt());
        });
    }
    run.frames(4);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(flowers, (std::vector<double>{2, 3, 3}));
    EXPECT_EQ(lockers, (std::vector<int>{1, 0, 0}));
}

// The night button at (1110, 980) has its handle 180 pixels up, at the hand point (1110, 800) of a
// player at (960, 900) with the mouse far to the right: one use
// adds one night flower, removes its light, marker and handle and shows frame 1; a second press
// changes nothing.
TEST(NightButton, OneUseCountsOneNightFlower)
{
    GameRun run;
    run.atStart([] {
        itemtest::SetItemGlobals();
        global["nightFlower"_v] = 0;
    });
    run.place(obj_nightButton, 1110, 980);
    run.at(
        1,
        [](Frame&) {
            instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
            playertest::MakePlayer(960, 900);
        },
        When::BeginStep);
    run.mouse(2, 1900, 800);
    run.key(itemtest::kGetItem, 3, 4);
    run.key(itemtest::kGetItem, 6, 7);
    struct Seen
    {
        double flowers, frame;
        int lights, markers;
    };
    std::vector<Seen> seen;
    for (int f : {2, 4, 8})
    {
        run.at(
            f,
            [&](Frame&) {
                seen.push_back({global["nightFlower"_v].get().real(),
                                of(instance_find(obj_nightButton, 0))["image_index"_v].get().real(),
                                instance_number(obj_nightFlower_light).toInt(),
                                instance_number(obj_nightButton_marker_tracker).toInt()});
            },
            When::DrawGuiEnd);
    }
    run.frames(8);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].flowers, 0);
    EXPECT_EQ(seen[0].frame, 0);
    EXPECT_EQ(seen[0].lights, 1);
    EXPECT_EQ(seen[0].markers, 1);
    for (const Seen& s : {seen[1], seen[2]})
    {
        EXPECT_EQ(s.flowers, 1);
        EXPECT_EQ(s.frame, 1);
        EXPECT_EQ(s.lights, 0);
        EXPECT_EQ(s.markers, 0);
    }
    EXPECT_EQ(std::count_if(result.sounds.begin(), result.sounds.end(),
                            [](const gametest::PlayedSound& s) { return s.sound == 82; }),
              1);
}

}  // namespace doors_key_test
