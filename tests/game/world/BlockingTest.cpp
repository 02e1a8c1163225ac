// What stands in the player's way, on the data file's own masks: every wall type (every type
// derived from obj_wall, the closed doors among them) stops the real player walking into it and
// blocks its cells of the walking grid, and of the grid of the unbreakable walls when it is one;
// shallow water slows the player who walks through it.
#include "game/core/Table.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace blocking_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr int kColumns = 6;
constexpr double kSpacingX = 700;
constexpr double kSpacingY = 300;
constexpr double kMargin = 200;
constexpr double kAhead = 200;  // the wall's left edge from the player's start
constexpr int kFrames = 150;

bool DescendsFrom(int32_t index, int32_t ancestor)
{
    for (const ObjectDecl* o = FindObject(index); o != nullptr; o = FindObject(o->parent))
    {
        if (o->index == ancestor)
        {
            return true;
        }
    }
    return false;
}

TEST(Blocking, EveryWallTypeStopsThePlayerAndStandsOnItsGrids)
{
    std::vector<const ObjectDecl*> walls;
    for (const ObjectDecl& o : ObjectTable())
    {
        if (DescendsFrom(o.index, obj_wall.index))
        {
            walls.push_back(&o);
        }
    }
    ASSERT_GT(walls.size(), 80u);
    const auto at = [](size_t i, double* x, double* y) {
        *x = kMargin + static_cast<double>(i % kColumns) * kSpacingX;
        *y = kMargin + static_cast<double>(i / kColumns) * kSpacingY;
    };
    struct Seen
    {
        Value player, wall;
        double startX = 0, endX = 0, wallLeft = 0;
        bool there = false;
        double walkCell = 0, unbreakableCell = 0;
    };
    std::vector<Seen> seen(walls.size());
    GameRun run;
    wadgen::GameRoom room;
    room.name = "room_walls";
    room.width = static_cast<int32_t>(2 * kMargin + kColumns * kSpacingX);
    room.height = static_cast<int32_t>(2 * kMargin + (walls.size() / kColumns + 1) * kSpacingY);
    run.room(room);
    run.at(
        1,
        [&](Frame&) {
            playertest::SetGameGlobals();
            global["nightFlower"_v] = 0;
            for (size_t i = 0; i < walls.size(); ++i)
            {
                double x = 0, y = 0;
                at(i, &x, &y);
                // The wall's box across the player's feet, its left edge kAhead ahead of it.
                const Value wall =
                    instance_create_layer(x + kAhead, y, "Instances_obj", walls[i]->index);
                const double top = of(wall)["bbox_top"_v].get().real();
                const double bottom = of(wall)["bbox_bottom"_v].get().real();
                of(wall)["x"_v] += x + kAhead - of(wall)["bbox_left"_v].get().real();
                of(wall)["y"_v] += y - 10 - (top + bottom) / 2;
                seen[i].wall = wall;
                seen[i].player = playertest::MakePlayer(x, y);
                seen[i].startX = x;
            }
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
            for (Seen& s : seen)
            {
                // The cell under the middle of the wall's box.
                const auto middle = [&](Var low, Var high) {
                    return std::floor(
                        (of(s.wall)[low].get().real() + of(s.wall)[high].get().real()) / 128);
                };
                const double column = middle("bbox_left"_v, "bbox_right"_v);
                const double row = middle("bbox_top"_v, "bbox_bottom"_v);
                s.walkCell = mp_grid_get_cell(global["nomal_grid"_v], column, row).real();
                s.unbreakableCell =
                    mp_grid_get_cell(global["unbreakable_grid"_v], column, row).real();
            }
        },
        When::BeginStep);
    run.key(playertest::kRight, 2);
    run.at(kFrames, [&](Frame&) {
        for (Seen& s : seen)
        {
            s.there = instance_exists(s.wall).truthy();
            s.endX = of(s.player)["x"_v].get().real();
            s.wallLeft = s.there ? of(s.wall)["bbox_left"_v].get().real() : 0;
        }
    });
    run.frames(kFrames);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < walls.size(); ++i)
    {
        SCOPED_TRACE(walls[i]->name);
        const Seen& s = seen[i];
        ASSERT_TRUE(s.there);
        // It walked up to the wall and no farther: its mask reaches 20 right of its feet.
        EXPECT_GT(s.endX, s.startX + kAhead / 2);
        EXPECT_LE(s.endX + 20, s.wallLeft + 1);
        EXPECT_EQ(s.walkCell, -1) << "not on the walking grid";
        const bool unbreakable = DescendsFrom(walls[i]->index, obj_wall_unbreakable.index) ||
                                 DescendsFrom(walls[i]->index, obj_water_wall.index) ||
                                 DescendsFrom(walls[i]->index, obj_height_wall.index);
        EXPECT_EQ(s.unbreakableCell, unbreakable ? -1 : 0) << "the unbreakable grid";
    }
}

