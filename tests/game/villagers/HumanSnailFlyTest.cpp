// The human snail and the human fly through the running game: the snail runs from a player within
// 700 pixels at 4 pixels a step, faces the way it heads, mutters every 60 to 80 steps and leaves a
// yellow flask after two hits; the fly circles its anchor 500 pixels out at 1.1 x 360 / radius
// degrees a step, its anchor backing away from a near player and kept 200 pixels inside the room,
// and cannot be hurt inside a wall.
#include "game/framework/ScriptActors.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace human_snail_fly_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Plays short scripted games to check how the snail flees, turns, mutters and dies, and how the
// fly moves round its anchor and takes a hit. Callbacks tied to a frame and a phase place the
// actors in BeginStep and copy their variables out later, and the checks follow once run.start()
// has returned. Movement is compared with numbers worked out in the test, so the frame in which a
// value is read matters: one frame more or less changes the expected result.
constexpr double kX = 900, kY = 500;

double Num(const Value& id, Var var)
{
    return frameworktest::Num(id, var);
}

TEST(HumanSnail, FleesAPlayerWithinItsRange)
{
    struct Case
    {
        const char* name;
        double playerDx;
        bool flees;
    };
    // The player stands at the snail's height, so the offset is the distance. The range includes
    // its edge: 700 flees, 701 does not.
    const Case cases[] = {
        {"the player at 700 pixels", 700, true},
        {"the player at 701 pixels", 701, false},
        {"the player close on the left", -200, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value snail;
        double speed = -1, heading = 0, moved = 0, x1 = 0, y1 = 0;
        GameRun run;
        run.frames(2);
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                playertest::MakePlayer(kX + c.playerDx, kY);
                snail = instance_create_layer(kX, kY, "Instances_obj", obj_npc_humanSnail);
            },
            When::BeginStep);
        // Speed and heading are read at the end of the very step in which both were made, so the
        // snail has to react at once. The position kept here leaves frame 1's own movement out of
        // the measurement.
        run.at(
            1,
            [&](Frame&) {
                speed = Num(snail, "move_speed"_v);
                heading = Num(snail, "move_angle"_v);
                x1 = Num(snail, "x"_v);
                y1 = Num(snail, "y"_v);
            },
            When::EndStep);
        // The heading may lean up to 20 degrees, so the distance is taken over both axes. Along x
        // alone, a lean of 20 degrees would show only about 3.66 of the 3.9 pixels.
        run.at(
            2, [&](Frame&) { moved = std::hypot(Num(snail, "x"_v) - x1, Num(snail, "y"_v) - y1); },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(speed, c.flees ? 4 : 0);
        if (c.flees)
        {
            // Straight away from the player, give or take 20 degrees.
            const double away = c.playerDx > 0 ? 180 : 360;
            // The difference is not wrapped, so the stored number itself counts. With the player
            // on the left the heading must lie from 340 to 380; a heading of 5 points the same way
            // as 365 but would miss by 355.
            EXPECT_LE(std::abs(heading - away), 20);
            // The next step moves along that heading at 4 less the friction of 0.1.
            EXPECT_NEAR(moved, 3.9, 1e-3);
        }
        else
        {
            EXPECT_NEAR(moved, 0, 1e-9);
        }
    }
}

