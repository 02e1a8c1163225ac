// Doors and room jumps through the running game: day and night doors that open with the darkness
// level and close only on an empty doorway, and the jumpers that send the game to their room.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace doors_test
{

using namespace game;
using frameworktest::MakeBox;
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

// Which form a doorway is in: "closed", "open" (its frame) or "none".
std::string Form(Obj closed, Obj frame)
{
    const bool c = instance_exists(closed).truthy();
    const bool f = instance_exists(frame).truthy();
    return c && f ? "both" : c ? "closed" : f ? "open" : "none";
}

struct DayNightCase
{
    const char* what;
    Obj closed, frame;
    bool placedOpen;
    double darkness;  // from the first frame on (negative: no light manager)
    // What stands in the doorway from the start until frame 5: nothing, a body, a lying item.
    enum Blocker
    {
        Nothing,
        Body,
        Item,
    } blocker;
    std::vector<std::string> forms;  // at frames 3 and 7
};

TEST(DayNightDoors, TheyFollowTheDarknessAndNeverCloseOnWhatStandsInTheDoorway)
{
    const DayNightCase cases[] = {
        {"a green door opens at full night",
         obj_greenDoor_v,
         obj_greenDoor_v_bais,
         false,
         1,
         DayNightCase::Nothing,
         {"open", "open"}},
        {"0.999995 counts as full night",
         obj_greenDoor_h,
         obj_greenDoor_h_bais,
         false,
         0.999995,
         DayNightCase::Nothing,
         {"open", "open"}},
        {"0.9999 does not",
         obj_greenDoor_v,
         obj_greenDoor_v_bais,
         false,
         0.9999,
         DayNightCase::Nothing,
         {"closed", "closed"}},
        {"an open green doorway closes by day",
         obj_greenDoor_v,
         obj_greenDoor_v_bais,
         true,
         0,
         DayNightCase::Nothing,
         {"closed", "closed"}},
        {"a body in a green doorway keeps it open until it leaves",
         obj_greenDoor_v,
         obj_greenDoor_v_bais,
         true,
         0,
         DayNightCase::Body,
         {"open", "closed"}},
        {"an item in a blood doorway keeps it open at night",
         obj_bloodDoor_h,
         obj_bloodDoor_h_bais,
         true,
         1,
         DayNightCase::Item,
         {"open", "closed"}},
        {"a blood door opens by day",
         obj_bloodDoor_v,
         obj_bloodDoor_v_bais,
         false,
         0.5,
         DayNightCase::Nothing,
         {"open", "open"}},
        {"without a light manager nothing changes",
         obj_greenDoor_v,
         obj_greenDoor_v_bais,
         false,
         -1,
         DayNightCase::Nothing,
         {"closed", "closed"}},
    };
    for (const DayNightCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] { itemtest::SetItemGlobals(); });
        if (c.darkness >= 0)
        {
            // The manager eases its level toward its target every frame: both hold the case's
            // level.
            run.place(obj_light_manager, 0, 0, [d = c.darkness] {
                Me()["shadow_alpha"_v] = d;
                Me()["target_shadow_alpha"_v] = d;
            });
        }
        run.place(c.placedOpen ? c.frame : c.closed, 640, 512, [] { Mask(64, 128); });
        Value blocker;
        run.at(
            1,
            [&](Frame&) {
                if (c.blocker == DayNightCase::Body)
                {
                    blocker = MakeBox(obj_char, 650, 540);
                }
                else if (c.blocker == DayNightCase::Item)
                {
                    blocker = itemtest::MakeItem(obj_item_key, 660, 560);
                }
            },
            When::BeginStep);
        run.at(
            5,
            [&](Frame&) {
                if (c.blocker != DayNightCase::Nothing)
                {
                    instance_destroy(blocker, false);
                }
            },
            When::BeginStep);
        std::vector<std::string> forms;
        int effects = 0;
        for (int frame : {3, 7})
        {
            run.at(frame, [&](Frame&) {
                forms.push_back(Form(c.closed, c.frame));
                effects = instance_number(obj_effect_magicDoor_open).toInt();
            });
        }
        run.frames(7);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(forms, c.forms);
        // Opening plays the magic door's effect; closing plays none.
        EXPECT_EQ(effects, !c.placedOpen && c.forms[0] == "open" ? 1 : 0);
    }
}

