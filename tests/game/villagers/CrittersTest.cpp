// The fish, the traders and the small creatures through the running game: the fish villager's
// crime marker per hit and its hand-over to the fish monster at night, the dancing fish marking
// every hit, the quest rabbit's one key, the leaf creature's drops, the crusher's night form and
// meat, the earthworm hiding within 880 px, the corn plant's two ends and the grass crab's walk and
// cover.
#include "game/player/PlayerStage.h"
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace critters_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using villagertest::Count;

constexpr double kX = 900, kY = 700;

// The instance is handed back so that a test can ask later whether the box was used up, as the
// earthworm test does. Strings other than the default "player" choose whom the box may hurt. Box
// positions are centres: x 900 covers 880 to 920.
Value Hit(double x, double y, double damage, const char* target = "player")
{
    const Value box = monstertest::MakeBox(obj_damage_collision, x, y, 40, 40);
    of(box)["damage"_v] = damage;
    of(box)["damage_target"_v] = target;
    return box;
}

// A run of frames frames with the villagers' globals, a grid manager and a light manager at day.
void Stage(GameRun& run, std::function<void()> make)
{
    // The callback keeps its own copy of make, but make itself usually refers to the test's local
    // variables, so run.start() must be called while those are still in scope.
    run.at(
        1,
        [make](Frame&) {
            // The order matters: globals, grid manager and daylight are set before make runs, so a
            // creature created in make starts by day. Since make runs last, it can also override
            // the darkness set here. Creatures added with run.place already exist by now, and make
            // only looks them up.
            villagertest::SetGlobals();
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            villagertest::HoldDarkness(0, 0);
            make();
        },
        When::BeginStep);
}

TEST(FishVillager, EachHitLeavesACrimeMarkerAndTheNightFormTakesItsTrade)
{
    Value fish, monster;
    // No count can be -1, so a callback that never ran fails the checks below instead of passing
    // by chance.
    int markersAfterHit = -1, monsters = -1;
    GameRun run;
    // The trade is written on the instance itself through the current self, since no handle to the
    // fish exists yet. The wander ranges are picked unequal so that a swapped pair would show in
    // the hand-over.
    run.place(obj_npc_fish, kX, kY, [] {
        Inst self(Context::self());
        self["input_item"_v] = obj_item_carrot;
        self["return_item"_v] = obj_item_key;
        self["item_change_limit"_v] = 3;
        self["wander_range_x"_v] = 300;
        self["wander_range_y"_v] = 200;
    });
    Stage(run, [&] { fish = instance_find(obj_npc_fish, 0); });
    run.at(
        3, [&](Frame&) { Hit(kX, kY - 100, 1); }, When::BeginStep);
    run.at(3, [&](Frame&) { markersAfterHit = Count(obj_crime_target); });
    // Turned left in step 4; night in step 5, before that step's facing.
    run.at(
        4, [&](Frame&) { of(fish)["direction"_v] = 180; }, When::BeginStep);
    run.at(
        5,
        [&](Frame&) {
            // Two of the three allowed trades are marked as used, so the monster must inherit a
            // count that is neither the start value nor the limit.
            of(fish)["item_changed_numb"_v] = 2;
            villagertest::HoldDarkness(1, 1);
        },
        When::BeginStep);
    run.at(5, [&](Frame&) {
        monsters = Count(obj_npc_fishMonster);
        // Without a monster there is nothing to look up or read. The list then stays empty and the
        // checks at the end report it.
        if (monsters > 0)
        {
            monster = instance_find(obj_npc_fishMonster, 0);
        }
    });
    std::vector<double> handed;
    // This callback depends on the one registered before it for the same frame, which fills in
    // monsters and monster.
    run.at(5, [&](Frame&) {
        if (monsters > 0)
        {
            // The order here is the order of the expected list below. The fish's wander_range_x
            // and wander_range_y arrive under the monster's own names, fish_wander_range_x and
            // fish_wander_range_y.
            for (const Var v :
                 {"image_xscale"_v, "input_item"_v, "return_item"_v, "item_change_limit"_v,
                  "item_changed_numb"_v, "fish_wander_range_x"_v, "fish_wander_range_y"_v})
            {
                handed.push_back(of(monster)[v].get().real());
            }
        }
    });
    run.frames(5);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(markersAfterHit, 1);
    EXPECT_EQ(monsters, 1);
    // Facing left gives -1, 558 and 153 are the carrot and key objects set as the trade, then come
    // limit 3, used 2 and the ranges 300 and 200.
    const std::vector<double> expected = {-1, 558, 153, 3, 2, 300, 200};
    EXPECT_EQ(handed, expected);
}