TEST(HumanSnail, FacesTheWayItHeads)
{
    // Headings are not limited to 0 to 360: 460 counts as 100 and faces left, 380 as 20 and faces
    // right, -100 as 260 and faces left. Both verticals, 90 and 270, belong to the left side, and
    // 271 is already right.
    const std::pair<double, double> cases[] = {{460, -1}, {380, 1}, {90, -1},
                                               {270, -1}, {271, 1}, {-100, -1}};
    for (const auto& [heading, xscale] : cases)
    {
        SCOPED_TRACE(heading);
        double seen = 0;
        GameRun run;
        run.frames(2);
        run.at(
            1,
            [&](Frame&) {
                // No player is made, so there is nothing to flee from and the heading written here
                // is the one the snail turns by.
                const Value s = instance_create_layer(kX, kY, "Instances_obj", obj_npc_humanSnail);
                of(s)["move_angle"_v] = heading;
            },
            When::BeginStep);
        // The handle from frame 1 is local to that callback, so the only snail in the room is
        // found again through its object type.
        run.at(
            2, [&](Frame&) { seen = Num(of(obj_npc_humanSnail)["id"_v], "image_xscale"_v); },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(seen, xscale);
    }
}

TEST(HumanSnail, MuttersEvery60To80StepsAndDiesOfTwoHits)
{
    std::vector<int> voices;
    int flasks = -1;
    bool aliveAfterOne = false, goneAfterTwo = false;
    Value snail;
    GameRun run;
    run.frames(240);
    run.at(
        1,
        [&](Frame&) {
            playertest::SetGameGlobals();
            snail = instance_create_layer(kX, kY, "Instances_obj", obj_npc_humanSnail);
        },
        When::BeginStep);
    // A hit box where the snail stands (the first hit knocks it away).
    auto hit = [&](Frame&) {
        const Value box = frameworktest::MakeBox(obj_damage_collision, Num(snail, "x"_v) - 8,
                                                 Num(snail, "y"_v) - 40);
        of(box)["damage"_v] = 1;
        of(box)["damage_target"_v] = "player";
    };
    // The box is built from the snail's position at the moment the callback runs, so the same
    // lambda also finds it after the first hit has moved it.
    run.at(200, hit, When::BeginStep);
    run.at(
        200, [&](Frame&) { aliveAfterOne = instance_exists(snail).truthy(); }, When::EndStep);
    run.at(220, hit, When::BeginStep);
    run.at(
        220,
        [&](Frame&) {
            goneAfterTwo = !instance_exists(snail).truthy();
            flasks = instance_number(obj_item_plask_yellow).toInt();
        },
        When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        // Either of the two sounds counts as a mutter, so the gaps are measured across both and
        // not for one sound alone.
        if (s.sound == 102 || s.sound == 22)
        {
            voices.push_back(s.frame);
        }
    }
    // Stops here if there are too few entries to index. Two are certain before the first hit at
    // frame 200: the latest first mutter is in frame 81 and the latest second in 161.
    ASSERT_GE(voices.size(), 2u);
    EXPECT_GE(voices[0], 60);
    // One more than the longest wait, because the snail is made in frame 1: a full wait of 80
    // steps ends in frame 81.
    EXPECT_LE(voices[0], 81);
    for (size_t i = 1; i < voices.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(voices[i] - voices[i - 1], 60);
        EXPECT_LE(voices[i] - voices[i - 1], 80);
    }
    EXPECT_TRUE(aliveAfterOne);
    EXPECT_TRUE(goneAfterTwo);
    EXPECT_EQ(flasks, 1);
}

TEST(HumanFly, CirclesItsAnchor)
{
    struct Case
    {
        double radius;
        double degreesPerStep;
    };
    // 1.1 * 360 / 500 = 0.792 and 1.1 * 360 / 100 = 3.96. The turn shrinks as the radius grows, so
    // the fly covers the same arc of about 6.9 pixels a step on both orbits.
    const Case cases[] = {{500, 0.792}, {100, 3.96}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radius);
        std::vector<std::pair<double, double>> at;
        GameRun run;
        run.frames(10);
        // The callback runs with the placed fly as self. The radius has to be in place before the
        // first step, since frame 1 is already compared with it.
        run.place(obj_npc_humanFly, static_cast<int32_t>(kX), static_cast<int32_t>(kY),
                  [&] { Inst(Context::self())["orbit_length"_v] = c.radius; });
        run.every(
            [&](Frame&) {
                at.emplace_back(of(obj_npc_humanFly)["x"_v].get().real(),
                                of(obj_npc_humanFly)["y"_v].get().real());
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(at.size(), 10u);
        for (size_t n = 0; n < at.size(); ++n)
        {
            SCOPED_TRACE(n + 1);
            // Entry 0 is the end of frame 1, when one turn has been made, hence n + 1. At radius
            // 100 that is 3.96 degrees, or about (999.76, 493.09). The sine is subtracted because
            // y grows downward, so the fly circles counterclockwise on the screen.
            const double a = c.degreesPerStep * static_cast<double>(n + 1) * M_PI / 180;
            EXPECT_NEAR(at[n].first, kX + c.radius * std::cos(a), 1e-2);
            EXPECT_NEAR(at[n].second, kY - c.radius * std::sin(a), 1e-2);
        }
    }
}

TEST(HumanFly, ItsAnchorBacksAwayFromANearPlayerInsideTheRoom)
{
    struct Case
    {
        const char* name;
        double homeX, homeY;
        double playerX, playerY;  // NaN: no player
        double targetX, targetY;  // the anchor's target after frame 1
    };
    // The last two cases share a home outside the margin and differ in the player. With one, even
    // far off, the target is clamped to (200, 200); without one it stays at (100, 50), so the
    // clamp depends on a player being there.
    const Case cases[] = {
        // The fly starts 100 pixels right of home, the player 100 to the right of it.
        {"a near player pushes it 15 pixels away", kX, kY, kX + 200, kY, kX - 15, kY},
        {"a far player leaves it home", kX, kY, kX + 1200, kY, kX, kY},
        {"home is kept 200 pixels inside the room", 100, 50, 1800, 1000, 200, 200},
        {"no player: the target stays unclamped", 100, 50, NAN, NAN, 100, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double tx = 0, ty = 0, ax = 0, ay = 0;
        GameRun run;
        run.frames(1);
        run.place(obj_npc_humanFly, static_cast<int32_t>(c.homeX), static_cast<int32_t>(c.homeY),
                  [&] { Inst(Context::self())["orbit_length"_v] = 100; });
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                // NaN is not equal even to itself, so it has to be found with isnan and not by
                // comparison.
                if (!std::isnan(c.playerX))
                {
                    playertest::MakePlayer(c.playerX, c.playerY);
                }
                // The fly stands 100 pixels right of home, on its orbit.
                of(obj_npc_humanFly)["x"_v] = c.homeX + 100;
            },
            When::BeginStep);
        run.at(
            1,
            [&](Frame&) {
                tx = of(obj_npc_humanFly)["target_orbit_anchor_x"_v].get().real();
                ty = of(obj_npc_humanFly)["target_orbit_anchor_y"_v].get().real();
                ax = of(obj_npc_humanFly)["orbit_anchor_x"_v].get().real();
                ay = of(obj_npc_humanFly)["orbit_anchor_y"_v].get().real();
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // Target and anchor are checked apart: the target jumps to its new place within the step,
        // while the anchor only starts toward it.
        EXPECT_NEAR(tx, c.targetX, 1e-9);
        EXPECT_NEAR(ty, c.targetY, 1e-9);
        // The anchor follows a sixteenth of the way.
        EXPECT_NEAR(ax, c.homeX + (c.targetX - c.homeX) / 16, 1e-9);
        // For the home at (100, 50) the target is (200, 200), so after one step the anchor is at
        // (106.25, 59.375). It is still inside the margin, since only the target is clamped.
        EXPECT_NEAR(ay, c.homeY + (c.targetY - c.homeY) / 16, 1e-9);
    }
}

TEST(HumanFly, IsNotHurtInsideAWall)
{
    // The run without a wall is the control: it shows that the same hit kills the fly, so
    // surviving in the second run can only come from the wall.
    for (const bool walled : {false, true})
    {
        SCOPED_TRACE(walled);
        bool gone = false;
        int flasks = -1;
        GameRun run;
        run.frames(2);
        run.at(
            1,
            [&](Frame&) {
                global["nomal_grid"_v] = noone;
                const Value fly = instance_create_layer(kX, kY, "Instances_obj", obj_npc_humanFly);
                // mask_index takes the place of the sprite's own collision shape, so whether the
                // box meets the fly does not depend on the fly's artwork.
                of(fly)["mask_index"_v] = frameworktest::kBoxSprite;
                of(fly)["orbit_length"_v] = 100;
                if (walled)
                {
                    // Covers x 600 to 1200 and y 200 to 800. With an orbit of 100 the fly stays
                    // within it wherever it is on its circle.
                    frameworktest::MakeBox(obj_wall, kX - 300, kY - 300, 600, 600);
                }
                // A hit at the fly's body, where it was made.
                const Value box = frameworktest::MakeBox(obj_damage_collision, kX - 8, kY - 30);
                of(box)["damage"_v] = 1;
                // The fly is hurt by a hit aimed at enemies, whereas the snail above takes one
                // aimed at the player.
                of(box)["damage_target"_v] = "enemy";
            },
            When::BeginStep);
        run.at(
            2,
            [&](Frame&) {
                gone = !instance_exists(obj_npc_humanFly).truthy();
                flasks = instance_number(obj_item_plask_blue).toInt();
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(gone, !walled);
        EXPECT_EQ(flasks, walled ? 0 : 1);
    }
}

}  // namespace human_snail_fly_test
