// The villager family's ends through the running game: at full darkness (1, within 0.00001) each
// member gives way to its night form, on the difficulties its kind allows; a killed one raises the
// darkness target by its share and leaves its goods and, past half night, its creature; a death
// and a nightfall in the same step give the death's outcome only; only kills count as kills.
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

namespace night_death_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using villagertest::Count;

constexpr double kX = 900, kY = 700;
// Frame 1 sets the stage and frame 2 passes untouched, so frame 3 is the first step in which
// darkness or damage can reach the villager.
constexpr int kEventFrame = 3;

// What a villager left behind, read at the end of the step in which it went.
struct Outcome
{
    bool gone = false;
    int rabbitMonsters = 0, walkers = 0, undertakers = 0, babyMonsters = 0;
    int meat = 0, hammers = 0, fringes = 0;
    // No row expects a negative value, so a run that never reaches the reading fails on these two
    // instead of matching a 0 by chance.
    double target = -1, rabbitKills = -1;
};

// The tables fill this by position, so the order of the fields matters. Night rows stop after
// level and keep target 0 and kill false; death rows give all six.
struct Scene
{
    Obj villager;
    const char* difficulty = "normal";
    bool exempt = false;  // difficulty_destroy set by the room
    double level = 0;     // darkness level held from the event frame on
    double target = 0;    // darkness target before the event frame
    bool kill = false;    // a hit box of 10 damage on it in the event frame
};

// Runs one scene as a game of its own. Everything is registered on the run first and happens
// inside start(), which fills out through the references the callbacks hold.
Outcome Play(const Scene& s)
{
    Outcome out;
    Value villager;
    GameRun run;
    run.place(s.villager, kX, kY, [&] {
        Inst self(Context::self());
        // The baby is given no item, so its rows expect no hammer; for the other kinds a hammer
        // counted later is the one set here.
        if (s.villager.index != obj_npc_rabbit_baby.index)
        {
            self["return_item"_v] = obj_item_hammer;
        }
        if (s.exempt)
        {
            self["difficulty_destroy"_v] = true;
        }
    });
    run.at(
        1,
        [&](Frame&) {
            // This also sets rabbitKillCount to 0, so the count read in the event frame holds this
            // run's kills alone.
            villagertest::SetGlobals(s.difficulty);
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            // Full light until the event frame keeps the villager from giving way early. The call
            // also makes the light manager that the later steps write to and read from.
            villagertest::HoldDarkness(0, s.target);
            villager = instance_find(s.villager, 0);
        },
        When::BeginStep);
    run.at(
        kEventFrame,
        [&](Frame&) {
            // The target is written again together with the level, so that whatever is read at the
            // end of this frame was added within this one step.
            villagertest::HoldDarkness(s.level, s.target);
            if (s.kill)
            {
                // Made in the same begin step that sets the level, so in the nightfall rows the
                // hit and the full darkness meet the villager in one step.
                const Value box = monstertest::MakeBox(obj_damage_collision, kX, kY - 100, 40, 40);
                of(box)["damage"_v] = 10;
                of(box)["damage_target"_v] = "player";
            }
        },
        When::BeginStep);
    run.at(kEventFrame, [&](Frame&) {
        // Asked of the very instance found in frame 1, so a creature that takes its place can't
        // pass for it.
        out.gone = !instance_exists(villager).truthy();
        out.rabbitMonsters = Count(obj_npc_rabbit_monster);
        out.walkers = Count(obj_npc_rabbitWalker);
        out.undertakers = Count(obj_npc_shipUndertaker);
        out.babyMonsters = Count(obj_npc_rabbit_babyMonster);
        out.meat = Count(obj_item_meat);
        out.hammers = Count(obj_item_hammer);
        out.fringes = Count(obj_shader_sceneFringe_creater);
        out.target = of(obj_light_manager)["target_shadow_alpha"_v].get().real();
        out.rabbitKills = global["rabbitKillCount"_v].get().real();
    });
    run.frames(kEventFrame + 1);
    const GameResult result = run.start();
    // An ASSERT can't be used here, since it returns without a value and this function returns an
    // Outcome.
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return out;
}

