// The damageable base and the floating display through the running game: the base's health
// fields, its wading effect (water by day, blood from full night on, swapped within a frame and
// ended on leaving the water), its meat burst on destruction, and the display's bob that advances
// only in drawn frames.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <map>

namespace props_base_test
{

using namespace game;
using frameworktest::MakeBox;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kWhite = 16777215;

// Frames and what the wader does in them: stands dry (1), steps into the water (2, 3), full night
// falls (4, 5), it steps out (6).
TEST(PropsBase, TheWadingEffectFollowsTheWaterAndTheDarkness)
{
    struct Seen
    {
        double effect = 0;  // water_ef_instance
        Obj kind = Obj(-1);
        bool followsWader = false;
        int water = 0, blood = 0;
        int waterEnding = 0, bloodEnding = 0;
    };
    std::map<int, Seen> seen;
    Value wader;
    struct Fresh
    {
        double hp = 0, hpMax = 0, flash = -1, colour = 0, timer = -1, effect = 0, blend = 0;
    } fresh;
    GameRun run;
    run.place(obj_light_manager, 0, 0, "Instances_light").frames(6);
    run.at(
        1,
        [&](Frame&) {
            MakeBox(obj_water_slowCollition, 1000, 400, 300, 300);
            wader = MakeBox(obj_char, 400, 500);
            fresh.hp = Num(wader, "hp"_v);
            fresh.hpMax = Num(wader, "hp_max"_v);
            fresh.flash = Num(wader, "hitFlash_alpha"_v);
            fresh.colour = Num(wader, "hitFlash_color"_v);
            fresh.timer = Num(wader, "hp_heal_timer"_v);
            fresh.effect = Num(wader, "water_ef_instance"_v);
            of(wader)["image_blend"_v] = 0;
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            const double darkness = f.number() >= 4 ? 1 : 0;
            of(obj_light_manager)["shadow_alpha"_v] = darkness;
            of(obj_light_manager)["target_shadow_alpha"_v] = darkness;
            if (f.number() == 2)
            {
                of(wader)["x"_v] = 1100;
            }
            if (f.number() == 6)
            {
                of(wader)["x"_v] = 400;
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            Seen s;
            s.effect = Num(wader, "water_ef_instance"_v);
            if (instance_exists(s.effect).truthy())
            {
                s.kind = Obj(of(s.effect)["object_index"_v].get().toInt());
                s.followsWader = of(s.effect)["target_id"_v].get() == of(wader)["id"_v].get();
            }
            for (Inst e : with(obj_effect_in_water))
            {
                ++s.water;
                s.waterEnding += e["destroy_activate"_v].get().truthy() ? 1 : 0;
            }
            for (Inst e : with(obj_effect_in_blood))
            {
                ++s.blood;
                s.bloodEnding += e["destroy_activate"_v].get().truthy() ? 1 : 0;
            }
            if (f.number() == 1)
            {
                fresh.blend = Num(wader, "image_blend"_v);
            }
            seen[f.number()] = s;
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(fresh.hp, 1);
    EXPECT_DOUBLE_EQ(fresh.hpMax, 1);
    EXPECT_DOUBLE_EQ(fresh.flash, 0);
    EXPECT_DOUBLE_EQ(fresh.colour, 255);
    EXPECT_DOUBLE_EQ(fresh.timer, 0);
    EXPECT_DOUBLE_EQ(fresh.effect, -4);
    EXPECT_DOUBLE_EQ(fresh.blend, kWhite);

    EXPECT_DOUBLE_EQ(seen[1].effect, -4);
    EXPECT_EQ(seen[1].water, 0);
    for (int frame : {2, 3})
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(seen[frame].kind, obj_effect_in_water);
        EXPECT_TRUE(seen[frame].followsWader);
        EXPECT_EQ(seen[frame].water, 1);
    }
    // Full night: the water effect is ended in its frame, the blood effect made in the next.
    EXPECT_DOUBLE_EQ(seen[4].effect, -4);
    EXPECT_EQ(seen[4].waterEnding, 1);
    EXPECT_EQ(seen[4].blood, 0);
    EXPECT_EQ(seen[5].kind, obj_effect_in_blood);
    EXPECT_EQ(seen[5].blood, 1);
    // Out of the water.
    EXPECT_DOUBLE_EQ(seen[6].effect, -4);
    EXPECT_EQ(seen[6].bloodEnding, 1);
    EXPECT_EQ(seen[6].blood, 1);
}

// A destroyed base, and a descendant that keeps its Destroy, leave one meat burst at their last
// place on their own layer.
TEST(PropsBase, DestructionLeavesAMeatBurst)
{
    struct Case
    {
        const char* name;
        Obj type;
    };
    const Case cases[] = {{"the base", obj_char}, {"the display stand", obj_desk_display}};
    int bursts[std::size(cases)] = {};
    GameRun run;
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                instance_create_layer(300 + 400.0 * i, 500, "Instances_effect", cases[i].type);
            }
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                instance_destroy(instance_find(cases[i].type, 0));
                for (Inst e : with(obj_effect_meetBreak))
                {
                    if (e["x"_v].get().real() == 300 + 400.0 * i && e["y"_v].get().real() == 500 &&
                        e["layer"_v].get() == layer_get_id("Instances_effect"))
                    {
                        ++bursts[i];
                    }
                }
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bursts[i], 1);
    }
}

// The display's bob moves 0.02 of its curve in each drawn frame and stands still while the stand
// is not visible.
TEST(PropsDisplay, TheBobAdvancesOnlyInDrawnFrames)
{
    Value stand;
    std::map<int, double> pos;
    GameRun run;
    run.frames(6);
    run.at(
        1,
        [&](Frame&) { stand = instance_create_layer(500, 600, "Instances_obj", obj_desk_display); },
        When::BeginStep);
    run.at(
        4, [&](Frame&) { of(stand)["visible"_v] = false; }, When::BeginStep);
    run.at(
        6, [&](Frame&) { of(stand)["visible"_v] = true; }, When::BeginStep);
    run.every([&](Frame& f) { pos[f.number()] = Num(stand, "cur_pos"_v); }, When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_NEAR(pos[1], 0.02, 1e-9);
    EXPECT_NEAR(pos[3], 0.06, 1e-9);
    EXPECT_NEAR(pos[5], 0.06, 1e-9);
    EXPECT_NEAR(pos[6], 0.08, 1e-9);
}

}  // namespace props_base_test