// Two players walk right from a standstill for 40 steps, one through a pool of shallow water (a
// placed obj_water_slowCollition on its own mask), one on dry ground: the wet one covers less.
TEST(Blocking, ShallowWaterSlowsThePlayer)
{
    constexpr double kDryY = 300, kWetY = 700, kStartX = 300;
    double dry = 0, wet = 0;
    bool inWater = false;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            playertest::SetGameGlobals();
            for (double x = kStartX - 64; x < kStartX + 1000; x += 128)
            {
                instance_create_layer(x, kWetY - 64, "Instances_obj", obj_water_slowCollition);
            }
            playertest::MakePlayer(kStartX, kDryY);
            playertest::MakePlayer(kStartX, kWetY);
        },
        When::BeginStep);
    run.key(playertest::kRight, 2);
    run.at(42, [&](Frame&) {
        for (Inst p : with(obj_player))
        {
            const double covered = p["x"_v].get().real() - kStartX;
            if (p["y"_v].get().real() > (kDryY + kWetY) / 2)
            {
                wet = covered;
                inWater = place_meeting(p["x"_v], p["y"_v], obj_water_slowCollition).truthy();
            }
            else
            {
                dry = covered;
            }
        }
    });
    run.frames(42);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(inWater);
    EXPECT_GT(dry, 100);
    EXPECT_GT(wet, 0);
    EXPECT_LT(wet, dry * 0.9);
}

// The two walls with a look of their own stand on their feet, as tall as twice what is made at
// their middle: the stove's fire volume 60 above its feet and its fire 120 above them, on its top,
// the same box out and burning; the house shrine's handle 50 above (as its kin carry theirs) and
// its bleeding from 100 above, its top.
TEST(Blocking, TheStoveAndTheHouseShrineStandOnTheirFeet)
{
    struct Case
    {
        const char* name;
        Obj type;
        bool burning;
        double width, height;
    };
    const Case cases[] = {
        {"stove, out", obj_stove, false, 120, 120},
        {"stove, burning", obj_stove, true, 120, 120},
        {"house shrine", obj_humanHouse_shrine, false, 100, 100},
    };
    constexpr double kX = 600, kY = 500;
    struct Box
    {
        double left = 0, top = 0, right = 0, bottom = 0, sprite = -1;
    };
    Box box[std::size(cases)];
    Value made[std::size(cases)];
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            playertest::SetGameGlobals();
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                made[i] = instance_create_layer(kX + 400 * static_cast<double>(i), kY,
                                                "Instances_obj", cases[i].type);
                if (cases[i].burning)
                {
                    of(of(made[i])["fireCollision"_v])["fire"_v] = true;
                }
            }
        },
        When::BeginStep);
    run.at(3, [&](Frame&) {
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const auto num = [&](Var v) { return of(made[i])[v].get().real(); };
            box[i] = {num("bbox_left"_v) - num("x"_v), num("bbox_top"_v) - num("y"_v),
                      num("bbox_right"_v) - num("x"_v), num("bbox_bottom"_v) - num("y"_v),
                      num("sprite_index"_v)};
        }
    });
    run.frames(3);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Case& c = cases[i];
        // The runtime's box edges sit a hair inside the mask's far edges.
        EXPECT_NEAR(box[i].left, -c.width / 2, 0.01);
        EXPECT_NEAR(box[i].right, c.width / 2, 0.01);
        EXPECT_NEAR(box[i].top, -c.height, 0.01);
        EXPECT_NEAR(box[i].bottom, 0, 0.01);
    }
    EXPECT_EQ(box[0].sprite, 172);
    EXPECT_EQ(box[1].sprite, 323);
    EXPECT_EQ(box[2].sprite, 515);
}

}  // namespace blocking_test
