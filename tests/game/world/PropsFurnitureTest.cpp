// Breakable furniture through the running game: what breaking leaves (the wooden box's item, the
// breaking sound and noise trace of the whole family), the big bucket's ripples every 60 steps
// except on the easiest difficulty and its night look from full darkness on, and the clock's hand
// kept within one turn.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace props_furniture_test
{

using namespace game;
using frameworktest::CountAt;
using frameworktest::MakeBox;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Each member broken in frame 2 plays the breaking sound once and leaves one noise trace at its
// place; the wooden box also drops its item there (a carrot unless the room names another).
TEST(PropsFurniture, BreakingLeavesTheSoundTheTraceAndTheBoxsItem)
{
    struct Case
    {
        const char* name;
        Obj type;
        Obj placedItem;  // Obj(-1): none placed
        Obj drop;        // Obj(-1): drops nothing
    };
    const Case cases[] = {
        {"wooden box", obj_woodBox, Obj(-1), obj_item_carrot},
        {"wooden box with a placed item", obj_woodBox, obj_fishVill_paper_1, obj_fishVill_paper_1},
        {"chair", obj_rabbitHouse_chair_1, Obj(-1), Obj(-1)},
        {"cooking table", obj_petStore_cookingTable_3, Obj(-1), Obj(-1)},
        {"snail food table", obj_petStore_table_snailFood_2, Obj(-1), Obj(-1)},
    };
    std::vector<Value> props(std::size(cases));
    std::vector<int> drops(std::size(cases)), carrots(std::size(cases)), traces(std::size(cases));
    double gain = 0;
    const auto propX = [](size_t i) { return 150 + 300.0 * i; };
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 0.25;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                props[i] = MakeBox(cases[i].type, propX(i), 500, 64, 64);
                if (cases[i].placedItem != Obj(-1))
                {
                    of(props[i])["item_obj_index"_v] = cases[i].placedItem;
                }
            }
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                instance_destroy(props[i]);
                const Case& c = cases[i];
                drops[i] = c.drop == Obj(-1) ? 0 : CountAt(c.drop, propX(i), 500);
                carrots[i] = CountAt(obj_item_carrot, propX(i), 500);
                traces[i] = CountAt(obj_audio_trace, propX(i), 500);
            }
            gain = audio_sound_get_gain(94).real();
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drops[i], c.drop == Obj(-1) ? 0 : 1);
        EXPECT_EQ(carrots[i], c.drop == obj_item_carrot ? 1 : 0);
        EXPECT_EQ(traces[i], 1);
    }
    const auto breaking = std::count_if(result.sounds.begin(), result.sounds.end(),
                                        [](const auto& s) { return s.sound == 94; });
    EXPECT_EQ(breaking, static_cast<long>(std::size(cases)));
    EXPECT_DOUBLE_EQ(gain, 0.25);
}

// The bucket's count, set 3 short of 60 after its first step, makes a ripple at the bucket in
// frame 4 and starts again from 0, also on "veryVery_easy", where no ripple comes. Its sprite is
// the day look 400 at darkness 0.99 and the night look 361 at 1.
TEST(PropsFurniture, TheBucketRipplesEverySixtyStepsAndTurnsDarkAtFullNight)
{
    struct Case
    {
        const char* difficulty;
        int ripples;
    };
    const Case cases[] = {{"normal", 1}, {"veryVery_easy", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        Value bucket;
        std::map<int, int> ripples;
        std::map<int, double> timer, sprite;
        GameRun run;
        run.place(obj_light_manager, 0, 0, "Instances_light").frames(5);
        run.at(
            1,
            [&](Frame&) {
                global["difficulty"_v] = c.difficulty;
                global["sfx_vol"_v] = 1;
                bucket = MakeBox(obj_woodBucket_big, 500, 500, 64, 64);
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                const double darkness = f.number() < 5 ? 0.99 : 1;
                of(obj_light_manager)["shadow_alpha"_v] = darkness;
                of(obj_light_manager)["target_shadow_alpha"_v] = darkness;
            },
            When::BeginStep);
        run.at(1, [&](Frame&) { of(bucket)["waterChecker_create_timer"_v] = 57; });
        run.every([&](Frame& f) {
            ripples[f.number()] = CountAt(obj_npc_fishMonster_water, 500, 500);
            timer[f.number()] = Num(bucket, "waterChecker_create_timer"_v);
            sprite[f.number()] = Num(bucket, "sprite_index"_v);
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(ripples[3], 0);
        EXPECT_DOUBLE_EQ(timer[3], 59);
        EXPECT_EQ(ripples[4], c.ripples);
        EXPECT_DOUBLE_EQ(timer[4], 0);
        EXPECT_DOUBLE_EQ(sprite[4], 400);
        EXPECT_DOUBLE_EQ(sprite[5], 361);
    }
}

// The hand's angle, as each drawn frame leaves it: with a rate of 6 from 12 it runs 6, then 360
// in place of 0, then 354; with -6 from 348 it runs 354, then 0 in place of 360, then 6.
TEST(PropsFurniture, TheClockHandStaysWithinOneTurn)
{
    struct Case
    {
        double rate, from;
        double angles[3];
    };
    const Case cases[] = {{6, 12, {6, 360, 354}}, {-6, 348, {354, 0, 6}}};
    std::vector<Value> clocks(std::size(cases));
    std::vector<std::map<int, double>> angle(std::size(cases));
    GameRun run;
    run.frames(4);
    run.at(
        1,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                clocks[i] = MakeBox(obj_humanHouse_clock, 300 + 400.0 * i, 500, 64, 64);
                of(clocks[i])["time_add"_v] = cases[i].rate;
                of(clocks[i])["time"_v] = cases[i].from;
            }
        },
        When::BeginStep);
    // The angle of the frame before, read before the steps of the next.
    run.every(
        [&](Frame& f) {
            for (size_t i = 0; i < std::size(cases) && f.number() > 1; ++i)
            {
                angle[i][f.number() - 1] = Num(clocks[i], "time"_v);
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].rate);
        for (int frame = 1; frame <= 3; ++frame)
        {
            EXPECT_DOUBLE_EQ(angle[i][frame], cases[i].angles[frame - 1]) << "frame " << frame;
        }
    }
}

}  // namespace props_furniture_test