TEST(DancingFish, EveryHitMarksACrimeAndTheFifthKills)
{
    Value dancer;
    std::vector<int> markers;
    bool goneAtFifth = false, thereAtFourth = false;
    GameRun run;
    Stage(run,
          [&] { dancer = instance_create_layer(kX, kY, "Instances_obj", obj_npc_fish_dancing); });
    for (int i = 0; i < 5; ++i)
    {
        // One hit every 25 steps: each marker has ended (20 steps) before the next hit.
        const int frame = 3 + 25 * i;
        // The hits fall in frames 3, 28, 53, 78 and 103, each for 1 damage.
        run.at(
            frame, [&](Frame&) { Hit(kX, kY - 100, 1, "player"); }, When::BeginStep);
        // i is captured by value because the callbacks run in run.start(), after the loop has
        // ended and its variable is gone.
        run.at(frame, [&, i](Frame&) {
            markers.push_back(Count(obj_crime_target));
            if (i == 3)
            {
                thereAtFourth = instance_exists(dancer).truthy();
            }
            if (i == 4)
            {
                goneAtFifth = !instance_exists(dancer).truthy();
            }
        });
    }
    // This comes to 104 frames, one past the last hit in frame 103.
    run.frames(3 + 25 * 4 + 1);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Exactly one marker after each hit shows both that the hit left one and that the previous one
    // had ended.
    EXPECT_EQ(markers, std::vector<int>(5, 1));
    EXPECT_TRUE(thereAtFourth);
    EXPECT_TRUE(goneAtFifth);
}

TEST(DancingFish, FullDarknessChangesNothing)
{
    Value dancer;
    bool there = false;
    GameRun run;
    Stage(run, [&] {
        dancer = instance_create_layer(kX, kY, "Instances_obj", obj_npc_fish_dancing);
        // This replaces the daylight that Stage has just set. It is the same darkness that turns
        // the villager fish into its monster.
        villagertest::HoldDarkness(1, 1);
    });
    run.at(5, [&](Frame&) { there = instance_exists(dancer).truthy(); });
    run.frames(5);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(there);
}

struct QuestCase
{
    const char* name;
    bool trade;  // a carrot in its area in the event step
    bool kill;   // a lethal hit in the event step
    // Keys lying in the room in frame 10, long enough after the event for a second payment to
    // show.
    int keys;
    const char* stage;
    double kills;
    bool slayer;
};

TEST(QuestRabbit, PaysOneKeyForOneCarrotAndOneKeyWhenKilledBeforePaying)
{
    // When the carrot and the lethal hit meet in one step, the kill decides the outcome: one key
    // rather than two, and the kill is counted. The count of 1 is expected in two cases in a row,
    // so it must not carry over from one run to the next.
    const QuestCase cases[] = {
        {"trade", true, false, 1, "giveQuest_eatCarrot", 0, false},
        {"killed before paying", false, true, 1, "", 1, true},
        {"paid and killed in one step", true, true, 1, "", 1, true},
    };
    for (const QuestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value rabbit;
        int keys = -1, carrotsLeft = -1;
        std::string stage;
        double kills = -1;
        bool slayer = false;
        GameRun run;
        Stage(run, [&] {
            rabbit = instance_create_layer(kX, kY, "Instances_obj", obj_npc_carrotRabbit);
        });
        run.at(
            3,
            [&](Frame&) {
                if (c.trade)
                {
                    instance_create_layer(kX, kY - 100, "Instances_obj", obj_item_carrot);
                }
                if (c.kill)
                {
                    Hit(kX, kY - 150, 5, "enemy");
                }
            },
            When::BeginStep);
        // A second carrot after the trade is not taken.
        run.at(
            6,
            [&](Frame&) { instance_create_layer(kX, kY - 100, "Instances_obj", obj_item_carrot); },
            When::BeginStep);
        run.at(10, [&](Frame&) {
            keys = Count(obj_item_key);
            carrotsLeft = Count(obj_item_carrot);
            // context_id can be read only while the rabbit exists, hence the check first.
            stage = instance_exists(rabbit).truthy() ? of(rabbit)["context_id"_v].get().text() : "";
            kills = global["rabbitKillCount"_v].get().real();
            slayer = global["achievement_carrotRabbitSlayer"_v].get().truthy();
        });
        run.frames(10);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(stage, c.stage);
        EXPECT_DOUBLE_EQ(kills, c.kills);
        EXPECT_EQ(slayer, c.slayer);
        // The leftover carrot proves a refusal only if a living rabbit was there to take it. The
        // first carrot is used up and the second stays, so 1 remains; 0 would mean that both were
        // taken.
        if (c.trade && !c.kill)
        {
            EXPECT_EQ(carrotsLeft, 1);
        }
    }
}

