// Breakable and blocking walls through the running game: the health of each member of the
// breakable family and what its breaking leaves (effect, sound, noise trace, released monster,
// darkness), the 10-pixel reach of its hurt area, and the walking grid freed in the frame a wall
// breaks while an unbreakable wall keeps its cell.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace props_walls_test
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

constexpr double kWallSize = 64;

// Each member takes one hit of damage 1 a step (aimed at the player: the walls ask for "all")
// and breaks on the step its health runs out, leaving its effect; the wooden walls also play the
// breaking sound and leave a noise trace of scale 0.5 (size 1).
TEST(PropsWalls, EachMemberBreaksAfterItsHealthWithItsOwnRemains)
{
    struct Case
    {
        Obj type;
        const char* name;
        int hits;
        Obj effect;
        bool breakingSound;
    };
    const Case cases[] = {
        {obj_wall_breakable, "obj_wall_breakable", 1, obj_effect_woodBreak, false},
        {obj_woodWall_virtical_1, "obj_woodWall_virtical_1", 3, obj_effect_woodBreak, true},
        {obj_woodWall_virtical_2, "obj_woodWall_virtical_2", 3, obj_effect_woodBreak, true},
        {obj_woodWall_horizontal, "obj_woodWall_horizontal", 3, obj_effect_woodBreak, true},
        {obj_treeWall_1_v, "obj_treeWall_1_v", 6, obj_effect_woodBreak, false},
        {obj_fishVill_dummy, "obj_fishVill_dummy", 3, obj_effect_woodBreak, false},
        {obj_rabbitHouse_stone, "obj_rabbitHouse_stone", 3, obj_effect_stoneBreak, false},
    };
    struct Seen
    {
        Value id;
        int brokeAt = 0;
        int effects = 0, otherEffects = 0, traces = 0;
        double traceScale = 0;
    };
    std::vector<Seen> seen(std::size(cases));
    double breakingGain = 0;
    GameRun run;
    run.frames(8);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 0.5;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                seen[i].id = MakeBox(cases[i].type, 100 + 200.0 * i, 300, kWallSize, kWallSize);
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                if (instance_exists(seen[i].id).truthy())
                {
                    // Touching the wall's box from below.
                    HitBox(100 + 200.0 * i + 24, 300 + kWallSize - 4, 1, "player");
                }
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        breakingGain = audio_sound_get_gain(94).real();
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            Seen& s = seen[i];
            if (s.brokeAt == 0 && !instance_exists(s.id).truthy())
            {
                const double x = 100 + 200.0 * i;
                s.brokeAt = f.number();
                s.effects = CountAt(cases[i].effect, x, 300);
                s.otherEffects =
                    CountAt(cases[i].effect == obj_effect_woodBreak ? obj_effect_stoneBreak
                                                                    : obj_effect_woodBreak,
                            x, 300);
                s.traces = CountAt(obj_audio_trace, x, 300);
                if (s.traces > 0)
                {
                    s.traceScale = Num(instance_nearest(x, 300, obj_audio_trace), "image_xscale"_v);
                }
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const auto breakingSounds = std::count_if(result.sounds.begin(), result.sounds.end(),
                                              [](const auto& s) { return s.sound == 94; });
    int expectedSounds = 0;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Case& c = cases[i];
        const Seen& s = seen[i];
        EXPECT_EQ(s.brokeAt, c.hits);
        EXPECT_EQ(s.effects, 1);
        EXPECT_EQ(s.otherEffects, 0);
        EXPECT_EQ(s.traces, c.breakingSound ? 1 : 0);
        if (c.breakingSound)
        {
            EXPECT_DOUBLE_EQ(s.traceScale, 0.5);
            ++expectedSounds;
            const bool heard =
                std::any_of(result.sounds.begin(), result.sounds.end(),
                            [&](const auto& p) { return p.sound == 94 && p.frame == c.hits; });
            EXPECT_TRUE(heard);
        }
    }
    EXPECT_EQ(breakingSounds, expectedSounds);
    // The breaking sound's asset takes the sound-effect volume.
    EXPECT_DOUBLE_EQ(breakingGain, 0.5);
}

