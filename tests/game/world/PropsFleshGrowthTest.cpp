// The flesh pot and the flesh grass through the running game: the pot's healing of one point
// every 15 steps and the cauldron it releases with its own requests; the grass's hurt area (its
// box shifted 40 pixels left, raised 40 at the top and trimmed 10 at the bottom) and what its
// breaking leaves.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace props_flesh_growth_test
{

using namespace game;
using frameworktest::CountAt;
using frameworktest::HitBox;
using frameworktest::MakeBox;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

// A pot hit for 1 in frame 2 (by a box meant for the enemies) is back at 10 at the end of frame
// 16, 15 steps later; a pot broken in frame 2 with the room's requests of 3 and 3 leaves a
// cauldron that asks for 3 blue and 3 yellow flasks, and a burst of light, at its place.
TEST(PropsFleshPot, ItHealsAPointInFifteenStepsAndReleasesTheCauldronWithItsRequests)
{
    Value hurt, broken;
    std::map<int, double> hp;
    int cauldrons = 0, bursts = 0;
    double wanted[4] = {};
    GameRun run;
    run.frames(16);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            hurt = MakeBox(obj_pot_body_flesh, 300, 500, 64, 64);
            broken = MakeBox(obj_pot_body_flesh, 1200, 500, 64, 64);
            of(broken)["item_change_limit_0"_v] = 3;
            of(broken)["item_change_limit_1"_v] = 3;
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            HitBox(300 + 24, 500 + 24, 1, "enemy");
            of(broken)["hp"_v] = 0;
        },
        When::BeginStep);
    run.every([&](Frame& f) { hp[f.number()] = Exists(hurt) ? Num(hurt, "hp"_v) : -1; });
    run.at(2, [&](Frame&) {
        cauldrons = CountAt(obj_pot, 1200, 500);
        bursts = CountAt(obj_effect_magicDoor_open, 1200, 500);
        if (cauldrons == 1)
        {
            const Value pot = instance_nearest(1200, 500, obj_pot);
            wanted[0] = Num(pot, "input_item_0"_v);
            wanted[1] = Num(pot, "item_change_limit_0"_v);
            wanted[2] = Num(pot, "input_item_1"_v);
            wanted[3] = Num(pot, "item_change_limit_1"_v);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(hp[2], 9);
    EXPECT_DOUBLE_EQ(hp[15], 9);
    EXPECT_DOUBLE_EQ(hp[16], 10);
    EXPECT_EQ(cauldrons, 1);
    EXPECT_EQ(bursts, 1);
    EXPECT_DOUBLE_EQ(wanted[0], obj_item_plask_blue.index);
    EXPECT_DOUBLE_EQ(wanted[1], 3);
    EXPECT_DOUBLE_EQ(wanted[2], obj_item_plask_yellow.index);
    EXPECT_DOUBLE_EQ(wanted[3], 3);
}

// The grass covers x 300 to 427 and y 300 to 363 (from where it stands); a hit box of 16 x 16 at
// each place hurts it or not.
TEST(PropsFleshGrass, ItsHurtAreaIsItsBoxShiftedLeft)
{
    struct Case
    {
        const char* name;
        double dx, dy;  // the hit box's top left, from the grass's
        bool hurts;
    };
    const Case cases[] = {
        {"30 pixels left of it", -30, 20, true},
        {"30 pixels above it", 40, -30, true},
        {"within its rightmost 40 pixels", 92, 20, false},
        {"within its lowest 10 pixels", 40, 56, false},
        {"in its middle", 40, 20, true},
    };
    std::vector<Value> grass(std::size(cases));
    std::vector<double> hp(std::size(cases));
    std::vector<int> bleeds(std::size(cases));
    const auto grassX = [](size_t i) { return 100 + 350.0 * i; };
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                grass[i] =
                    instance_create_layer(grassX(i), 300, "Instances_obj", obj_grass_flesh_1);
            }
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                HitBox(grassX(i) + cases[i].dx, 300 + cases[i].dy, 1, "player");
            }
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            hp[i] = Num(grass[i], "hp"_v);
            bleeds[i] = CountAt(obj_effect_npcBleed, grassX(i), 300 - 150);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(hp[i], c.hurts ? 2 : 3);
        EXPECT_EQ(bleeds[i], c.hurts ? 1 : 0);
    }
}

// Broken, the grass bursts, leaves its monster at its place and no hiding volume; a grass whose
// volume was already gone breaks the same way.
TEST(PropsFleshGrass, BrokenItLeavesItsMonsterAndNoCover)
{
    struct Case
    {
        const char* name;
        bool volumeGone;
    };
    const Case cases[] = {{"with its volume", false}, {"its volume already gone", true}};
    std::vector<Value> grass(std::size(cases)), volumes(std::size(cases));
    std::vector<int> monsters(std::size(cases)), bursts(std::size(cases));
    std::vector<bool> volumeLeft(std::size(cases));
    const auto grassX = [](size_t i) { return 200 + 600.0 * i; };
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                grass[i] =
                    instance_create_layer(grassX(i), 300, "Instances_obj", obj_grass_flesh_1);
                // A stand-in monster with no behaviour of its own.
                of(grass[i])["monster_obj"_v] = obj_fishVill_paper_1;
                volumes[i] = of(grass[i])["hideCollision_id"_v];
                if (cases[i].volumeGone)
                {
                    instance_destroy(volumes[i]);
                }
            }
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                of(grass[i])["hp"_v] = 0;
            }
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            monsters[i] = Exists(grass[i]) ? -1 : CountAt(obj_fishVill_paper_1, grassX(i), 300);
            bursts[i] = CountAt(obj_effect_meetBreak, grassX(i), 300);
            volumeLeft[i] = Exists(volumes[i]);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(monsters[i], 1);
        EXPECT_EQ(bursts[i], 1);
        EXPECT_FALSE(volumeLeft[i]);
    }
}

}  // namespace props_flesh_growth_test