TEST(LeafCreature, HidingOneDropsItsItemsWhenThePlayerTouchesIt)
{
    // With 0 items the creature must still vanish and leave its one leaf effect, but no hammer.
    for (const double numb : {0.0, 1.0, 3.0})
    {
        SCOPED_TRACE(numb);
        Value leaf;
        int before = -1, hammers = -1, leaves = -1;
        // Both flags start at the value that fails, so a check that never ran cannot pass.
        bool goneBefore = true, gone = false;
        monstertest::Player player;
        GameRun run;
        run.place(obj_npc_leafHider, kX, kY,
                  [numb] { Inst(Context::self())["item_numb"_v] = numb; });
        Stage(run, [&] {
            leaf = instance_find(obj_npc_leafHider, 0);
            // The player starts 1000 px away, so that frame 4 can show the creature still in place
            // with nothing dropped before the touch in frame 5.
            player.make(kX + 1000, kY);
        });
        run.at(4, [&](Frame&) {
            goneBefore = !instance_exists(leaf).truthy();
            before = Count(obj_item_hammer);
        });
        run.at(
            5, [&](Frame&) { player.move(kX, kY); }, When::BeginStep);
        run.at(5, [&](Frame&) {
            gone = !instance_exists(leaf).truthy();
            hammers = Count(obj_item_hammer);
            leaves = Count(obj_effect_leafHider_leaf);
        });
        run.frames(5);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_FALSE(goneBefore);
        EXPECT_EQ(before, 0);
        EXPECT_TRUE(gone);
        EXPECT_EQ(hammers, static_cast<int>(numb));
        EXPECT_EQ(leaves, 1);
    }
}

struct CrusherCase
{
    const char* name;
    bool night, kill;
    int meat, monsters;
};

TEST(RabbitCrusher, LeavesMeatAndAtNightTheMonsterOnce)
{
    // Nightfall and death each leave one meat. When both come in the same step the death wins: the
    // meat is not doubled and no monster appears.
    const CrusherCase cases[] = {
        {"nightfall", true, false, 1, 1},
        {"killed", false, true, 1, 0},
        {"killed at nightfall", true, true, 1, 0},
    };
    for (const CrusherCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value crusher;
        int meat = -1, monsters = -1;
        bool gone = false;
        GameRun run;
        Stage(run, [&] {
            crusher = instance_create_layer(kX, kY, "Instances_obj", obj_npc_rabbit_crusher);
        });
        run.at(
            3,
            [&](Frame&) {
                if (c.night)
                {
                    villagertest::HoldDarkness(1, 1);
                }
                if (c.kill)
                {
                    // The box covers x 1000 to 1040 and y 430 to 470, to the upper right of the
                    // crusher's origin.
                    Hit(kX + 120, kY - 250, 10);
                }
            },
            When::BeginStep);
        // Looking in the Begin Step of frame 4 lets the whole of frame 3 finish, so whatever was
        // created or destroyed late in that frame is counted.
        run.at(
            4,
            [&](Frame&) {
                gone = !instance_exists(crusher).truthy();
                meat = Count(obj_item_meat);
                monsters = Count(obj_npc_rabbit_monster);
            },
            When::BeginStep);
        run.frames(4);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(gone);
        EXPECT_EQ(meat, c.meat);
        EXPECT_EQ(monsters, c.monsters);
    }
}