// The hurt area is the wall's bounding box widened by 10 pixels on every side.
TEST(PropsWalls, AHitBoxHurtsWithinTenPixelsOfTheBox)
{
    struct Case
    {
        const char* name;
        double boxX, boxY;  // the hit box's top left (16 x 16); the wall covers 300 to 364
        bool hurt;
    };
    const Case cases[] = {
        {"overlapping", 320, 320, true},
        {"reaching 10 pixels left of it", 290 - 15, 320, true},
        {"11 pixels left", 289 - 15, 320, false},
        {"reaching 10 pixels below it", 320, 363 + 10, true},
        {"12 pixels below", 320, 363 + 12, false},
    };
    std::vector<double> hp;
    GameRun run;
    run.frames(1);
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value wall = MakeBox(obj_woodWall_horizontal, 300, 300, kWallSize, kWallSize);
                const Value box = HitBox(c.boxX, c.boxY, 1, "enemy");
                for ([[maybe_unused]] Inst w : with(wall))
                {
                    event_perform(events::Step, 0);
                }
                hp.push_back(Num(wall, "hp"_v));
                instance_destroy(wall, false);
                if (instance_exists(box).truthy())
                {
                    instance_destroy(box, false);
                }
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(hp.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_DOUBLE_EQ(hp[i], cases[i].hurt ? 2 : 3);
    }
}

// A rabbit-house stone broken by damage releases its monster, darkens the world by 0.1 and pulses
// the colour fringe; removed otherwise it only releases the monster. Without a light manager
// breaking it does not end the game.
TEST(PropsWalls, TheRabbitHouseStoneReleasesItsMonsterAndDarkensWhenBroken)
{
    struct Case
    {
        const char* name;
        bool lightManager, broken;
        double darknessAfter;
        int fringes;
    };
    const Case cases[] = {
        {"broken", true, true, 0.5, 1},
        {"removed", true, false, 0.4, 0},
        {"broken without a light manager", false, true, -1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int walkers = 0, fringes = 0;
        double walkerX = 0, darkness = -1;
        GameRun run;
        if (c.lightManager)
        {
            run.place(obj_light_manager, 0, 0, "Instances_light");
        }
        run.frames(1);
        run.at(
            1,
            [&](Frame&) {
                global["sfx_vol"_v] = 1;
                global["difficulty"_v] = "normal";
                global["chase_speed"_v] = 1;
                if (c.lightManager)
                {
                    of(obj_light_manager)["target_shadow_alpha"_v] = 0.4;
                }
                const Value stone = MakeBox(obj_rabbitHouse_stone, 500, 400, kWallSize, kWallSize);
                of(stone)["monster_index"_v] = obj_npc_rabbitWalker;
                if (c.broken)
                {
                    of(stone)["hp"_v] = 0;
                }
                instance_destroy(stone);
                walkers = instance_number(obj_npc_rabbitWalker).toInt();
                if (walkers > 0)
                {
                    walkerX = Num(instance_find(obj_npc_rabbitWalker, 0), "x"_v);
                }
                fringes = instance_number(obj_shader_sceneFringe_creater).toInt();
                if (c.lightManager)
                {
                    darkness = Num(instance_find(obj_light_manager, 0), "target_shadow_alpha"_v);
                }
            },
            When::BeginStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(walkers, 1);
        EXPECT_DOUBLE_EQ(walkerX, 500);
        EXPECT_EQ(fringes, c.fringes);
        EXPECT_NEAR(darkness, c.darknessAfter, 1e-9);
    }
}

// The frame a wooden wall breaks, the grid manager's End Step frees its cell on the walking grid;
// an unbreakable wall's cell stays blocked.
TEST(PropsWalls, BreakingAWallFreesItsCellInTheSameFrame)
{
    constexpr double kCell = 64;
    struct Cells
    {
        bool wooden = false, unbreakable = false, woodenExists = false;
    };
    std::vector<Cells> seen;
    Value wooden;
    GameRun run;
    wadgen::GameRoom room;
    room.name = "room_props_grid";
    room.width = 1000;
    room.height = 700;
    run.room(room);
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            wooden = MakeBox(obj_woodWall_horizontal, 2 * kCell + 16, 3 * kCell + 16, 32, 32);
            MakeBox(obj_wall_unbreakable, 5 * kCell + 16, 3 * kCell + 16, 32, 32);
            instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
        },
        When::BeginStep);
    // In frame 2 one hit of damage 3 breaks the wooden wall.
    run.at(
        2, [&](Frame&) { HitBox(2 * kCell + 24, 3 * kCell + 24, 3, "enemy"); }, When::BeginStep);
    run.every([&](Frame&) {
        Cells c;
        c.wooden = mp_grid_get_cell(global["nomal_grid"_v], 2, 3) == Value(-1);
        c.unbreakable = mp_grid_get_cell(global["nomal_grid"_v], 5, 3) == Value(-1);
        c.woodenExists = instance_exists(wooden).truthy();
        seen.push_back(c);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].wooden);
    EXPECT_TRUE(seen[0].woodenExists);
    EXPECT_FALSE(seen[1].woodenExists);
    EXPECT_FALSE(seen[1].wooden);
    for (const Cells& c : seen)
    {
        EXPECT_TRUE(c.unbreakable);
    }
}

}  // namespace props_walls_test
