// The human door through the running game: a use of its handle carries the player to its exit,
// 60 pixels below the exit's origin, with the door-open burst there; its arrow eases toward the
// exit while the player is near; and the broken door that takes human heads and stands a working
// door with the same exit in its place.
#include "game/world/FlowersStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace human_door_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Plays short scripted games to check where a door sends players, which lights it makes, how its
// arrow turns and how the broken door becomes a working one. Callbacks are only registered by
// run.at and run inside run.start(), so the locals they capture by reference hold results only
// after that call. Objects are made in frame 1's BeginStep, so that frame's step already acts on
// them. ranClean() is asserted before the comparisons, because a run that broke off would leave
// the captured values at their starting ones.
constexpr double kDoorX = 600, kDoorY = 700;
constexpr double kExitX = 1500, kExitY = 300;

int Count(Obj type)
{
    return instance_number(type).toInt();
}

TEST(HumanDoor, AUseCarriesThePlayerToTheExit)
{
    struct Case
    {
        const char* name;
        bool exit;      // the door names an existing exit
        bool exitGone;  // the exit is destroyed before the use
        std::vector<int> uses;
        double x, y;  // where the player stands after frame 6
        // One burst for a use that finds its exit, not one for a player carried: the case with two
        // players still expects 1.
        int bursts;
        bool second = false;  // a second player stands far off
    };
    // The exit instance is made in all five cases. What differs is whether the door names it and
    // whether it still exists when the key goes down, so "no exit" and "an exit that is gone"
    // reach the door as an unset exit and as a stale id.
    const Case cases[] = {
        {"one use", true, false, {2}, kExitX, kExitY + 60, 1},
        {"one use carries every player", true, false, {2}, kExitX, kExitY + 60, 1, true},
        {"two uses in a row", true, false, {2, 4}, kExitX, kExitY + 60, 2},
        {"no exit", false, false, {2}, kDoorX, kDoorY + 100, 0},
        {"an exit that is gone", true, true, {2}, kDoorX, kDoorY + 100, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value player, other, exit;
        double x = 0, y = 0, beforeX = 0, otherX = 0, otherY = 0;
        // No case expects -1, so a callback that did not run shows up as a mismatch. The second
        // counter must start at 0 because it is summed.
        int bursts = -1, burstsAtExit = 0;
        GameRun run;
        run.frames(6);
        for (const int frame : c.uses)
        {
            // With uses 2 and 4 the key spans are 2 to 3 and 4 to 5, so the second is a press of
            // its own and not one long hold.
            run.key(flowerstest::kGetItem, frame, frame + 1);
        }
        run.at(
            1,
            [&](Frame&) {
                // The player's hand (100 pixels above its feet) holds the door's handle.
                player = flowerstest::MakeUser(kDoorX, kDoorY + 100);
                if (c.second)
                {
                    other = playertest::MakePlayer(200, 1000);
                }
                global["sfx_vol"_v] = 1;
                exit = instance_create_layer(kExitX, kExitY, "Instances_obj", obj_humanDoor_exit);
                const Value door =
                    instance_create_layer(kDoorX, kDoorY, "Instances_obj", obj_npc_humanDoor);
                if (c.exit)
                {
                    of(door)["exit_inst"_v] = exit;
                }
                if (c.exitGone)
                {
                    // Destroyed only after the door has stored the id, so the door holds a
                    // reference to an instance that no longer exists.
                    instance_destroy(exit);
                }
            },
            When::BeginStep);
        // The key goes down in frame 2, yet the player must still be at the door when that step
        // ends: the carrying comes later than this point. A door that moved the player within the
        // step would fail here.
        run.at(
            2, [&](Frame&) { beforeX = of(player)["x"_v].get().real(); }, When::EndStep);
        // Once carried, the player goes back for the second use.
        run.at(
            3,
            [&](Frame&) {
                if (c.uses.size() > 1)
                {
                    of(player)["x"_v] = kDoorX;
                    of(player)["y"_v] = kDoorY + 100;
                }
            },
            When::EndStep);
        run.at(
            6,
            [&](Frame&) {
                x = of(player)["x"_v].get().real();
                y = of(player)["y"_v].get().real();
                if (c.second)
                {
                    otherX = of(other)["x"_v].get().real();
                    otherY = of(other)["y"_v].get().real();
                }
                bursts = Count(obj_effect_humanDoor_open);
                for (Inst b : with(obj_effect_humanDoor_open))
                {
                    // The comparison adds 1 or 0. The burst belongs at the exit's origin, (1500,
                    // 300), while the player lands at (1500, 360), so the two points are checked
                    // separately.
                    burstsAtExit +=
                        b["x"_v].get() == Value(kExitX) && b["y"_v].get() == Value(kExitY);
                }
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(beforeX, kDoorX);
        EXPECT_NEAR(x, c.x, 0.5);
        EXPECT_NEAR(y, c.y, 0.5);
        EXPECT_EQ(bursts, c.bursts);
        // Equal to the total count, so no burst may stand anywhere else, for example at the door.
        EXPECT_EQ(burstsAtExit, c.bursts);
        if (c.second)
        {
            // The second player stood 400 pixels left of the door and far from its handle, and
            // lands on the same point as the one who used it.
            EXPECT_NEAR(otherX, kExitX, 0.5);
            EXPECT_NEAR(otherY, kExitY + 60, 0.5);
        }
    }
}

TEST(HumanDoor, HangsThreeCyanLightsThatFollowIt)
{
    std::vector<std::vector<double>> lights;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            instance_create_layer(kDoorX, kDoorY, "Instances_obj", obj_npc_humanDoor);
            // Read in the callback that makes the door, before a step has run, so the lights must
            // come from the door's creation. The loop takes the room's lights of this type, so an
            // extra one would break the comparison too.
            for (Inst l : with(obj_light_preset))
            {
                lights.push_back(
                    {l["y"_v].get().real() - kDoorY, l["max_light_strangth"_v].get().real(),
                     l["sprite_index"_v].get().real(), l["image_xscale"_v].get().real(),
                     l["image_yscale"_v].get().real(), l["image_angle"_v].get().real(),
                     l["toggle_duration"_v].get().real(), l["image_blend"_v].get().real()});
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The order in which instances are visited is not part of the check. The height offset is the
    // first column, so sorting puts the topmost light first.
    std::sort(lights.begin(), lights.end());
    // 16776960 is 255 * 65536 + 255 * 256 + 0: colours keep blue in the high byte and red in the
    // low one, so this is full blue and green without red, which is cyan.
    const std::vector<std::vector<double>> expected = {
        {-900, 0.5, 521, 3, 1.5, 270, 4, 16776960},
        {-311, 0.2, 263, 3, 3, 0, 4, 16776960},
        {32, 0.3, 318, 1, 1, 0, 4, 16776960},
    };
    EXPECT_EQ(lights, expected);
}

TEST(HumanDoor, ItsArrowEasesTowardTheExitWhileThePlayerIsNear)
{
    struct Case
    {
        const char* name;
        double playerDx;
        double alpha;  // after frame 4
        double angle;
    };
    // The exit lies up and to the right of the door; the easing takes an eighth a frame of the
    // target the frame before set.
    const double toExit = std::atan2(kDoorY - kExitY, kExitX - kDoorX) * 180 / M_PI;
    // Frame 1 only sets the target, so by frame 4 the easing has run three times: 1 - (7/8)^3 =
    // 0.330. The exit lies 900 right and 400 up, about 23.96 degrees, so the arrow should have
    // reached about 7.91. The subtraction of y is turned round because y grows downward.
    const double eased = 1 - std::pow(7.0 / 8, 3);
    const Case cases[] = {
        {"within 500 pixels", 300, eased, toExit * eased},
        {"between 500 and 1000", 700, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value door;
        double alpha = -1, angle = -1;
        GameRun run;
        run.frames(4);
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                playertest::MakePlayer(kDoorX + c.playerDx, kDoorY);
                const Value exit =
                    instance_create_layer(kExitX, kExitY, "Instances_obj", obj_humanDoor_exit);
                door = instance_create_layer(kDoorX, kDoorY, "Instances_obj", obj_npc_humanDoor);
                of(door)["exit_inst"_v] = exit;
            },
            When::BeginStep);
        run.at(
            4,
            [&](Frame&) {
                alpha = of(door)["compass_now_alpha"_v].get().real();
                angle = of(door)["compass_now_angle"_v].get().real();
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_NEAR(alpha, c.alpha, 1e-9);
        EXPECT_NEAR(angle, c.angle, 1e-6);
    }
}

TEST(BrokenHumanDoor, TakesHeadsOneAFrameAndStandsAWorkingDoor)
{
    struct Case
    {
        const char* name;
        double limit;
        std::vector<std::pair<double, double>> heads;  // offsets from the door
        int headsLeft;                                 // after frame 6
        bool replaced;
        int takingSounds;
    };
    // The offsets bracket the rectangle that takes heads: 440 to the side, 290 up and 40 down are
    // inside, 520 to the side, 380 up and 120 down are outside. A limit of 0 is met without a
    // head, so that door is replaced with no taking sound.
    const Case cases[] = {
        {"one head wanted, two thrown", 1, {{-440, -290}, {440, 40}}, 1, true, 1},
        {"three wanted, two thrown", 3, {{0, 0}, {100, -100}}, 0, false, 2},
        {"two wanted, two thrown", 2, {{0, 0}, {100, -100}}, 0, true, 2},
        {"outside the rectangle", 1, {{520, 0}, {0, 120}, {0, -380}}, 3, false, 0},
        {"none wanted", 0, {}, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value exit;
        int headsLeft = -1, doors = -1, broken = -1;
        bool sameExit = false;
        GameRun run;
        run.frames(6);
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                global["sfx_vol"_v] = 1;
                exit = instance_create_layer(kExitX, kExitY, "Instances_obj", obj_humanDoor_exit);
                for (const auto& [dx, dy] : c.heads)
                {
                    instance_create_layer(kDoorX + dx, kDoorY + dy, "Instances_obj",
                                          obj_item_humanHead);
                }
                // This local hides the int of the same name outside the callback, which is filled
                // in frame 6. The limit and the exit are written after creation, so they replace
                // whatever creation set.
                const Value broken = instance_create_layer(kDoorX, kDoorY, "Instances_obj",
                                                           obj_npc_humanDoor_fixing);
                of(broken)["item_change_limit"_v] = c.limit;
                of(broken)["exit_inst"_v] = exit;
            },
            When::BeginStep);
        run.at(
            6,
            [&](Frame&) {
                headsLeft = Count(obj_item_humanHead);
                doors = Count(obj_npc_humanDoor);
                broken = Count(obj_npc_humanDoor_fixing);
                // The exit is read only when a working door stands, since without one there is no
                // instance to read from. sameExit then stays false, which is what the cases
                // without a replacement expect.
                if (doors == 1)
                {
                    sameExit = of(obj_npc_humanDoor)["exit_inst"_v].get() == exit;
                }
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(headsLeft, c.headsLeft);
        EXPECT_EQ(doors, c.replaced ? 1 : 0);
        EXPECT_EQ(broken, c.replaced ? 0 : 1);
        EXPECT_EQ(sameExit, c.replaced);
        int sounds = 0;
        for (const gametest::PlayedSound& s : result.sounds)
        {
            // Counts this sound over the whole run, one for a head taken. With a limit of 1 and
            // two heads inside, only one may sound, so the door must stop taking once it has
            // enough.
            sounds += s.sound == 134;
        }
        EXPECT_EQ(sounds, c.takingSounds);
    }
}

}  // namespace human_door_test
