// The ending ghosts through the running game, against a credits roll and a bed of the test's
// making: each shows when the roll reaches its triger_y or, at the latest, 250 to 350 roll units
// before the end, playing sound 84 once and lighting its glow; 50 units before the end all drift
// toward the bed by a sixteenth a step, fading; at the end each leaves with its glow.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ending_ghost_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kEndtime = 600;
constexpr double kGhostX = 400, kGhostY = 600;
constexpr double kBedX = 1400, kBedY = 700;

struct Seen
{
    bool active = false;
    double alpha = -1;
    double firstX = 0, firstY = 0;
    bool glow = false;
};

TEST(EndingGhost, ShowsDriftsToTheBedAndLeavesAtTheEnd)
{
    // The roll position of each frame (1 to 16): far, then 400 before the end (triger_y 600 has
    // shown the second ghost), then 20 before the late test (-300 +- 50 counts from -350 on),
    // then 50 before the end, then the end.
    const std::vector<double> roll = {1000, 1000, 600,  600,  -200, -400, -400, -400,
                                      -560, -560, -560, -560, -560, -560, -600, -600};
    std::vector<Seen> early, late;
    std::vector<int> ghosts, glows;
    Value a, b, credits;
    GameRun run;
    run.frames(static_cast<int>(roll.size()));
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            credits = instance_create_layer(0, 0, "Instances_obj", obj_endingCredits_cutscene);
            of(credits)["endtime"_v] = kEndtime;
            instance_create_layer(kBedX, kBedY, "Instances_obj", obj_ending_BedLisa);
            a = instance_create_layer(kGhostX, kGhostY, "Instances_obj", obj_npc_ending_ghost_fish);
            b = instance_create_layer(kGhostX, kGhostY, "Instances_obj",
                                      obj_npc_ending_ghost_sheep);
            of(b)["triger_y"_v] = 600;
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) { of(credits)["credit_y"_v] = roll[static_cast<size_t>(f.number() - 1)]; },
        When::BeginStep);
    auto look = [](const Value& g) {
        Seen s;
        if (!instance_exists(g).truthy())
        {
            return s;
        }
        s.active = of(g)["activate"_v].get().truthy();
        s.alpha = of(g)["now_ghost_alpha"_v].get().real();
        s.firstX = of(g)["first_x"_v].get().real();
        s.firstY = of(g)["first_y"_v].get().real();
        s.glow = instance_exists(of(g)["mainGlow"_v]).truthy();
        return s;
    };
    // Between the Step that moves the glow and the Draw that shakes the ghost again.
    std::vector<double> glowDy;
    run.every(
        [&](Frame&) {
            const Value glow =
                instance_exists(a).truthy() ? of(a)["mainGlow"_v].get() : Value(noone);
            glowDy.push_back(instance_exists(glow).truthy()
                                 ? of(glow)["y"_v].get().real() - of(a)["y"_v].get().real()
                                 : 0);
        },
        When::EndStep);
    run.every(
        [&](Frame&) {
            late.push_back(look(a));
            early.push_back(look(b));
            ghosts.push_back(instance_number(obj_npc_ending_ghost_parent).toInt());
            glows.push_back(instance_number(obj_light_preset).toInt());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(late.size(), roll.size());

    // Hidden while the roll is far.
    EXPECT_FALSE(late[1].active);
    EXPECT_DOUBLE_EQ(late[1].alpha, 0);
    EXPECT_FALSE(early[1].active);
    // triger_y 600 shows the second from frame 3, fading in by a sixteenth a frame.
    EXPECT_TRUE(early[2].active);
    EXPECT_NEAR(early[3].alpha, 1 - std::pow(15.0 / 16, 2), 1e-9);
    EXPECT_FALSE(late[3].active);
    // 200 units before the end is too early for the late test, 400 is late enough.
    EXPECT_FALSE(late[4].active);
    EXPECT_TRUE(late[5].active);
    EXPECT_NEAR(late[7].alpha, 1 - std::pow(15.0 / 16, 3), 1e-9);
    // The glow follows 100 pixels above the ghost.
    EXPECT_TRUE(late[7].glow);
    EXPECT_DOUBLE_EQ(glowDy[7], -100);
    // From 50 before the end they drift to the bed, a sixteenth a step, fading toward 0.
    for (const size_t frame : {9, 10, 13})
    {
        SCOPED_TRACE(frame + 1);
        const double k = static_cast<double>(frame) - 8;
        EXPECT_NEAR(late[frame].firstX, kBedX - (kBedX - kGhostX) * std::pow(15.0 / 16, k), 1e-6);
        EXPECT_NEAR(late[frame].firstY, kBedY - (kBedY - kGhostY) * std::pow(15.0 / 16, k), 1e-6);
    }
    EXPECT_LT(late[13].alpha, late[8].alpha);
    // At the end both leave with their glows.
    EXPECT_EQ(ghosts[13], 2);
    EXPECT_EQ(glows[13], 2);
    EXPECT_EQ(ghosts[14], 0);
    EXPECT_EQ(glows[14], 0);
    // One appearance sound each.
    int sounds = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        sounds += s.sound == 84;
    }
    EXPECT_EQ(sounds, 2);
}

TEST(EndingGhost, WithoutAUsableCreditsRoll)
{
    struct Case
    {
        const char* name;
        bool credits;  // a roll whose position is no number stands in the room
        int ghosts, glows, sounds;
    };
    const Case cases[] = {
        // The roll's place and length count as 0: it shows, ends and leaves in its first Step,
        // never drawn visible.
        {"no credits roll", false, 0, 0, 1},
        {"a roll at no number", true, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int ghosts = -1, glows = -1, sounds = 0;
        bool shown = true;
        GameRun run;
        run.frames(2);
        run.at(
            1,
            [&](Frame&) {
                global["sfx_vol"_v] = 1;
                if (c.credits)
                {
                    const Value roll =
                        instance_create_layer(0, 0, "Instances_obj", obj_endingCredits_cutscene);
                    of(roll)["credit_y"_v] = "rolling";
                    of(roll)["endtime"_v] = kEndtime;
                }
                instance_create_layer(kGhostX, kGhostY, "Instances_obj", obj_npc_ending_ghost_pet);
            },
            When::BeginStep);
        run.at(
            2,
            [&](Frame&) {
                ghosts = instance_number(obj_npc_ending_ghost_parent).toInt();
                glows = instance_number(obj_light_preset).toInt();
                shown = ghosts > 0 && of(obj_npc_ending_ghost_parent)["activate"_v].get().truthy();
            },
            When::EndStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(ghosts, c.ghosts);
        EXPECT_EQ(glows, c.glows);
        EXPECT_FALSE(shown);
        for (const gametest::PlayedSound& s : result.sounds)
        {
            sounds += s.sound == 84;
        }
        EXPECT_EQ(sounds, c.sounds);
    }
}

}  // namespace ending_ghost_test