struct NightCase
{
    const char* name;
    Scene scene;
    bool gone;
    // With gone before them, a row ending in true, 0, 1, 0, 1 means the villager went and left one
    // undertaker and one hammer.
    int rabbitMonsters, undertakers, babyMonsters, hammers;
};

TEST(VillagerNight, EachMemberTakesItsNightFormAtFullDarkness)
{
    // The tolerance is tried from both sides: 0.999995 is 0.000005 short of 1 and counts as full,
    // 0.9999 is 0.0001 short and doesn't. The mark costs the rabbit its monster on veryVery_easy
    // but not on normal, and the sheep worker keeps its undertaker even then.
    const NightCase cases[] = {
        {"rabbit at 1", {obj_npc_rabbit, "normal", false, 1}, true, 1, 0, 0, 0},
        {"rabbit at 0.999995", {obj_npc_rabbit, "normal", false, 0.999995}, true, 1, 0, 0, 0},
        {"rabbit at 0.9999", {obj_npc_rabbit, "normal", false, 0.9999}, false, 0, 0, 0, 0},
        {"rabbit, veryVery_easy", {obj_npc_rabbit, "veryVery_easy", false, 1}, true, 1, 0, 0, 0},
        {"rabbit, veryVery_easy, marked",
         {obj_npc_rabbit, "veryVery_easy", true, 1},
         true,
         0,
         0,
         0,
         0},
        {"rabbit, normal, marked", {obj_npc_rabbit, "normal", true, 1}, true, 1, 0, 0, 0},
        {"rabbit worker, veryVery_easy",
         {obj_npc_rabbit_worker, "veryVery_easy", false, 1},
         true,
         1,
         0,
         0,
         0},
        {"rabbit worker at 0.9999",
         {obj_npc_rabbit_worker, "normal", false, 0.9999},
         false,
         0,
         0,
         0,
         0},
        {"sheep worker", {obj_npc_sheepWorker, "normal", false, 1}, true, 0, 1, 0, 1},
        {"sheep worker, veryVery_easy, marked",
         {obj_npc_sheepWorker, "veryVery_easy", true, 1},
         true,
         0,
         1,
         0,
         1},
        {"sheep worker at 0.9999",
         {obj_npc_sheepWorker, "normal", false, 0.9999},
         false,
         0,
         0,
         0,
         0},
        {"baby rabbit, veryVery_easy",
         {obj_npc_rabbit_baby, "veryVery_easy", false, 1},
         true,
         0,
         0,
         1,
         0},
        {"baby rabbit at 0.9999",
         {obj_npc_rabbit_baby, "normal", false, 0.9999},
         false,
         0,
         0,
         0,
         0},
    };
    for (const NightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome out = Play(c.scene);
        EXPECT_EQ(out.gone, c.gone);
        EXPECT_EQ(out.rabbitMonsters, c.rabbitMonsters);
        EXPECT_EQ(out.undertakers, c.undertakers);
        EXPECT_EQ(out.babyMonsters, c.babyMonsters);
        // Rabbits and rabbit workers carry a hammer too, but at nightfall only the sheep worker
        // leaves it.
        EXPECT_EQ(out.hammers, c.hammers);
        // Giving way to the night leaves no meat, no darkness and no kill.
        EXPECT_EQ(out.meat, 0);
        EXPECT_EQ(out.fringes, 0);
        EXPECT_EQ(out.walkers, 0);
        // Every night row starts from target 0, so 0 here means it was left as it was.
        EXPECT_DOUBLE_EQ(out.target, 0);
        EXPECT_DOUBLE_EQ(out.rabbitKills, 0);
    }
}

struct DeathCase
{
    const char* name;
    Scene scene;
    // The target after the kill: rabbits and rabbit workers add 0.1, sheep workers and babies 0.3.
    double target;
    int meat, hammers, walkers, undertakers, babyMonsters, rabbitKills;
};

