// The monster spawners through the running game: a spawner opens in the first step that finds
// the room's blood-flower count exactly at its number, releasing its monster and leaving an opened
// spawner at its place, and stays closed when the count passes its number between two steps; the
// opened spawner frees its emitter when it ends; the fox spawner releases one monster per
// activation up to its limit and turns dark grey when used up.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace flowers_spawner_test
{

using namespace game;
using frameworktest::CountAt;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kGrey = 4210752;
constexpr double kWhite = 16777215;

// The count runs 0 (frame 1), 1 (frames 2 and 3), 3 (frame 4), 2 (frame 5): each spawner opens in
// the first frame that finds the count at its number, or never.
TEST(FlowersSpawner, ASpawnerOpensAtExactlyItsCount)
{
    struct Case
    {
        const char* name;
        double number;
        int opensAt;  // 0: never
    };
    const Case cases[] = {
        {"number 0, in the first step", 0, 1},
        {"number 1", 1, 2},
        {"another with number 1", 1, 2},
        {"number 2, passed over then met on the way down", 2, 5},
        {"number 4, never met", 4, 0},
    };
    const double counts[] = {0, 1, 1, 3, 2};
    std::vector<Value> spawners(std::size(cases));
    std::vector<int> opensAt(std::size(cases), 0);
    std::vector<int> monsters(std::size(cases), 0), opened(std::size(cases), 0);
    double defaultMonster = 0;
    const auto spawnerX = [](size_t i) { return 200 + 300.0 * i; };
    GameRun run;
    run.frames(static_cast<int>(std::size(counts)));
    run.at(
        1,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                spawners[i] =
                    instance_create_layer(spawnerX(i), 500, "Instances_obj", obj_monsterSpowner);
                if (i == 0)
                {
                    defaultMonster = Num(spawners[i], "monster_obj"_v);
                }
                of(spawners[i])["activate_flowerNumb"_v] = cases[i].number;
                // A stand-in monster with no behaviour of its own.
                of(spawners[i])["monster_obj"_v] = obj_fishVill_paper_1;
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) { global["bloodFlower"_v] = counts[f.number() - 1]; }, When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            if (opensAt[i] == 0 && !instance_exists(spawners[i]).truthy())
            {
                opensAt[i] = f.number();
            }
            if (f.number() == static_cast<int>(std::size(counts)))
            {
                monsters[i] = CountAt(obj_fishVill_paper_1, spawnerX(i), 500);
                opened[i] = CountAt(obj_monsterSpowner_dead, spawnerX(i), 500);
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(defaultMonster, obj_npc_foxBiter.index);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(opensAt[i], c.opensAt);
        EXPECT_EQ(monsters[i], c.opensAt == 0 ? 0 : 1);
        EXPECT_EQ(opened[i], c.opensAt == 0 ? 0 : 1);
    }
}

// The opened spawner's emitter is freed when the spawner ends.
TEST(FlowersSpawner, TheOpenedSpawnerFreesItsEmitter)
{
    Value emitter;
    bool before = false, after = true;
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            const Value opened =
                instance_create_layer(500, 500, "Instances_obj", obj_monsterSpowner_dead);
            emitter = of(opened)["sfx_emitter"_v];
            before = audio_emitter_exists(emitter).truthy();
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        instance_destroy(instance_find(obj_monsterSpowner_dead, 0));
        after = audio_emitter_exists(emitter).truthy();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
}

// A fox spawner with a limit of 2, activated in frames 2, 3 and 4, releases a monster 90 pixels
// below it with the door effect 50 pixels above it in frames 2 and 3 and turns grey in frame 3;
// the third activation stays set and releases nothing. One with a limit of 0 is grey from its
// first step and never releases.
TEST(FlowersSpawner, TheFoxSpawnerReleasesUpToItsLimit)
{
    struct Case
    {
        const char* name;
        double limit;
        int released;
        int greyFrom;
    };
    const Case cases[] = {{"limit 2", 2, 2, 3}, {"limit 0", 0, 0, 1}};
    std::vector<Value> spawners(std::size(cases));
    std::vector<std::map<int, int>> monsters(std::size(cases)), doors(std::size(cases));
    std::vector<std::map<int, double>> blend(std::size(cases));
    std::vector<bool> stillAsked(std::size(cases));
    double defaultIndex = 0, defaultLimit = 0;
    const auto spawnerX = [](size_t i) { return 400 + 600.0 * i; };
    GameRun run;
    run.frames(5);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                spawners[i] =
                    instance_create_layer(spawnerX(i), 400, "Instances_obj", obj_foxSpowner);
                if (i == 0)
                {
                    defaultIndex = Num(spawners[i], "obj_npc_index"_v);
                    defaultLimit = Num(spawners[i], "activate_limit"_v);
                }
                of(spawners[i])["activate_limit"_v] = cases[i].limit;
                of(spawners[i])["obj_npc_index"_v] = obj_fishVill_paper_1;
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            if (f.number() >= 2 && f.number() <= 4)
            {
                for (const Value& s : spawners)
                {
                    of(s)["activate"_v] = true;
                }
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            monsters[i][f.number()] = CountAt(obj_fishVill_paper_1, spawnerX(i), 400 + 90);
            doors[i][f.number()] = CountAt(obj_effect_humanDoor_open, spawnerX(i), 400 - 50);
            blend[i][f.number()] = Num(spawners[i], "image_blend"_v);
            stillAsked[i] = of(spawners[i])["activate"_v].get().truthy();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(defaultIndex, obj_npc_foxPolice.index);
    EXPECT_DOUBLE_EQ(defaultLimit, 1);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monsters[i][5], c.released);
        EXPECT_EQ(doors[i][5], c.released);
        if (c.released == 2)
        {
            EXPECT_EQ(monsters[i][2], 1);
            EXPECT_EQ(monsters[i][3], 2);
        }
        for (int frame = 1; frame <= 5; ++frame)
        {
            EXPECT_DOUBLE_EQ(blend[i][frame], frame >= c.greyFrom ? kGrey : kWhite)
                << "frame " << frame;
        }
        EXPECT_TRUE(stillAsked[i]);
    }
}

}  // namespace flowers_spawner_test
