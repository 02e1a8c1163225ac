// The cat guard through the running game: a hit of the player's (aimed at "enemy" or "all"), a
// crime marker or a thorn snail within 620 px while it is calm, and full darkness each make it
// angry for good; its own hit leaves a crime marker that angers a calm guard nearby. A killed
// guard leaves meat and its corpse facing its way and counts as a cat kill; a paper box catches
// one without a kill; both end cleanly.
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

namespace cat_guard_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using villagertest::Count;

constexpr double kX = 900, kY = 700;
// The frame whose start brings the cause or the end about. Frame 1 sets the scene and frame 2 is
// free for a reading of the untouched guard, so this can't go below 3 without the two running
// together.
constexpr int kEventFrame = 3;

// What is done to the guard at the start of frame 3. Only CrimeAt, SnailAt and NeighbourHit read
// the case's distance; the others leave it at 0.
enum class Cause
{
    None,
    EnemyHit,
    AllHit,
    PlayerHit,
    CrimeAt,  // a crime marker at distance px to the right of its eyes
    SnailAt,
    Darkness,
    NeighbourHit,  // a second guard distance px to the right is hit
};

struct AngerCase
{
    const char* name;
    Cause cause;
    double distance;
    bool angry;
};

// Each case is a fresh run that reads the guard three times: in frame 2 before the cause, in frame
// 6 after it, and in frame 28 to see that the anger lasts.
TEST(CatGuard, TurnsAngryOnEachOfItsCauses)
{
    const AngerCase cases[] = {
        {"nothing", Cause::None, 0, false},
        {"hit aimed at enemy", Cause::EnemyHit, 0, true},
        {"hit aimed at all", Cause::AllHit, 0, true},
        {"hit aimed at the player", Cause::PlayerHit, 0, false},
        {"crime at 600", Cause::CrimeAt, 600, true},
        {"crime at 620", Cause::CrimeAt, 620, true},
        {"crime at 640", Cause::CrimeAt, 640, false},
        {"thorn snail at 600", Cause::SnailAt, 600, true},
        {"thorn snail at 700", Cause::SnailAt, 700, false},
        {"full darkness", Cause::Darkness, 0, true},
        {"neighbour hit 500 away", Cause::NeighbourHit, 500, true},
        {"neighbour hit 800 away", Cause::NeighbourHit, 800, false},
    };
    for (const AngerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value guard, other;
        // angryBefore starts true and the counts start at -1, values the checks below reject, so a
        // reading that was never taken can't pass for a good one.
        bool angryBefore = true, angryAfter = false, stillAngry = false;
        int bleeds = -1, markers = -1, alerts = -1;
        GameRun run;
        run.smallWindow().noPixels();
        run.place(obj_npc_catGuard, kX, kY);
        // The neighbour is placed with the room rather than made in frame 1, so both guards are
        // there when instance_find looks them up.
        if (c.cause == Cause::NeighbourHit)
        {
            run.place(obj_npc_catGuard, static_cast<int32_t>(kX + c.distance), kY);
        }
        // The callbacks are only registered here and run inside run.start(). They capture the
        // locals by reference, so start() has to be called while those are still in scope.
        run.at(
            1,
            [&](Frame&) {
                villagertest::SetGlobals();
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                villagertest::HoldDarkness(0, 0);
                guard = instance_find(obj_npc_catGuard, 0);
                other = instance_find(obj_npc_catGuard, 1);
                // Which guard instance_find lists first is not relied on: the one standing at kX,
                // 900, is the guard under test. With distance 500 the neighbour stands at 1400,
                // and if that one came first the two are swapped.
                if (c.cause == Cause::NeighbourHit && of(guard)["x"_v] != Value(kX))
                {
                    std::swap(guard, other);
                }
            },
            When::BeginStep);
        run.at(kEventFrame - 1, [&](Frame&) { angryBefore = of(guard)["angry"_v].get().truthy(); });
        run.at(
            kEventFrame,
            [&](Frame&) {
                // Both guards stand at height kY, so one box height serves either. The damage of 1
                // leaves the guard alive for the later readings; the killing test below uses 5.
                auto hit = [](const Value& at, const char* target) {
                    const Value box = monstertest::MakeBox(
                        obj_damage_collision, of(at)["x"_v].get().real(), kY - 100, 40, 40);
                    of(box)["damage"_v] = 1;
                    of(box)["damage_target"_v] = target;
                };
                switch (c.cause)
                {
                    case Cause::EnemyHit:
                        hit(guard, "enemy");
                        break;
                    case Cause::AllHit:
                        hit(guard, "all");
                        break;
                    case Cause::PlayerHit:
                        hit(guard, "player");
                        break;
                    // The distances bracket the reach: a marker at 900 + 620 = 1520 still angers
                    // the guard, one at 1540 does not.
                    case Cause::CrimeAt:
                        instance_create_layer(kX + c.distance, kY, "Instances_obj",
                                              obj_crime_target);
                        break;
                    case Cause::SnailAt:
                        instance_create_layer(kX + c.distance, kY, "Instances_obj",
                                              obj_npc_thornSnail);
                        break;
                    case Cause::Darkness:
                        villagertest::HoldDarkness(1, 1);
                        break;
                    case Cause::NeighbourHit:
                        hit(other, "enemy");
                        break;
                    case Cause::None:
                        break;
                }
            },
            When::BeginStep);
        run.at(kEventFrame, [&](Frame&) {
            bleeds = Count(obj_effect_npcBleed);
            markers = Count(obj_crime_target);
        });
        // Callbacks go by frame number, not by the order written here: the darkness lifts at the
        // start of frame 7, after the reading in frame 6. The reading in frame 28 thus comes 21
        // frames into the light and shows that the anger outlasts its cause.
        run.at(
            kEventFrame + 4, [&](Frame&) { villagertest::HoldDarkness(0, 0); }, When::BeginStep);
        run.at(kEventFrame + 3, [&](Frame&) {
            angryAfter = of(guard)["angry"_v].get().truthy();
            alerts = Count(obj_effect_alert);
        });
        run.at(kEventFrame + 25, [&](Frame&) { stillAngry = of(guard)["angry"_v].get().truthy(); });
        run.frames(kEventFrame + 25);
        const GameResult result = run.start();
        // A failed ASSERT leaves the whole test, so the remaining cases are not run after a run
        // that was not clean.
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_FALSE(angryBefore);
        EXPECT_EQ(angryAfter, c.angry);
        // In the neighbour cases this is still the guard that was not hit, so its anger can only
        // have come across from the other one.
        EXPECT_EQ(stillAngry, c.angry);
        if (c.cause == Cause::EnemyHit || c.cause == Cause::AllHit)
        {
            // One bleed and one crime marker 150 px above it, in the step of the hit.
            EXPECT_EQ(bleeds, 1);
            EXPECT_EQ(markers, 1);
        }
        if (c.cause == Cause::PlayerHit)
        {
            EXPECT_EQ(bleeds, 0);
            EXPECT_EQ(markers, 0);
        }
        // The alerts are counted over the whole room, so the case with a second guard, which may
        // raise its own, is left out.
        if (c.angry && c.cause != Cause::NeighbourHit)
        {
            EXPECT_EQ(alerts, 1);
        }
    }
}