TEST(VillagerDeath, AKillRaisesTheDarknessAndLeavesTheKindsGoods)
{
    // The walker and the baby monster depend on the raised target, and exactly 0.5 is enough: a
    // rabbit killed at 0.3 ends at 0.4 and leaves no walker, one killed at 0.4 ends at 0.5 and
    // leaves one. The undertaker comes already at 0.3, and is missing only for the marked sheep
    // worker on veryVery_easy.
    const DeathCase cases[] = {
        {"rabbit from 0.3", {obj_npc_rabbit, "normal", false, 0, 0.3, true}, 0.4, 1, 1, 0, 0, 0, 1},
        {"rabbit from 0.4", {obj_npc_rabbit, "normal", false, 0, 0.4, true}, 0.5, 1, 1, 1, 0, 0, 1},
        {"rabbit worker from 0.3",
         {obj_npc_rabbit_worker, "normal", false, 0, 0.3, true},
         0.4,
         1,
         1,
         0,
         0,
         0,
         0},
        {"rabbit worker from 0.4",
         {obj_npc_rabbit_worker, "normal", false, 0, 0.4, true},
         0.5,
         1,
         1,
         1,
         0,
         0,
         0},
        {"sheep worker from 0",
         {obj_npc_sheepWorker, "normal", false, 0, 0, true},
         0.3,
         0,
         1,
         0,
         1,
         0,
         0},
        {"sheep worker, veryVery_easy, marked",
         {obj_npc_sheepWorker, "veryVery_easy", true, 0, 0, true},
         0.3,
         0,
         1,
         0,
         0,
         0,
         0},
        {"sheep worker, veryVery_easy",
         {obj_npc_sheepWorker, "veryVery_easy", false, 0, 0, true},
         0.3,
         0,
         1,
         0,
         1,
         0,
         0},
        {"baby rabbit from 0",
         {obj_npc_rabbit_baby, "normal", false, 0, 0, true},
         0.3,
         0,
         0,
         0,
         0,
         0,
         1},
        {"baby rabbit from 0.2",
         {obj_npc_rabbit_baby, "normal", false, 0, 0.2, true},
         0.5,
         0,
         0,
         0,
         0,
         1,
         1},
        // A death in the step the night comes: the death's outcome, no night form besides.
        {"rabbit killed at nightfall",
         {obj_npc_rabbit, "normal", false, 1, 0.3, true},
         0.4,
         1,
         1,
         0,
         0,
         0,
         1},
        {"rabbit worker killed at nightfall",
         {obj_npc_rabbit_worker, "normal", false, 1, 0.4, true},
         0.5,
         1,
         1,
         1,
         0,
         0,
         0},
        {"sheep worker killed at nightfall",
         {obj_npc_sheepWorker, "normal", false, 1, 0, true},
         0.3,
         0,
         1,
         0,
         1,
         0,
         0},
        {"baby rabbit killed at nightfall",
         {obj_npc_rabbit_baby, "normal", false, 1, 0.2, true},
         0.5,
         0,
         0,
         0,
         0,
         1,
         1},
    };
    for (const DeathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome out = Play(c.scene);
        EXPECT_TRUE(out.gone);
        // Sums such as 0.4 + 0.1 needn't be exact in binary; 1e-9 allows for that and is still far
        // below the smallest share, 0.1.
        EXPECT_NEAR(out.target, c.target, 1e-9);
        EXPECT_EQ(out.fringes, 1);
        EXPECT_EQ(out.meat, c.meat);
        EXPECT_EQ(out.hammers, c.hammers);
        EXPECT_EQ(out.walkers, c.walkers);
        // In the nightfall rows a sheep worker could get an undertaker from its death and another
        // from the night, so a count of 1 shows that just one of them happened. The baby monster
        // below works the same way.
        EXPECT_EQ(out.undertakers, c.undertakers);
        EXPECT_EQ(out.babyMonsters, c.babyMonsters);
        // At level 1 an unharmed rabbit or rabbit worker would leave one of these, so 0 shows that
        // the kill kept the night form away.
        EXPECT_EQ(out.rabbitMonsters, 0);
        // Rabbits and babies add one to this count; rabbit workers and sheep workers leave it at
        // 0.
        EXPECT_DOUBLE_EQ(out.rabbitKills, c.rabbitKills);
    }
}

}  // namespace night_death_test
