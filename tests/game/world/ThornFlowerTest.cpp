// The thorn flower through the running game: closed and harmless until the room's count of blood
// flowers reaches its bloomNumb, then open with a hit box of its own shape worth 3 to the player
// and the creatures alike and its rectangle blocked on the walking grid; a hit box used up comes
// back. Met by the real player: walking into an open flower costs the player two hit points (one
// on "veryVery_easy") and throws it back, and the flowers of map_market_2 open one threshold at a
// time as the player picks the room's blood flowers.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace thorn_flower_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kCell = 64;

double Num(const Value& id, Var var)
{
    return instance_exists(id).truthy() ? of(id)[var].get().real() : -1e9;
}

// The hit box a flower armed, or noone.
Value BoxOf(const Value& flower)
{
    return instance_exists(flower).truthy() ? of(flower)["attack_id"_v].get() : Value(noone);
}

// Whether the walking grid blocks the cell that holds (x, y).
bool Blocked(double x, double y)
{
    const Value grid = global["nomal_grid"_v];
    return grid.isNumber() &&
           mp_grid_get_cell(grid, std::floor(x / kCell), std::floor(y / kCell)) == Value(-1);
}

// A flower made in frame 1 with the count of blood flowers at `count`, raised to `raised` in
// frame 4; read at the end of frames 3 and 6. A used-up hit box (frame 7) is armed again.
TEST(ThornFlower, OpensAtItsCountArmsAHitBoxAndBlocksItsCells)
{
    struct Case
    {
        const char* name;
        double bloom, count, raised;
        bool openAt3, openAt6;
    };
    const Case cases[] = {
        {"open from the start", 0, 0, 0, true, true},
        {"short of one", 1, 0, 0, false, false},
        {"reached later", 2, 1, 2, false, true},
        {"past it", 1, 3, 3, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        struct Seen
        {
            bool open = false, box = false, blocked = false;
            double frame = -1, damage = 0;
            std::string target, layer;
            bool sameSprite = false;
        };
        Seen at3, at6;
        Value flower, firstBox;
        bool rearmed = false;
        GameRun run;
        run.frames(8);
        run.at(
            1,
            [&](Frame&) {
                global["bloodFlower"_v] = c.count;
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                flower = instance_create_layer(640, 448, "Instances_obj", obj_thornFlower);
                of(flower)["bloomNumb"_v] = c.bloom;
            },
            When::BeginStep);
        run.at(
            4, [&](Frame&) { global["bloodFlower"_v] = c.raised; }, When::BeginStep);
        const auto look = [&](Seen* s) {
            s->open = of(flower)["open"_v].get().truthy();
            s->frame = Num(flower, "image_index"_v);
            const Value box = BoxOf(flower);
            s->box = instance_exists(box).truthy();
            s->blocked = Blocked(Num(flower, "x"_v) + 1, Num(flower, "y"_v) + 1) &&
                         Blocked(Num(flower, "bbox_right"_v), Num(flower, "bbox_bottom"_v));
            if (s->box)
            {
                s->damage = Num(box, "damage"_v);
                s->target = of(box)["damage_target"_v].get().text();
                s->layer = layer_get_name(of(box)["layer"_v]).text();
                s->sameSprite =
                    of(box)["sprite_index"_v].get() == of(flower)["sprite_index"_v].get();
            }
        };
        run.at(3, [&](Frame&) { look(&at3); });
        run.at(6, [&](Frame&) {
            look(&at6);
            firstBox = BoxOf(flower);
            if (instance_exists(firstBox).truthy())
            {
                instance_destroy(firstBox);
            }
        });
        run.at(7, [&](Frame&) {
            const Value box = BoxOf(flower);
            rearmed = instance_exists(box).truthy() && box != firstBox;
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        for (const auto& [seen, open] : {std::pair{at3, c.openAt3}, std::pair{at6, c.openAt6}})
        {
            EXPECT_EQ(seen.open, open);
            EXPECT_EQ(seen.frame, open ? 1 : 0);
            EXPECT_EQ(seen.box, open);
            EXPECT_EQ(seen.blocked, open);
            if (open)
            {
                EXPECT_EQ(seen.damage, 3);
                EXPECT_EQ(seen.target, "all");
                EXPECT_EQ(seen.layer, "Instances_light");
                EXPECT_TRUE(seen.sameSprite);
            }
        }
        EXPECT_EQ(rearmed, c.openAt6);
    }
}

// map_heartLake_4_1's flowers are open from the start. The player, put on a flower's row 200
// pixels left of it, walks right into it: the flower's hit costs it two hit points (one on
// "veryVery_easy"), throws it back to the left and leaves it invincible for a while.
TEST(ThornFlower, TheRealPlayerWalkingIntoAnOpenFlowerIsHurtAndThrownBack)
{
    struct Case
    {
        const char* difficulty;
        double cost;
    };
    const Case cases[] = {{"normal", 2}, {"veryVery_easy", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        constexpr int kWalkFrom = 4;
        constexpr int kWalk = 40;
        double hpBefore = 0, hpAfterHit = 0, flowerLeft = 0, startX = 0, xAfterHit = 1e9;
        int hitFrame = 0;
        bool open = false;
        GameRun run;
        run.tableRoom("map_heartLake_4_1", {{"map_heartLake_4_1", "obj_game_manager"}})
            .smallWindow()
            .noPixels();
        run.frames(kWalkFrom + kWalk + 10);
        run.at(kWalkFrom - 1, [&](Frame&) {
            global["difficulty"_v] = c.difficulty;
            // The flower furthest right, so that the walk starts well inside the room.
            Value flower = noone;
            for (Inst f : with(obj_thornFlower))
            {
                if (flower == Value(noone) || Num(f["id"_v], "x"_v) > Num(flower, "x"_v))
                {
                    flower = f["id"_v].get();
                }
            }
            open = of(flower)["open"_v].get().truthy();
            flowerLeft = Num(flower, "bbox_left"_v);
            startX = flowerLeft - 200;
            of(obj_player)["x"_v] = startX;
            of(obj_player)["y"_v] = Num(flower, "bbox_bottom"_v) - 20;
            hpBefore = Num(instance_find(obj_player, 0), "hp"_v);
        });
        run.key('D', kWalkFrom, kWalkFrom + kWalk);
        run.every([&](Frame& f) {
            if (f.number() < kWalkFrom || !instance_exists(obj_player).truthy())
            {
                return;
            }
            const double hp = Num(instance_find(obj_player, 0), "hp"_v);
            if (hitFrame == 0 && hp < hpBefore)
            {
                hitFrame = f.number();
                hpAfterHit = hp;
            }
            if (hitFrame != 0 && f.number() == hitFrame + 3)
            {
                xAfterHit = Num(instance_find(obj_player, 0), "x"_v);
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_TRUE(open);
        ASSERT_NE(hitFrame, 0) << "the flower never hurt the player";
        EXPECT_EQ(hpBefore - hpAfterHit, c.cost);
        EXPECT_LT(xAfterHit, flowerLeft) << "the player was not thrown back";
    }
}

// map_market_2 keys its flowers to 0, 1 and 2 blood flowers and holds two. The player picks
// them one after the other (standing at each until its hand is there, E): the flowers of each
// threshold open as the count reaches it, none before.
TEST(ThornFlower, TheFlowersOfMarket2OpenAsThePlayerPicksTheRoomsBloodFlowers)
{
    // The player is put at a flower 20 frames before the key goes down, so that its hand has
    // come along.
    constexpr int kLead = 20;
    constexpr int kFirstPick = 3 + kLead;
    constexpr int kSecondPick = kFirstPick + 5 + kLead;
    // Per count 0, 1, 2: how many flowers of each bloomNumb 0, 1, 2 stood open.
    std::vector<std::vector<int>> open(3, std::vector<int>(3, 0));
    std::vector<int> total(3, 0);
    int bloodFlowers = 0;
    double count[3] = {-1, -1, -1};
    GameRun run;
    run.tableRoom("map_market_2", {{"map_market_2", "obj_game_manager"}}).smallWindow().noPixels();
    run.frames(kSecondPick + 5);
    const auto tally = [&](int at) {
        count[at] = global["bloodFlower"_v].get().real();
        for (Inst f : with(obj_thornFlower))
        {
            const int bloom = static_cast<int>(f["bloomNumb"_v].get().real());
            total[bloom] += at == 0 ? 1 : 0;
            open[at][bloom] += f["open"_v].get().truthy() ? 1 : 0;
        }
    };
    const auto standAtBloodFlower = [&] {
        const Value flower = instance_find(obj_bloodFlower, 0);
        of(obj_player)["x"_v] = of(flower)["x"_v].get();
        of(obj_player)["y"_v] = of(flower)["y"_v].get();
    };
    run.at(kFirstPick - kLead, [&](Frame&) {
        bloodFlowers = instance_number(obj_bloodFlower).toInt();
        tally(0);
        if (bloodFlowers > 0)
        {
            standAtBloodFlower();
        }
    });
    run.key('E', kFirstPick, kFirstPick + 1);
    run.at(kSecondPick - kLead, [&](Frame&) {
        tally(1);
        if (instance_exists(obj_bloodFlower).truthy())
        {
            standAtBloodFlower();
        }
    });
    run.key('E', kSecondPick, kSecondPick + 1);
    run.at(kSecondPick + 4, [&](Frame&) { tally(2); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(bloodFlowers, 2);
    EXPECT_EQ(total[0], 7);
    EXPECT_EQ(total[1], 6);
    EXPECT_EQ(total[2], 10);
    for (int at = 0; at < 3; ++at)
    {
        SCOPED_TRACE(at);
        EXPECT_EQ(count[at], at);
        for (int bloom = 0; bloom < 3; ++bloom)
        {
            EXPECT_EQ(open[at][bloom], bloom <= at ? total[bloom] : 0) << "bloomNumb " << bloom;
        }
    }
}

}  // namespace thorn_flower_test