TEST(Earthworm, HidesWithin880PxAndCanBeHurtOnlyBeyond)
{
    // The two distances sit on either side of the limit, and 880 itself still counts as near. The
    // player stands at the worm's height, so the horizontal offset is the whole distance.
    for (const double distance : {880.0, 881.0})
    {
        SCOPED_TRACE(distance);
        Value worm, box;
        bool wormThere = false, boxThere = false;
        int items = -1;
        monstertest::Player player;
        GameRun run;
        Stage(run, [&] {
            worm = instance_create_layer(kX, kY, "Instances_obj", obj_npc_earthworm);
            player.make(kX + distance, kY);
        });
        run.at(
            3, [&](Frame&) { box = Hit(kX, kY - 100, 1, "enemy"); }, When::BeginStep);
        run.at(3, [&](Frame&) {
            wormThere = instance_exists(worm).truthy();
            // A box that is still there shows that the hidden worm ignored the hit, rather than
            // taking it and surviving.
            boxThere = instance_exists(box).truthy();
            items = Count(obj_item_earthworm);
        });
        run.frames(3);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        const bool far = distance > 880;
        EXPECT_EQ(wormThere, !far);
        EXPECT_EQ(boxThere, !far);
        EXPECT_EQ(items, far ? 1 : 0);
    }
}

TEST(CornPlant, AnyHitBoxWithin10PxLeavesCornAndADeadPlant)
{
    // The plant's box is 100 x 200 standing on its origin; a 40 px box centred 29 px past its
    // right edge reaches 9 px past it, inside the 10 px margin.
    for (const char* target : {"player", "enemy", "all"})
    {
        SCOPED_TRACE(target);
        Value corn;
        int items = -1, dead = -1, popcorn = -1;
        GameRun run;
        Stage(run, [&] { corn = instance_create_layer(kX, kY, "Instances_obj", obj_npc_corn); });
        // Capturing target by reference is fine here, because run.start() is called within the
        // same pass of the loop.
        run.at(
            3, [&](Frame&) { Hit(kX + 50 + 29, kY - 100, 1, target); }, When::BeginStep);
        run.at(3, [&](Frame&) {
            items = Count(obj_item_corn);
            dead = Count(obj_npc_corn_dead);
            popcorn = Count(obj_item_corn_popCorn);
        });
        run.frames(3);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(items, 1);
        EXPECT_EQ(dead, 1);
        // This rules out the plant's other end, so that a hit gives plain corn alone.
        EXPECT_EQ(popcorn, 0);
    }
}

}  // namespace critters_test

