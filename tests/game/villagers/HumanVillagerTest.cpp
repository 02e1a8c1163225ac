// The human villagers and pet humans through the running game: gray villagers that fade in by a
// sixteenth a frame while the second player character is within 600 pixels; ordinary ones that
// turn to face her when follow_player is true; pet humans that die of any hit, darkening the
// world a tenth and leaving pet food, or are caught alive in a bucket with no consequence; and the
// pet human ghosts' glow.
#include "game/framework/ScriptActors.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace human_villager_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Plays short scripted games to check how villagers fade, face a player character and breathe, and
// what a pet human leaves behind when it is hit or caught. The actors are placed at one fixed
// point in the first frame, so a case changes only what stands near them or what touches them.
// Values that change while drawing are read in DrawGuiEnd and results of a step in EndStep, and
// the comparisons wait until run.start() has returned. Expected values are computed from the
// number of frames, so moving a callback to another frame means changing them too.
constexpr double kX = 800, kY = 600;

int Count(Obj type)
{
    return instance_number(type).toInt();
}

TEST(GrayVillager, FadesInWhileAliceIsWithin600Pixels)
{
    struct Case
    {
        const char* name;
        double aliceDx;  // NaN: no Alice
        bool leaves;     // she is taken away after frame 11
        double at11, at22;
    };
    // A step of a sixteenth leaves 15/16 of the distance to full alpha. After 11 frames that is 1
    // - 0.492 = 0.508, and after 22 about 0.758. The first step falls in frame 1 itself, so the
    // exponent equals the frame number.
    const double in11 = 1 - std::pow(15.0 / 16, 11);
    // The range leaves out its edge: 599 fades in, 600 does not. When she leaves, the same
    // sixteenth works toward 0, so 11 more frames bring 0.508 down to about 0.25.
    const Case cases[] = {
        {"Alice 599 pixels away", 599, false, in11, 1 - std::pow(15.0 / 16, 22)},
        {"Alice at 600 pixels", 600, false, 0, 0},
        {"no Alice", NAN, false, 0, 0},
        {"Alice leaves", 300, true, in11, in11 * std::pow(15.0 / 16, 11)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value vill, alice;
        double at11 = -1, at22 = -1, blend = -1;
        GameRun run;
        run.frames(22);
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                vill = instance_create_layer(kX, kY, "Instances_obj", obj_npc_humanVill_gray_4);
                if (!std::isnan(c.aliceDx))
                {
                    alice = playertest::MakePlayer(kX + c.aliceDx, kY, obj_player_alice);
                }
            },
            When::BeginStep);
        run.at(
            11,
            [&](Frame&) {
                at11 = of(vill)["image_alpha"_v].get().real();
                // The alpha is read first and she is moved afterwards, at the end of frame 11, so
                // exactly frames 12 to 22 fade out. A case that sets leaves needs an Alice,
                // because her handle is used here.
                if (c.leaves)
                {
                    of(alice)["x"_v] = kX + 1000;
                }
            },
            When::DrawGuiEnd);
        run.at(
            22,
            [&](Frame&) {
                at22 = of(vill)["image_alpha"_v].get().real();
                blend = of(vill)["image_blend"_v].get().real();
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_NEAR(at11, c.at11, 1e-6);
        EXPECT_NEAR(at22, c.at22, 1e-6);
        // 4210752 is 64 in each of the three colour bytes (64 * 65536 + 64 * 256 + 64), a dark
        // gray. It is the same in the four cases, whether or not the villager is visible.
        EXPECT_DOUBLE_EQ(blend, 4210752);
    }
}

TEST(HumanVillager, FacesAliceOnlyWhenItFollowsHer)
{
    struct Case
    {
        const char* name;
        bool follow;
        double roomScale;  // the room's image_xscale
        double aliceDx;    // NaN: no Alice
        double xscale;     // after a few frames, over the squash
    };
    // The result is her side times the room's scale, where only a place strictly to the right
    // counts as 1; level with it counts as -1. Mirrored with her on the left gives -1 * -1 = 1.
    // When it does not follow, or she is not there, the room's scale stays as it was.
    const Case cases[] = {
        {"Alice to its right", true, 1, 300, 1},
        {"Alice to its left", true, 1, -300, -1},
        {"Alice level with it", true, 1, 0, -1},
        {"mirrored by the room, Alice to its left", true, -1, -300, 1},
        {"mirrored by the room, Alice to its right", true, -1, 300, -1},
        {"not following", false, 1, -300, 1},
        {"no Alice", true, 1, NAN, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double xscale = 0, squash = 0, hp = 0, hpMax = 0;
        bool bar = false;
        GameRun run;
        run.frames(4);
        // The settings are made on the placed instance itself, as self, before play starts. That
        // way the room's scale is already there when the villager first takes its side from it.
        run.place(obj_npc_humanVill_father, kX, kY, [&] {
            Inst self(Context::self());
            self["follow_player"_v] = c.follow;
            self["image_xscale"_v] = c.roomScale;
        });
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                if (!std::isnan(c.aliceDx))
                {
                    playertest::MakePlayer(kX + c.aliceDx, kY, obj_player_alice);
                }
            },
            When::BeginStep);
        run.at(
            4,
            [&](Frame&) {
                // Placing gives the test no handle, so the single father is looked up by type.
                const Value v = instance_find(obj_npc_humanVill_father, 0);
                // The squash curve scales the room's side; the facing negates it.
                squash = animcurve_channel_evaluate(animcurve_get_channel(5, "cur_x_scale"),
                                                    of(v)["cur_pos"_v])
                             .real();
                // Breathing changes the width from frame to frame, so the curve's value is divided
                // out and only 1 or -1 remains. Both numbers must come from the same moment: a
                // cur_pos from another frame would give a different squash.
                xscale = of(v)["image_xscale"_v].get().real() / squash;
                hp = of(v)["hp"_v].get().real();
                hpMax = of(v)["hp_max"_v].get().real();
                const Value hpBar = of(v)["hpBar_id"_v];
                // The link is checked in both directions: the villager names a bar, and that bar
                // names this villager. The existence test comes first so that the bar is read only
                // if there is one.
                bar = instance_exists(hpBar).truthy() && of(hpBar)["target_id"_v].get() == v;
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_NEAR(xscale, c.xscale, 1e-9);
        EXPECT_DOUBLE_EQ(hp, 6);
        EXPECT_DOUBLE_EQ(hpMax, 6);
        EXPECT_TRUE(bar);
    }
}

TEST(HumanFigures, BreatheOnceIn50FramesAndPetsOnceIn25)
{
    struct Case
    {
        Obj type;
        double perFrame;
        double hp;
    };
    // 0.02 a frame makes a full breath in 50 frames and 0.04 one in 25. After 10 frames the
    // positions are 0.2 and 0.4, well short of 1, so the check does not touch the point where the
    // cycle starts again.
    const Case cases[] = {
        {obj_npc_humanVill_2, 0.02, 6},
        {obj_npc_humanVill_gray_7, 0.02, 6},
        {obj_npc_petHuman_1, 0.04, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type.index);
        Value figure;
        double at10 = -1, hp = -1, hpMax = -1;
        GameRun run;
        run.frames(10);
        run.at(
            1, [&](Frame&) { figure = instance_create_layer(kX, kY, "Instances_obj", c.type); },
            When::BeginStep);
        run.at(
            10,
            [&](Frame&) {
                at10 = of(figure)["cur_pos"_v].get().real();
                hp = of(figure)["hp"_v].get().real();
                hpMax = of(figure)["hp_max"_v].get().real();
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_NEAR(at10, 10 * c.perFrame, 1e-9);
        EXPECT_DOUBLE_EQ(hp, c.hp);
        EXPECT_DOUBLE_EQ(hpMax, c.hp);
    }
}

TEST(PetHuman, DiesOfAnyHitButNotOfABucket)
{
    struct Case
    {
        const char* name;
        const char* hitBy;  // a hit box's damage_target; null: none
        double damage;
        bool bucket;
        bool manager;  // a light manager stands in the room
        // A number because it holds either an object's index or noone, the value for leaving
        // nothing behind.
        double returnItem;
        bool gone;
        double darkness;  // the manager's target_shadow_alpha afterwards, from 0.2
        int food, fringes, bleeds;
    };
    const double food = obj_item_petFood.index;
    // A full point of damage kills whichever side it is aimed at. Half a point bleeds but sets off
    // none of the effects of a death. With nothing to return, the darkening and the fringe still
    // happen, and being caught removes the pet without bleeding, darkening or food.
    const Case cases[] = {
        {"a hit aimed at the player", "player", 1, false, true, food, true, 0.3, 1, 1, 1},
        {"a hit aimed at enemies", "enemy", 1, false, true, food, true, 0.3, 1, 1, 1},
        {"half a hit", "all", 0.5, false, true, food, false, 0.2, 0, 0, 1},
        {"nothing to return", "player", 1, false, true, noone, true, 0.3, 0, 1, 1},
        {"caught in a bucket", nullptr, 0, true, true, food, true, 0.2, 0, 0, 0},
        {"no light manager", "player", 1, false, false, food, true, 0, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value pet;
        bool gone = false;
        double darkness = 0, hp = -1;
        int foods = -1, fringes = -1, bleeds = -1, buckets = -1;
        GameRun run;
        run.frames(2);
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                if (c.manager)
                {
                    const Value m =
                        instance_create_layer(0, 0, "Instances_light", obj_light_manager);
                    // The current and the target value start out equal, so a later target of 0.3
                    // can only be the tenth added by the death.
                    of(m)["shadow_alpha"_v] = 0.2;
                    of(m)["target_shadow_alpha"_v] = 0.2;
                }
                pet = instance_create_layer(kX, kY, "Instances_obj", obj_npc_petHuman_5);
                // Gives the pet a known shape to collide with, so the box and the bucket at its
                // position touch it whatever its own picture looks like.
                of(pet)["sprite_index"_v] = frameworktest::kBoxSprite;
                of(pet)["return_item"_v] = c.returnItem;
                if (c.hitBy != nullptr)
                {
                    const Value box =
                        frameworktest::MakeBox(obj_damage_collision, kX - 8, kY - 8, 32, 32);
                    of(box)["damage"_v] = c.damage;
                    of(box)["damage_target"_v] = c.hitBy;
                }
                if (c.bucket)
                {
                    instance_create_layer(kX, kY, "Instances_obj", obj_item_bucket_empty);
                }
            },
            When::BeginStep);
        // The end of frame 1 is the step in which the box or the bucket was put there, so the
        // death or the catch and what it leaves must be complete within that one step.
        run.at(
            1,
            [&](Frame&) {
                gone = !instance_exists(pet).truthy();
                // A pet that is gone has no variables left to read, so hp is taken only from a
                // living one; the check below skips the others in the same way.
                hp = gone ? -1 : of(pet)["hp"_v].get().real();
                foods = Count(obj_item_petFood);
                fringes = Count(obj_shader_sceneFringe_creater);
                bleeds = Count(obj_effect_npcBleed);
                buckets = Count(obj_item_bucket_human);
            },
            When::EndStep);
        run.at(
            2,
            [&](Frame&) {
                // Without a manager there is nothing to read and darkness keeps its 0. That case
                // is there to show that a pet can die in a room that has no manager.
                if (c.manager)
                {
                    darkness = of(obj_light_manager)["target_shadow_alpha"_v].get().real();
                }
            },
            When::BeginStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(gone, c.gone);
        if (!c.gone)
        {
            // Half a hit is the only case with a survivor: 1 hp less 0.5.
            EXPECT_DOUBLE_EQ(hp, 0.5);
        }
        EXPECT_NEAR(darkness, c.darkness, 1e-9);
        EXPECT_EQ(foods, c.food);
        EXPECT_EQ(fringes, c.fringes);
        EXPECT_EQ(bleeds, c.bleeds);
        EXPECT_EQ(buckets, c.bucket ? 1 : 0);
    }
}

TEST(PetHumanGhost, CarriesAGlowThatLeavesWithIt)
{
    Value ghost, glow;
    std::vector<double> glowAt;
    double strength = -1;
    bool glowAfter = true;
    GameRun run;
    run.frames(4);
    run.at(
        1,
        [&](Frame&) {
            ghost = instance_create_layer(kX, kY, "Instances_obj", obj_npc_petHuman_2_ghost);
            // Read directly after the ghost is made, so the glow and its settings must already
            // exist when creation ends, before a step has run.
            glow = of(ghost)["mainGlow"_v];
            glowAt = {of(glow)["x"_v].get().real(),
                      of(glow)["y"_v].get().real(),
                      of(glow)["max_light_strangth"_v].get().real(),
                      of(glow)["sprite_index"_v].get().real(),
                      of(glow)["image_angle"_v].get().real(),
                      of(glow)["image_xscale"_v].get().real(),
                      of(glow)["toggle_duration"_v].get().real()};
        },
        When::BeginStep);
    run.at(
        3, [&](Frame&) { strength = of(glow)["light_strangth"_v].get().real(); }, When::EndStep);
    // Destroyed only after the strength has been read in the same frame. The glow is looked for at
    // the end of frame 4, which gives it one more frame to go away with its ghost.
    run.at(
        3, [&](Frame&) { instance_destroy(ghost); }, When::DrawGuiEnd);
    run.at(
        4, [&](Frame&) { glowAfter = instance_exists(glow).truthy(); }, When::EndStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The glow hangs 50 pixels above the ghost's origin, at (800, 550). The entries follow the
    // order in which glowAt was filled, so a value added there needs its partner at the same place
    // here.
    const std::vector<double> expected = {kX, kY - 50, 0.6, 386, 270, 1.5, 1};
    EXPECT_EQ(glowAt, expected);
    // Lit by the ghost's own activate: 0.6, flickering within 0.2.
    EXPECT_NEAR(strength, 0.6, 0.2 + 1e-9);
    // glowAfter starts out true, so this also fails if the callback in frame 4 did not run.
    EXPECT_FALSE(glowAfter);
}

}  // namespace human_villager_test