// The doorway of an open frame, snapped down to the 64-pixel cells.
TEST(DayNightDoors, AFrameKeepsItsDoorwayOnTheGridCells)
{
    std::vector<double> vertical, horizontal;
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_greenDoor_v_bais, 100, 300, [] { Mask(32, 100); });
    run.place(obj_bloodDoor_h_bais, 700, 300, [] { Mask(200, 32); });
    run.at(1, [&](Frame&) {
        for (auto* out : {&vertical, &horizontal})
        {
            const Value f =
                instance_find(out == &vertical ? obj_greenDoor_v_bais : obj_bloodDoor_h_bais, 0);
            for (Var v : {"gridColition_mask_x1"_v, "gridColition_mask_y1"_v,
                          "gridColition_mask_x2"_v, "gridColition_mask_y2"_v})
            {
                out->push_back(of(f)[v].get().real());
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // x - 64 = 36 and x + 64 = 164; bbox_top - 10 = 290 and bbox_bottom + 10 = 409.
    EXPECT_EQ(vertical, (std::vector<double>{0, 256, 128, 384}));
    // bbox_left - 10 = 690 and bbox_right + 10 = 909; y - 64 = 236 and y + 64 = 364.
    EXPECT_EQ(horizontal, (std::vector<double>{640, 192, 896, 320}));
}

struct ToggleCase
{
    const char* what;
    bool body;                       // a body stands in the doorway until frame 5
    std::vector<std::string> forms;  // at frames 2, 4, 5 and 7
};

// A vertical toggle door linked to a trigger box that the player stands in from frame 3 to 5: the
// door is there while the box is on, a base while it is off, and never put on a body.
TEST(ToggleDoors, ATriggerBoxPutsTheDoorInWhileThePlayerStandsInIt)
{
    const ToggleCase cases[] = {
        {"the door follows the box", false, {"open", "closed", "closed", "open"}},
        {"a body in the doorway holds the door back", true, {"open", "open", "closed", "open"}},
    };
    for (const ToggleCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] { itemtest::SetItemGlobals(); });
        run.place(obj_toggleDoor_v_controller, 640, 512, [] { Mask(64, 128); });
        run.place(obj_trigerBox, 0, 0, [] {
            Mask(64, 64);
            Me()["activate_inst"_v] = instance_nearest(640, 512, obj_toggleDoor_v_controller);
        });
        Value player, body;
        run.at(
            1,
            [&](Frame&) {
                player = playertest::MakePlayer(-500, -500);
                if (c.body)
                {
                    body = MakeBox(obj_char, 650, 560);
                }
            },
            When::BeginStep);
        run.at(
            3, [&](Frame&) { of(player)["x"_v] = 20, of(player)["y"_v] = 20; }, When::BeginStep);
        run.at(
            5,
            [&](Frame&) {
                if (c.body)
                {
                    instance_destroy(body, false);
                }
            },
            When::BeginStep);
        run.at(
            6, [&](Frame&) { of(player)["x"_v] = -500, of(player)["y"_v] = -500; },
            When::BeginStep);
        std::vector<std::string> forms;
        for (int frame : {2, 4, 5, 7})
        {
            run.at(frame,
                   [&](Frame&) { forms.push_back(Form(obj_toggleDoor_v, obj_toggleDoor_v_bais)); });
        }
        run.frames(7);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(forms, c.forms);
    }
}

struct JumpCase
{
    const char* what;
    // Places the jumper (and what triggers it) in the test room.
    std::function<void(GameRun&)> stage;
    int firstFrameThere;  // the first frame seen in the target room (0: never)
};

// A jumper whose target is the test's second room, triggered by the switch at (100, 100).
std::function<void(GameRun&)> MapJumper(double triggerState, bool trigger = true, int goneAt = 0)
{
    return [=](GameRun& run) {
        if (trigger)
        {
            run.place(dummyActivate, 100, 100);
            run.at(
                3,
                [=](Frame&) { of(instance_find(dummyActivate, 0))["activate"_v] = triggerState; },
                When::BeginStep);
            if (goneAt > 0)
            {
                run.at(
                    goneAt,
                    [](Frame&) { instance_destroy(instance_find(dummyActivate, 0), false); },
                    When::BeginStep);
            }
        }
        run.place(obj_map_jumper, 0, 0, [trigger] {
            Me()["target_room"_v] = asset_get_index("room_there");
            Me()["triger_inst"_v] =
                trigger ? instance_nearest(100, 100, dummyActivate) : Value(noone);
        });
    };
}

TEST(RoomJumps, JumpersSendTheGameToTheirRoom)
{
    const JumpCase cases[] = {
        {"a map jumper goes when its trigger is on", MapJumper(true), 4},
        {"a trigger of 1 counts as on", MapJumper(1), 4},
        {"a trigger of 0.5 does not", MapJumper(0.5), 0},
        {"a trigger of 2 does not", MapJumper(2), 0},
        {"a jumper with no trigger never goes", MapJumper(true, false), 0},
        {"a trigger gone before it is on", MapJumper(true, true, 2), 0},
        {"a loader jumper goes as its room starts",
         [](GameRun& run) {
             run.place(obj_map_loader_jumper, 0, 0,
                       [] { Me()["target_room"_v] = asset_get_index("room_there"); });
         },
         1},
    };
    for (const JumpCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.atStart([] { itemtest::SetItemGlobals(); });
        wadgen::GameRoom there;
        there.name = "room_there";
        run.addRoom(there);
        c.stage(run);
        int firstThere = 0;
        run.every([&](Frame& f) {
            if (firstThere == 0 &&
                room_get_name(global["room"_v]).text() == std::string("room_there"))
            {
                firstThere = f.number();
            }
        });
        run.frames(6);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(firstThere, c.firstFrameThere);
    }
}

struct BurstCase
{
    const char* what;
    bool ghost;
    int clearedAt;        // a frame whose Begin Step clears the request from outside (0: none)
    int firstFrameThere;  // 0: never
};

// The burst jumper asked from frame 2 counts its steps while the player's ghost stands in the room
// and jumps on its 310th counted step; a request cleared from outside is taken up again and costs
// one step; without a ghost it never counts.
TEST(RoomJumps, TheBurstJumperGoesOnItsThreeHundredTenthCountedStep)
{
    const BurstCase cases[] = {
        {"counted from frame 2", true, 0, 312},
        {"a request cleared once costs a step", true, 50, 313},
        {"no ghost: no count", false, 0, 0},
    };
    for (const BurstCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.smallWindow().noPixels();
        run.atStart([] { itemtest::SetItemGlobals(); });
        wadgen::GameRoom there;
        there.name = "room_there";
        run.addRoom(there);
        if (c.ghost)
        {
            run.place(obj_npc_skel_player_ghost, 800, 600);
        }
        run.place(obj_brainWashMachine_burst_jumper, 0, 0,
                  [] { Me()["target_room"_v] = asset_get_index("room_there"); });
        const auto jumper = [] { return instance_find(obj_brainWashMachine_burst_jumper, 0); };
        run.at(
            2, [&](Frame&) { of(jumper())["activate"_v] = true; }, When::BeginStep);
        if (c.clearedAt > 0)
        {
            run.at(
                c.clearedAt, [&](Frame&) { of(jumper())["activate"_v] = false; }, When::BeginStep);
        }
        std::string anim;
        run.at(12, [&](Frame&) {
            if (c.ghost)
            {
                anim = of(obj_npc_skel_player_ghost)["anim_id"_v].get().text();
            }
        });
        int firstThere = 0;
        run.every([&](Frame& f) {
            if (firstThere == 0 &&
                room_get_name(global["room"_v]).text() == std::string("room_there"))
            {
                firstThere = f.number();
            }
        });
        run.frames(315);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(firstThere, c.firstFrameThere);
        EXPECT_EQ(anim, c.ghost ? "brainWash" : "");
    }
}

// The human door's exit: two cyan lights that follow it, and a marker whose place on its curve
// advances 0.01 a drawn frame, wrapping at 1.
TEST(HumanDoorExit, ItsLightsFollowItAndItsMarkerBobsEveryHundredFrames)
{
    GameRun run;
    run.atStart([] { itemtest::SetItemGlobals(); });
    run.place(obj_humanDoor_exit, 700, 600);
    std::vector<double> pos;
    int lights = 0, following = 0;
    run.at(
        1,
        [&](Frame&) {
            const Value exit = instance_find(obj_humanDoor_exit, 0);
            lights = instance_number(obj_light_preset).toInt();
            for (int i = 0; i < lights; ++i)
            {
                const Value l = instance_find(obj_light_preset, i);
                following += of(l)["triger_inst"_v] == of(exit)["id"_v] &&
                                     of(l)["image_blend"_v] == Value(16776960)
                                 ? 1
                                 : 0;
            }
        },
        When::DrawGuiEnd);
    for (int f : {1, 50, 100, 101})
    {
        run.at(
            f, [&](Frame&) { pos.push_back(of(obj_humanDoor_exit)["cur_pos"_v].get().real()); },
            When::DrawGuiEnd);
    }
    run.frames(101);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(lights, 2);
    EXPECT_EQ(following, 2);
    ASSERT_EQ(pos.size(), 4u);
    EXPECT_NEAR(pos[0], 0.01, 1e-9);
    EXPECT_NEAR(pos[1], 0.5, 1e-9);
    EXPECT_NEAR(std::fmod(pos[2] + 0.5, 1.0), 0.5, 1e-9) << "back near 0 after 100 frames";
    EXPECT_NEAR(std::fmod(pos[3] + 0.5, 1.0), 0.51, 1e-9);
}

}  // namespace doors_test