namespace crab_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The grass crab eases from 0 towards its 5 a step, a sixteenth of the gap each step (past 3.2
// after 16 steps, never above 5), carries its cover along and turns back at a wall.
TEST(GrassCrab, EasesToItsSpeedCarriesItsCoverAndTurnsAtWalls)
{
    constexpr double kX = 600, kY = 700;
    Value crab;
    std::vector<double> speeds;
    bool coverFollows = true;
    double angleAfterWall = -1, turnSpeed = 0;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            villagertest::SetGlobals();
            crab = instance_create_layer(kX, kY, "Instances_obj", obj_npc_grassCrab);
            // The wall's near side is at x 968, 368 px from the crab's origin, and it spans y 400
            // to 1000, so the crab walking right at y 700 must meet it.
            monstertest::MakeBox(obj_wall, kX + 400, kY, 64, 600);
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (f.number() < 1 || !instance_exists(crab).truthy())
        {
            return;
        }
        speeds.push_back(of(crab)["move_speed"_v].get().real());
        const Value cover = of(crab)["hideCollision_id"_v];
        // One bad frame leaves this false for the rest of the run. The existence test comes first
        // so that a missing cover is never read.
        coverFollows = coverFollows && instance_exists(cover).truthy() &&
                       of(cover)["x"_v] == of(crab)["x"_v] && of(cover)["y"_v] == of(crab)["y"_v] &&
                       of(cover)["sprite_index"_v] == Value(740) &&
                       of(cover)["image_yscale"_v] == Value(1.6);
        // Only the first change of angle is recorded, since angleAfterWall is no longer negative
        // afterwards. The speed kept is the one from that same frame.
        if (angleAfterWall < 0 && of(crab)["move_angle"_v] != Value(0))
        {
            angleAfterWall = of(crab)["move_angle"_v].get().real();
            turnSpeed = speeds.back();
        }
    });
    // At 5 a step, less about 75 px lost to easing, 150 frames would cover about 675 px, enough to
    // reach the wall and turn.
    run.frames(150);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_GE(speeds.size(), 16u);
    // The first reading follows one easing, 5 / 16 = 0.3125, so index 15 follows sixteen and is
    // about 3.22.
    EXPECT_NEAR(speeds[15], 5 * (1 - std::pow(15.0 / 16, 16)), 1e-9);
    EXPECT_GT(speeds[15], 3.2);
    for (const double s : speeds)
    {
        EXPECT_LE(s, 5 + 1e-9);
    }
    EXPECT_TRUE(coverFollows);
    EXPECT_DOUBLE_EQ(angleAfterWall, 180);
    // By the time it reaches the wall the crab is close to 5, so a speed of at most about 3.33 in
    // the turning frame shows that the turn slowed it.
    EXPECT_LT(turnSpeed, 5.0 * 2 / 3 + 1e-9);
}

// A crab walking down onto the floor and back keeps a player crouched on that floor at it hidden
// all the while it is at the player's level, its turn at the floor too, where its mask lets it
// stand a few pixels lower than the player's lets the player.
TEST(GrassCrab, ItsCoverHidesAPlayerCrouchedOnTheFloorAtItWhereverItTurns)
{
    constexpr double kFloor = 900, kX = 600;
    Value crab;
    Value player;
    double lowest = 0;
    double feet = 0;
    int seen = 0;
    std::vector<int> exposed;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        // The box is centred 32 px below kFloor and is 64 high, so its top lies exactly at 900.
        // The player starts 40 px above that and the crab 150 px.
        monstertest::MakeBox(obj_wall, kX, kFloor + 32, 800, 64);
        player = playertest::MakePlayer(kX, kFloor - 40);
        crab = instance_create_layer(kX, kFloor - 150, "Instances_obj", obj_npc_grassCrab);
        // 270 degrees points down the screen.
        of(crab)["move_angle"_v] = 270;
    });
    run.key(playertest::kDown, 2, 200).key(playertest::kCrouch, 3, 200).frames(200);
    run.every([&](Frame& f) {
        // The early frames are left out so that the player's landing and crouching do not count as
        // being exposed.
        if (f.number() < 40 || !instance_exists(crab).truthy())
        {
            return;
        }
        const double y = of(crab)["y"_v].get().real();
        // y grows downward, so the largest y is the crab's lowest point. It is noted before the
        // level check below, so that a turn at any height is recorded.
        lowest = std::max(lowest, y);
        feet = of(player)["y"_v].get().real();
        // Only frames with the crab within 8 px of the player's y are judged. Farther off, the
        // cover is not expected to hide the player.
        if (std::abs(y - feet) > 8)
        {
            return;
        }
        ++seen;
        // A detection_scale of 0 means hidden; the number of any other frame is kept for the
        // failure message.
        if (of(player)["detection_scale"_v].get() != Value(0))
        {
            exposed.push_back(f.number());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The player must really have come down to the floor, or the comparisons that follow would say
    // nothing about it.
    EXPECT_GT(feet, kFloor - 10);
    EXPECT_LE(std::abs(lowest - feet), 8) << "the crab did not turn at the player's level";
    // An empty exposed list means something only if enough frames were judged, here at least five.
    EXPECT_GT(seen, 4);
    // The message is evaluated only when the check fails, and then the list has a first element,
    // so front() is never called on an empty one.
    EXPECT_TRUE(exposed.empty()) << "out of cover at frame " << exposed.front();
}

}  // namespace crab_test