// The counts are of the whole room after the end; kills and inBox are the globals catKillCount and
// catInBox, of which each case expects one at 1 and the other at 0.
struct EndCase
{
    const char* name;
    bool box;  // caught in a paper box, else killed by 5 damage
    int meat, corpses, boxedCats;
    double kills, inBox;
};

TEST(CatGuard, KilledOrCaughtItEndsItsStepCleanly)
{
    const EndCase cases[] = {
        {"killed", false, 1, 1, 0, 1, 0},
        {"caught in a paper box", true, 0, 0, 1, 0, 1},
    };
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value guard;
        bool gone = false;
        int meat = -1, corpses = -1, boxedCats = -1, handles = -1;
        double kills = -1, inBox = -1, corpseFacing = 0;
        GameRun run;
        // The callback runs with the placed guard as self, so context_id is set on that very
        // instance.
        run.place(obj_npc_catGuard, kX, kY,
                  [] { Inst(Context::self())["context_id"_v] = "text_1"; });
        run.at(
            1,
            [&](Frame&) {
                villagertest::SetGlobals();
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                villagertest::HoldDarkness(0, 0);
                guard = instance_find(obj_npc_catGuard, 0);
            },
            When::BeginStep);
        run.at(
            kEventFrame,
            [&](Frame&) {
                // Set before the guard ends in this same frame, so that its corpse can take the
                // facing over; for 180 the check below expects an image_xscale of 1.
                of(guard)["direction"_v] = 180;
                if (c.box)
                {
                    instance_create_layer(kX, kY - 50, "Instances_obj", obj_item_paperBox);
                }
                else
                {
                    const Value box =
                        monstertest::MakeBox(obj_damage_collision, kX, kY - 100, 40, 40);
                    of(box)["damage"_v] = 5;
                    of(box)["damage_target"_v] = "enemy";
                }
            },
            When::BeginStep);
        run.at(kEventFrame, [&](Frame&) {
            // The id kept in guard outlives the instance: it is asked about here and compared with
            // the handles' targets later, but its variables are no longer read.
            gone = !instance_exists(guard).truthy();
            meat = Count(obj_item_meat);
            corpses = Count(obj_npc_catGuard_dead);
            boxedCats = Count(obj_item_paperBox_cat);
            kills = global["catKillCount"_v].get().real();
            inBox = global["catInBox"_v].get().real();
            // The paper box case leaves no corpse to read from, so corpseFacing then keeps its 0
            // and is not checked.
            if (corpses > 0)
            {
                corpseFacing = of(obj_npc_catGuard_dead)["image_xscale"_v].get().real();
            }
        });
        // Read two frames after the end, in the last frame of the run; moving it later means
        // raising run.frames as well.
        run.at(kEventFrame + 2, [&](Frame&) {
            // The items lying there carry handles of their own; the guard's is gone.
            handles = 0;
            for (Inst handle : with(obj_item_handle))
            {
                handles += handle["target_id"_v] == guard ? 1 : 0;
            }
        });
        run.frames(kEventFrame + 2);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(gone);
        EXPECT_EQ(meat, c.meat);
        EXPECT_EQ(corpses, c.corpses);
        EXPECT_EQ(boxedCats, c.boxedCats);
        EXPECT_DOUBLE_EQ(kills, c.kills);
        EXPECT_DOUBLE_EQ(inBox, c.inBox);
        EXPECT_EQ(handles, 0);
        if (corpses > 0)
        {
            EXPECT_DOUBLE_EQ(corpseFacing, 1);
        }
    }
}

}  // namespace cat_guard_test
