// Statues and the flesh family through the running game: the statues' sprites by darkness stage
// and their successors at full night, the flesh wall's healing all at once two steps after its
// first hit, its bleeding and its death with the instance it is tied to, the strands and growths
// that follow their target, and the flesh chest's healing point by point and its content.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace props_flesh_test
{

using namespace game;
using frameworktest::CountAt;
using frameworktest::MakeBox;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The placeholder sprite the statues are placed with.
constexpr double kPlacedSprite = 872;

bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

// A hit box meant for the player.
Value HitBox(double x, double y, double damage)
{
    return frameworktest::HitBox(x, y, damage, "player");
}

// The darkness of each frame, held still on the light manager (its target equal to its level),
// and what each statue shows at the end of that frame: the rabbit's stages are 0.2 (sprite 699)
// and 0.5 (354), the carrot's 0.3 (415) and 0.6 (345); falling darkness keeps the last sprite.
TEST(PropsStatues, EachStatueChangesByStageAndGivesWayToItsSuccessorAtFullNight)
{
    struct Row
    {
        double darkness;
        double rabbit, carrot;  // 0: the statue is gone
    };
    const Row rows[] = {
        {0.19, kPlacedSprite, kPlacedSprite},
        {0.2, 699, kPlacedSprite},
        {0.49, 699, 415},
        {0.5, 354, 415},
        {0.1, 354, 415},
        {0.6, 354, 345},
        {1, 0, 0},
    };
    const int frames = static_cast<int>(std::size(rows));
    Value rabbit, carrot;
    std::map<int, double> rabbitSprite, carrotSprite;
    int ruins = 0, monsters = 0;
    std::string monsterAnimation;
    bool gridUpdate = false;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(frames);
    run.at(
        1,
        [&](Frame&) {
            rabbit = instance_create_layer(300, 400, "Instances_obj", obj_rabbitStatue);
            carrot = instance_create_layer(700, 400, "Instances_obj", obj_carrotStatue);
            global["do_grid_update"_v] = false;
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const double d = rows[f.number() - 1].darkness;
            of(obj_light_manager)["shadow_alpha"_v] = d;
            of(obj_light_manager)["target_shadow_alpha"_v] = d;
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        rabbitSprite[f.number()] = Exists(rabbit) ? Num(rabbit, "sprite_index"_v) : 0;
        carrotSprite[f.number()] = Exists(carrot) ? Num(carrot, "sprite_index"_v) : 0;
    });
    run.at(frames, [&](Frame&) {
        ruins = CountAt(obj_rabbitStatue_destroyed, 300, 400);
        monsters = CountAt(obj_carrotStatue_monster, 700, 400);
        for (Inst m : with(obj_carrotStatue_monster))
        {
            (void)m;
            monsterAnimation = skeleton_animation_get().text();
        }
        gridUpdate = global["do_grid_update"_v].get().truthy();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (int frame = 1; frame <= frames; ++frame)
    {
        SCOPED_TRACE(rows[frame - 1].darkness);
        EXPECT_DOUBLE_EQ(rabbitSprite[frame], rows[frame - 1].rabbit);
        EXPECT_DOUBLE_EQ(carrotSprite[frame], rows[frame - 1].carrot);
    }
    EXPECT_EQ(ruins, 1);
    EXPECT_EQ(monsters, 1);
    EXPECT_EQ(monsterAnimation, "idle");
    EXPECT_TRUE(gridUpdate);
}

// Without a light manager a statue keeps its placed sprite and stands.
TEST(PropsStatues, WithoutALightManagerAStatueNeverChanges)
{
    Value statue;
    bool stands = false;
    double sprite = 0;
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            statue = instance_create_layer(300, 400, "Instances_obj", obj_rabbitStatue);
            global["shadow_alpha"_v] = 1;
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        stands = Exists(statue);
        sprite = stands ? Num(statue, "sprite_index"_v) : 0;
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(stands);
    EXPECT_DOUBLE_EQ(sprite, kPlacedSprite);
}

constexpr double kWall = 64;

// A flesh wall hit for 5 in frame 2 (by a box 30 pixels right of its box, within its reach of 40)
// and for 5 again some frames later: it is whole again at the end of frame 4, so a second hit in
// frame 3 or 4 destroys it and one in frame 5 leaves it at 5. Each frame with a hit leaves one
// bleeding 150 pixels above the wall.
TEST(PropsFlesh, TheWallGrowsWholeTwoStepsAfterItsFirstHit)
{
    struct Case
    {
        int secondHit;
        bool destroyed;
        int destroyedAt;
        double hpAfter;
    };
    const Case cases[] = {{3, true, 3, 0}, {4, true, 4, 0}, {5, false, 0, 5}};
    std::vector<Value> walls(std::size(cases));
    std::vector<std::map<int, double>> hp(std::size(cases));
    std::vector<int> destroyedAt(std::size(cases), 0);
    std::vector<std::map<int, int>> bleeds(std::size(cases));
    GameRun run;
    run.frames(6);
    const auto wallX = [](size_t i) { return 200 + 300.0 * i; };
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                walls[i] = MakeBox(obj_fleshWall, wallX(i), 400, kWall, kWall);
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                if (f.number() == 2 || f.number() == cases[i].secondHit)
                {
                    HitBox(wallX(i) + kWall + 30, 420, 5);
                }
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            bleeds[i][f.number()] = CountAt(obj_effect_npcBleed, wallX(i), 400 - 150);
            if (Exists(walls[i]))
            {
                hp[i][f.number()] = Num(walls[i], "hp"_v);
            }
            else if (destroyedAt[i] == 0)
            {
                destroyedAt[i] = f.number();
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.secondHit);
        EXPECT_DOUBLE_EQ(hp[i][1], 10);
        EXPECT_DOUBLE_EQ(hp[i][2], 5);
        EXPECT_EQ(destroyedAt[i], c.destroyedAt);
        if (!c.destroyed)
        {
            EXPECT_DOUBLE_EQ(hp[i][4], 10);
            EXPECT_DOUBLE_EQ(hp[i][5], c.hpAfter);
            EXPECT_EQ(bleeds[i][2], 1);
            EXPECT_EQ(bleeds[i][4] - bleeds[i][2], 0);
            EXPECT_GE(bleeds[i][5], 1);
        }
        else
        {
            EXPECT_EQ(bleeds[i][2], 1);
        }
    }
}

// A wall tied to an instance dies when it is gone, with a light flash; a strand tied to the wall
// then vanishes with a flash of its own. A strand tied to nothing stays.
TEST(PropsFlesh, WallsAndStrandsDieWithWhatTheyAreTiedTo)
{
    Value anchor, wall, strand, loose;
    bool wallGone = false, strandGone = false, looseStays = false;
    int flashesAtStrand = 0;
    GameRun run;
    run.frames(4);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            anchor = instance_create_layer(100, 100, "Instances_obj", obj_fishVill_paper_1);
            wall = MakeBox(obj_fleshWall, 400, 400, kWall, kWall);
            of(wall)["target_id"_v] = anchor;
            strand = instance_create_layer(800, 400, "Instances_obj", obj_fleshWall_loop_h);
            of(strand)["target_id"_v] = wall;
            loose = instance_create_layer(1000, 400, "Instances_obj", obj_fleshWall_loop_v_2);
        },
        When::BeginStep);
    run.at(
        2, [&](Frame&) { instance_destroy(anchor); }, When::BeginStep);
    run.at(4, [&](Frame&) {
        wallGone = !Exists(wall);
        strandGone = !Exists(strand);
        looseStays = Exists(loose);
        flashesAtStrand = CountAt(obj_light_damageFlash, 800, 400);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(wallGone);
    EXPECT_TRUE(strandGone);
    EXPECT_TRUE(looseStays);
    EXPECT_EQ(flashesAtStrand, 1);
}

// One hit of 10 breaks the chest in the step of the hit, leaving its content and a burst of light
// at its place; a chest left at 1 hit point grows back one point every three steps, whole at the
// end of frame 2 + 26.
TEST(PropsFlesh, TheChestBreaksIntoItsContentAndHealsAPointEveryThreeSteps)
{
    struct Case
    {
        const char* name;
        Obj content;  // undefined index: the default
        Obj expected;
    };
    const Case cases[] = {
        {"the default carrot", Obj(-1), obj_item_carrot},
        {"a placed content", obj_fishVill_paper_1, obj_fishVill_paper_1},
    };
    std::vector<Value> chests(std::size(cases));
    std::vector<int> brokeAt(std::size(cases), 0), contents(std::size(cases), 0),
        bursts(std::size(cases), 0);
    Value hurt;
    std::map<int, double> hp;
    GameRun run;
    run.frames(29);
    const auto chestX = [](size_t i) { return 200 + 300.0 * i; };
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                chests[i] = MakeBox(obj_chest_flesh, chestX(i), 400, kWall, kWall);
                if (cases[i].content != Obj(-1))
                {
                    of(chests[i])["item_name"_v] = cases[i].content;
                }
            }
            hurt = MakeBox(obj_chest_flesh, 1200, 400, kWall, kWall);
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                // 45 pixels above the chest's box: within its reach of 50.
                HitBox(chestX(i) + 24, 400 - 45 - 16, 10);
            }
            HitBox(1200 + 24, 420, 9);
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        hp[f.number()] = Exists(hurt) ? Num(hurt, "hp"_v) : -1;
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            if (brokeAt[i] == 0 && !Exists(chests[i]))
            {
                brokeAt[i] = f.number();
                contents[i] = CountAt(cases[i].expected, chestX(i), 400);
                bursts[i] = CountAt(obj_effect_magicDoor_open, chestX(i), 400);
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(brokeAt[i], 2);
        EXPECT_EQ(contents[i], 1);
        EXPECT_EQ(bursts[i], 1);
    }
    EXPECT_DOUBLE_EQ(hp[2], 1);
    EXPECT_DOUBLE_EQ(hp[3], 1);
    EXPECT_DOUBLE_EQ(hp[4], 2);
    EXPECT_DOUBLE_EQ(hp[7], 3);
    EXPECT_DOUBLE_EQ(hp[27], 9);
    EXPECT_DOUBLE_EQ(hp[28], 10);
    EXPECT_DOUBLE_EQ(hp[29], 10);
}

}  // namespace props_flesh_test
