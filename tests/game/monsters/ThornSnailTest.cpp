// The thorn snail through the running game: every kind of hit box hurts it, a player's bite as
// much as a weapon, and at 0 of its 5 hit points it leaves its shell; while a thorn snail's own
// landing box lies on it, no box hurts it. At the end of each pass of its animation it chooses its
// prey and whether it idles, crawls or leaps.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace thornsnail_test
{

using namespace monstertest;

TEST(ThornSnail, AnyBoxHurtsItButNoneWhileASnailsBoxLiesOnIt)
{
    constexpr double kY = 600;
    // The body bone is where the last drawn pose put it: from the third Step on.
    constexpr int kHit = 4;
    Value open, covered;
    double openHpBeforeLast = -1, coveredHp = -1;
    bool openGone = false, coveredThere = false;
    int shells = -1;
    GameRun run;
    Stage(run, {}, [&] {
        open = instance_create_layer(400, kY, "Instances_obj", obj_npc_thornSnail);
        covered = instance_create_layer(1400, kY, "Instances_obj", obj_npc_thornSnail);
    });
    const auto hit = [](double x, double damage) { HitBox(x, kY, 60, 600, damage, "player"); };
    run.at(
        kHit,
        [&](Frame&) {
            hit(of(open)["x"_v].get().real(), 4);
            const double cx = of(covered)["x"_v].get().real();
            MakeBox(obj_npc_thornSnail_attack, cx + 200, kY, 600, 600);
            hit(cx, 5);
        },
        When::BeginStep);
    run.at(kHit, [&](Frame&) {
        openHpBeforeLast = of(open)["hp"_v].get().real();
        coveredHp = of(covered)["hp"_v].get().real();
    });
    run.at(
        kHit + 1, [&](Frame&) { hit(of(open)["x"_v].get().real(), 1); }, When::BeginStep);
    run.at(kHit + 1, [&](Frame&) {
        openGone = !instance_exists(open).truthy();
        coveredThere = instance_exists(covered).truthy();
        shells = instance_number(obj_item_thornSnailShell).toInt();
    });
    run.frames(kHit + 1);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(openHpBeforeLast, 1);
    EXPECT_DOUBLE_EQ(coveredHp, 5);
    EXPECT_TRUE(openGone);
    EXPECT_TRUE(coveredThere);
    EXPECT_EQ(shells, 1);
}

// Snails far apart, each with its own prey: at each end of its animation's pass a snail takes the
// nearest cat guard, fish or player (a later kind only when strictly nearer), crawls at one
// between 300 and 900 pixels, idles beyond, and within 300 keeps its animation through the spawn
// delay of 91 Steps and then leaps, its landing leaving its box (2 by 1.5) and sound 36.
TEST(ThornSnail, HuntsTheNearestPreyAtTheEndOfEachPass)
{
    constexpr double kY = 600;
    struct Case
    {
        const char* name;
        double cat;   // the cat guard's offset from the snail along x (0: none)
        double fish;  // the fish's offset (0: none)
        const char* next;
        double distance, angle;
        bool leaps;
    };
    const Case cases[] = {
        {"cat at 600", 600, 0, "run", 600, 0, false},
        {"cat at exactly 900", 900, 0, "run", 900, 0, false},
        {"cat half a pixel beyond 900", 900.5, 0, "idle", 900.5, 0, false},
        {"cat at exactly 300, in the spawn delay", 300, 0, "idle", 300, 0, true},
        {"cat and fish at the same distance", 600, -600, "run", 600, 0, false},
        {"fish strictly nearer than the cat", 600, -500, "run", 500, 180, false},
    };
    const auto xOf = [](size_t i) { return 400.0 + 2500.0 * static_cast<double>(i); };
    struct Seen
    {
        Value id;
        std::vector<std::string> animation;
        std::vector<double> x, dist, angle;
        int boxes = 0;
        double boxXscale = 0, boxYscale = 0;
    };
    std::vector<Seen> seen(std::size(cases));
    GameRun run;
    Stage(run, {}, [&] {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const double x = xOf(i);
            seen[i].id = instance_create_layer(x, kY, "Instances_obj", obj_npc_thornSnail);
            if (cases[i].cat != 0)
            {
                instance_create_layer(x + cases[i].cat, kY, "Instances_obj", obj_npc_catGuard);
            }
            if (cases[i].fish != 0)
            {
                instance_create_layer(x + cases[i].fish, kY, "Instances_obj", obj_npc_fish);
            }
        }
    });
    run.every([&](Frame& f) {
        if (f.number() < 1)
        {
            return;
        }
        for (Seen& s : seen)
        {
            std::string name;
            for ([[maybe_unused]] Inst self : with(s.id))
            {
                name = skeleton_animation_get().text();
            }
            s.animation.push_back(name);
            s.x.push_back(of(s.id)["x"_v].get().real());
            s.dist.push_back(of(s.id)["to_target_dist"_v].get().real());
            s.angle.push_back(of(s.id)["to_target_angle"_v].get().real());
        }
    });
    // The landing box is seen before the steps of the frame after the landing: the cat guard it
    // lands on uses it up in its own Step.
    run.every(
        [&](Frame& f) {
            if (f.number() < 2)
            {
                return;
            }
            for (Inst box : with(obj_npc_thornSnail_attack))
            {
                for (size_t i = 0; i < std::size(cases); ++i)
                {
                    if (std::fabs(box["x"_v].get().real() - seen[i].x.back()) < 100 &&
                        box["image_xscale"_v].get().real() != 0)
                    {
                        ++seen[i].boxes;
                        seen[i].boxXscale = box["image_xscale"_v].get().real();
                        seen[i].boxYscale = box["image_yscale"_v].get().real();
                    }
                }
            }
        },
        When::BeginStep);
    run.frames(200);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    int landings = 0;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        landings += s.sound == 36 ? 1 : 0;
    }
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Case& c = cases[i];
        const Seen& s = seen[i];
        ASSERT_EQ(s.animation.size(), 200u);
        // Until the first end of a pass it plays its sprite's first animation, knows no prey and
        // stays where it was made.
        const size_t end =
            std::find_if(s.dist.begin(), s.dist.end(), [](double d) { return d != 9999; }) -
            s.dist.begin();
        ASSERT_LT(end, s.dist.size());
        ASSERT_GT(end, 0u);
        EXPECT_EQ(s.animation[end - 1], "idle");
        EXPECT_DOUBLE_EQ(s.x[end - 1], xOf(i));
        EXPECT_NEAR(s.dist[end], c.distance, 1e-9);
        EXPECT_NEAR(s.angle[end], c.angle, 1e-9);
        EXPECT_EQ(s.animation[end], c.next);
        if (std::string(c.next) == "run")
        {
            // It crawls towards its prey.
            const double dir = c.angle == 0 ? 1 : -1;
            EXPECT_GT((s.x[end + 20] - s.x[end]) * dir, 0);
        }
        if (std::string(c.next) == "idle" && !c.leaps)
        {
            // Out of reach it idles on where it stands.
            EXPECT_EQ(s.animation.back(), "idle");
            EXPECT_DOUBLE_EQ(s.x.back(), xOf(i));
            EXPECT_EQ(s.boxes, 0);
        }
        if (!c.leaps)
        {
            continue;
        }
        // Before the spawn delay is over it keeps its animation; a later end of a pass leaps.
        ASSERT_LT(end, 91u);
        const size_t leap =
            std::find(s.animation.begin(), s.animation.end(), "attack") - s.animation.begin();
        ASSERT_LT(leap, s.animation.size());
        EXPECT_GE(leap, 91u);
        EXPECT_GT(s.x.back(), xOf(i)) << "the leap carries it at its prey";
        EXPECT_GE(s.boxes, 1);
        EXPECT_DOUBLE_EQ(s.boxXscale, 2);
        EXPECT_DOUBLE_EQ(s.boxYscale, 1.5);
    }
    EXPECT_GE(landings, 1);
}

}  // namespace thornsnail_test
